#pragma once

#include "extension/device/controls/KIV_REncoderCtrl.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JMU {

class JMU_Device;

// The master unit's encoder controller: the control-room level knob (area 6) and the
// multi-function knobs' encoders (area 3), through which the unit's encoder items find their
// knob; an item of an area or element without one is dropped. Made by the device's initialize after its display manager; its areas do not
// change afterwards. Main thread only, but for the lookups of the device's receive threads.
class JMU_REncoderCtrl final : public KIV_REncoderCtrl {
    QM_CLASS(JMU_REncoderCtrl, KIV_REncoderCtrl)
public:
    JMU_REncoderCtrl(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);

    // Sends the level knob's ring and display again (the unit came back); the multi-function
    // knobs are refreshed by the display manager.
    void refresh();
};

} // namespace JMU
