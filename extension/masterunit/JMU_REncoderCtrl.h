#pragma once

#include "extension/device/controls/KIV_REncoderCtrl.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JMU {

class JMU;

// The master unit's encoder controller: the multi-function knobs' encoders (area 3), through
// which the unit's encoder items find their knob; an item of an area or element without one
// is dropped. Made by the device's initialize after its display manager; its areas do not
// change afterwards. Main thread only, but for the lookups of the device's receive threads.
class JMU_REncoderCtrl final : public KIV_REncoderCtrl {
    QM_CLASS(JMU_REncoderCtrl, KIV_REncoderCtrl)
public:
    JMU_REncoderCtrl(Quillmark::IHostServiceDirectory* hostContext, JMU* unit);
};

} // namespace JMU
