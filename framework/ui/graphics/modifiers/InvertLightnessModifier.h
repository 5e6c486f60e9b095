#pragma once

#include "ui/graphics/modifiers/ColorModifier.h"

namespace Quillmark {

// HSL: the lightness turned over (256 less it), the saturation scaled to keep the shade's strength, hue kept.
class InvertLightnessModifier : public ColorModifier {
public:
    InvertLightnessModifier();

protected:
    void transform(UColor& colour) override;
};

} // namespace Quillmark
