#pragma once

#include "ui/graphics/modifiers/ColorModifier.h"

namespace Quillmark {

// HSL: saturation and lightness set where given (0 or more), hue kept.
class HslSetModifier : public ColorModifier {
public:
    HslSetModifier(int32 saturation, int32 lightness);

protected:
    void transform(UColor& colour) override;

private:
    int32 m_saturation;
    int32 m_lightness;
};

} // namespace Quillmark
