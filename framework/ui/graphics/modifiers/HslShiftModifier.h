#pragma once

#include "ui/graphics/modifiers/ColorModifier.h"

namespace Quillmark {

// HSL: the shifts added to saturation and lightness, hue kept.
class HslShiftModifier : public ColorModifier {
public:
    HslShiftModifier(int32 saturationShift, int32 lightnessShift);

protected:
    void transform(UColor& colour) override;

    int32 m_saturationShift;
    int32 m_lightnessShift;
};

} // namespace Quillmark
