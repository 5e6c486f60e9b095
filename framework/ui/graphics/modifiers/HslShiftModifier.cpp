#include "ui/graphics/modifiers/HslShiftModifier.h"

namespace Quillmark {

HslShiftModifier::HslShiftModifier(int32 saturationShift, int32 lightnessShift)
    : m_saturationShift(saturationShift)
    , m_lightnessShift(lightnessShift)
{
}

void HslShiftModifier::transform(UColor& colour)
{
    int32 hue, saturation, lightness;
    colour.getHSL(hue, saturation, lightness);
    setLimitedHSL(colour, hue, saturation + m_saturationShift, lightness + m_lightnessShift);
}

} // namespace Quillmark
