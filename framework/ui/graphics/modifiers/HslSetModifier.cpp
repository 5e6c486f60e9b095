#include "ui/graphics/modifiers/HslSetModifier.h"

namespace Quillmark {

HslSetModifier::HslSetModifier(int32 saturation, int32 lightness)
    : m_saturation(saturation)
    , m_lightness(lightness)
{
}

void HslSetModifier::transform(UColor& colour)
{
    int32 hue, saturation, lightness;
    colour.getHSL(hue, saturation, lightness);
    setLimitedHSL(colour, hue, m_saturation >= 0 ? m_saturation : saturation, m_lightness >= 0 ? m_lightness : lightness);
}

} // namespace Quillmark
