#pragma once

#include "extension/device/controls/KIV_Area.h"

namespace JLU {

// Area 9 of a fader unit: its cap slider, element 0.
class JLU_ScrollSliderArea : public KIV_Area {
    QM_CLASS(JLU_ScrollSliderArea, KIV_Area)
public:
    static constexpr Quillmark::uint8 kAreaId = 9;
    static constexpr Quillmark::uint8 kSliderElement = 0;
};

} // namespace JLU
