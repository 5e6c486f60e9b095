#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UValue;

// The mouse wheel on a scroll bar's value.
namespace ScrollWheel {

// The share of the span one wheel unit moves a long value.
constexpr double kStepPerUnit = 0.01;

// Moves the value by a wheel distance, which runs the other way for a value of
// UValue::kReversedKind and again on a vertical bar: a value whose span reaches
// UControl::kContinuousWheelRange by step of the span per unit, kept in the range and
// reported; a shorter one by one step. A disabled or on/off value does not move.
void apply(UValue& value, double distance, bool vertical, double step);

} // namespace ScrollWheel

} // namespace Quillmark
