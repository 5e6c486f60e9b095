#pragma once

#include "extension/device/KIV_Device.h"

struct KIV_SmallDisplay;

namespace Quillmark::RFB {
class OffscreenWindow;
}

namespace JMU {

class JMU_PanelLink;
class JMU_SharedValues;
class MultiFunctionDisplayManager;

// The master unit's device as its keys, areas and knobs reach it: the values the areas
// share, the multi-function knobs' manager, the panel's link and frame and the level knob's
// display record, besides what every device offers. The unit class (JMU) makes them and
// builds the areas above this, so that the keys stand below the unit that holds them. The
// rules of use are the unit class's.
class JMU_Device : public KIV_Device {
    QM_CLASS(JMU_Device, KIV_Device)
public:
    using KIV_Device::KIV_Device;

    // Made by the unit's constructor.
    virtual JMU_SharedValues& sharedValues() const = 0;
    virtual JMU_PanelLink* panelLink() const = 0;
    // Null before initialize.
    virtual Quillmark::RFB::OffscreenWindow* panelFrame() const = 0;
    virtual MultiFunctionDisplayManager* displayManager() const = 0;
    // The level knob's display record; null before initialize.
    virtual KIV_SmallDisplay* displayBitmap() const = 0;
};

} // namespace JMU
