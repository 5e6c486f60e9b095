#include "ui/graphics/modifiers/HsvScaleModifier.h"

namespace Quillmark {

HsvScaleModifier::HsvScaleModifier(float saturationFactor, float valueFactor)
    : m_saturationFactor(saturationFactor)
    , m_valueFactor(valueFactor)
{
}

void HsvScaleModifier::transform(UColor& colour)
{
    auto saturation = static_cast<int32>(static_cast<float>(colour.getSaturation()) * m_saturationFactor);
    auto value = static_cast<int32>(static_cast<float>(getValue(colour)) * m_valueFactor);
    setLimitedHSV(colour, colour.getHue(), saturation, value);
}

} // namespace Quillmark
