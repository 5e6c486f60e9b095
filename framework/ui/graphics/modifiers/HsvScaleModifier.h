#pragma once

#include "ui/graphics/modifiers/ColorModifier.h"

namespace Quillmark {

// HSV: saturation and value multiplied by the factors, hue kept.
class HsvScaleModifier : public ColorModifier {
public:
    HsvScaleModifier(float saturationFactor, float valueFactor);

protected:
    void transform(UColor& colour) override;

private:
    float m_saturationFactor;
    float m_valueFactor;
};

} // namespace Quillmark
