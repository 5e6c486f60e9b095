#pragma once

#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

// The range rules that the integer and the float value share, over the held number and the
// bounds of their owner. A number reaches the owner constrained; a change announces kChanged.

// Stores the constrained number; announces the change when it differs from the held one.
template<class Number>
void takeNumber(UValue& owner, Number& held, Number constrained)
{
    if (constrained == held)
        return;
    held = constrained;
    owner.changed(UValue::kChanged);
}

// A new lower bound raises the upper one to it when that lies below. A held number below the
// new bound moves onto it through set, the owner's setter, which announces it; otherwise the
// new range is announced. The bound it already has changes nothing.
template<class Number, class Set>
void takeLowerBound(UValue& owner, Number& min, Number& max, Number held, Number minimum, Set set)
{
    if (minimum == min)
        return;
    min = minimum;
    if (max < minimum)
        max = minimum;
    if (held < minimum)
        set(minimum);
    else
        owner.changed(UValue::kChanged);
}

// The upper bound's counterpart of takeLowerBound; it leaves the lower bound alone.
template<class Number, class Set>
void takeUpperBound(UValue& owner, Number& max, Number held, Number maximum, Set set)
{
    if (maximum == max)
        return;
    max = maximum;
    if (held > maximum)
        set(maximum);
    else
        owner.changed(UValue::kChanged);
}

} // namespace Quillmark
