#include "ui/graphics/modifiers/HsvSetModifier.h"

namespace Quillmark {

HsvSetModifier::HsvSetModifier(int32 saturation, int32 value)
    : m_saturation(saturation)
    , m_value(value)
{
}

void HsvSetModifier::transform(UColor& colour)
{
    int32 saturation = m_saturation >= 0 ? m_saturation : colour.getSaturation();
    int32 value = m_value >= 0 ? m_value : getValue(colour);
    setLimitedHSV(colour, colour.getHue(), saturation, value);
}

} // namespace Quillmark
