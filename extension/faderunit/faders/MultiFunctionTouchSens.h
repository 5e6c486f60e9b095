#pragma once

#include "extension/device/controls/KIV_TouchSens.h"

namespace JLU {

class UnitValues;

// The touch sensor of one of a strip's two multi-function knobs (element 11 the upper knob,
// 14 the lower): a touch sets the knob's touch flag of the unit, which the knob watches; a
// release clears it. While the host is modal a touch is ignored, a release is not. Main
// thread only.
class MultiFunctionTouchSens : public KIV_TouchSens {
    QM_CLASS(MultiFunctionTouchSens, KIV_TouchSens)
public:
    static constexpr Quillmark::uint8 kUpperElement = 11;
    static constexpr Quillmark::uint8 kLowerElement = 14;

    // The values belong to the unit, which outlives the sensor.
    MultiFunctionTouchSens(Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint8 elementId,
        UnitValues* values, Quillmark::int32 strip, bool upperRow);

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;

private:
    UnitValues* m_values;
    Quillmark::uint8 m_strip;
    bool m_upperRow;
};

} // namespace JLU
