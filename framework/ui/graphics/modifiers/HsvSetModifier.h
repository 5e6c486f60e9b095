#pragma once

#include "ui/graphics/modifiers/ColorModifier.h"

namespace Quillmark {

// HSV: saturation and value set where given (0 or more), hue kept.
class HsvSetModifier : public ColorModifier {
public:
    HsvSetModifier(int32 saturation, int32 value);

protected:
    void transform(UColor& colour) override;

private:
    int32 m_saturation;
    int32 m_value;
};

} // namespace Quillmark
