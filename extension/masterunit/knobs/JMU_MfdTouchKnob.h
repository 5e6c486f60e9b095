#pragma once

#include "extension/device/controls/KIV_TouchSens.h"

namespace Quillmark {
class IValue;
}

namespace JMU {

class MultiFunctionDisplayManager;

// The touch sensor of a multi-function knob (element 3k of area 3): sets the knob's touch
// value, which the knob's values watch. Main thread only.
class JMU_MfdTouchKnob : public KIV_TouchSens {
    QM_CLASS(JMU_MfdTouchKnob, KIV_TouchSens)
public:
    // The manager belongs to the unit, which outlives its sensors.
    JMU_MfdTouchKnob(
        Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint8 elementId, MultiFunctionDisplayManager* manager);

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;

private:
    Quillmark::IValue* m_touch;
};

} // namespace JMU
