#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class IValue;

// Moves value by steps encoder steps (negative moves it down) and answers 0. A step is one
// visible change of the value's display text, or with coarse a 24th of its range; fine starts
// the search for a visible change from a smaller increment. A step does not jump over zero.
// Floating-point values are stepped by stepFloatValue.
int32 stepValue(IValue* value, int32 steps, bool coarse, bool fine);

// stepValue for a floating-point value; a step also stops at the centre of the range.
void stepFloatValue(IValue* value, int32 steps, bool coarse, bool fine);

} // namespace Quillmark
