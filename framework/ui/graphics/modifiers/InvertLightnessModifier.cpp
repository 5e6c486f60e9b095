#include "ui/graphics/modifiers/InvertLightnessModifier.h"

namespace Quillmark {

InvertLightnessModifier::InvertLightnessModifier() = default;

void InvertLightnessModifier::transform(UColor& colour)
{
    int32 hue, saturation, lightness;
    colour.getHSL(hue, saturation, lightness);
    // The greatest lightness plus one, so that black and white turn into each other's limits.
    constexpr int32 kTurn = 256;
    setLimitedHSL(colour, hue, saturation * lightness / (kTurn - lightness), kTurn - lightness);
}

} // namespace Quillmark
