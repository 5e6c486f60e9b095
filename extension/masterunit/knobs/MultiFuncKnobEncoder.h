#pragma once

#include "extension/device/controls/KIV_Area.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JMU {

class JMU_Device;

// Encoder area 3: the encoders of the eight multi-function knobs, elements 0, 3, ..., 21. Made
// by the unit's encoder controller; it does not change afterwards. Main thread only.
class MultiFuncKnobEncoder final : public KIV_Area {
    QM_CLASS(MultiFuncKnobEncoder, KIV_Area)
public:
    // The unit's display manager exists and outlives the area.
    MultiFuncKnobEncoder(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);
};

} // namespace JMU
