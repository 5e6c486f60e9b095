/*
 * Settles the sign of a wheel distance, then moves the value in proportion to it or by a single
 * step.
 */
#include "ui/views/controls/ScrollWheel.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/controls/UControl.h"

#include <algorithm>

namespace Quillmark::ScrollWheel {

void apply(UValue& value, double distance, bool vertical, double step)
{
    if (!value.isEnabled() || value.getKind() == UValue::kOnOffKind)
        return;
    if (value.getKind() == UValue::kReversedKind)
        distance = -distance;
    if (vertical)
        distance = -distance;
    // Widened to 64 bits so that the span of extreme limits cannot overflow. At position 0.5, a
    // distance of 3 with step 0.01 gives 0.53.
    if (int64(value.getMax()) - value.getMin() >= UControl::kContinuousWheelRange) {
        double moved = double(value.getNormalized()) + double(float(distance)) * step;
        float position = std::clamp(static_cast<float>(moved), 0.0f, 1.0f);
        value.setNormalized(position);
        value.applyValue(value.getValue());
        return;
    }
    if (distance < 0)
        value.decrement();
    else if (distance > 0)
        value.increment();
}

} // namespace Quillmark::ScrollWheel
