#pragma once

#include "extension/device/controls/KIV_Area.h"

namespace Quillmark {
class IHostServiceDirectory;
}

namespace JMU {

class JMU_Device;

// Touch area 3: the touch sensors of the eight multi-function knobs, elements 0, 3, ..., 21.
// Made by the unit's touch controller; it does not change afterwards. Main thread only.
class MultiFuncKnobTouchSens final : public KIV_Area {
    QM_CLASS(MultiFuncKnobTouchSens, KIV_Area)
public:
    // The unit's display manager exists and outlives the area.
    MultiFuncKnobTouchSens(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit);
};

} // namespace JMU
