#pragma once

#include "extension/device/controls/KIV_TouchSensCtrl.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JMU {

class JMU_Device;

// The master unit's touch controller: the multi-function knobs' touch sensors (area 3), through
// which the unit's touch items find their knob; an item of another area or element is dropped.
// Made by the device's initialize after its display manager; its areas do not change
// afterwards. Main thread only, but for the lookups of the device's receive threads.
class JMU_TouchSensCtrl final : public KIV_TouchSensCtrl {
    QM_CLASS(JMU_TouchSensCtrl, KIV_TouchSensCtrl)
public:
    JMU_TouchSensCtrl(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);
};

} // namespace JMU
