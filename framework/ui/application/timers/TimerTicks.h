#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Millisecond ticks of the system on a 31-bit circle (the top bit cleared), compared so that
// a deadline keeps its meaning across the wrap: a tick counts as later when it lies less
// than half the circle ahead.
namespace TimerTicks {

constexpr uint32 kMask = 0x7FFFFFFF;
constexpr uint32 kHalf = 0x40000000;

// The system tick now, cut to 31 bits.
uint32 now();
// A tick of another clock (the idle pass's), cut to 31 bits.
constexpr uint32 cut(int32 tick)
{
    return uint32(tick) & kMask;
}
// The tick milliseconds from now.
uint32 deadlineAfter(int32 milliseconds);

// a comes after b on the circle; false when they are equal.
constexpr bool isLater(uint32 a, uint32 b)
{
    if (b < a)
        return a - b <= kHalf;
    if (a < b)
        return b - a > kHalf;
    return false;
}

// The tick has gone by.
inline bool hasPassed(uint32 tick)
{
    return isLater(now(), tick);
}

} // namespace TimerTicks

} // namespace Quillmark
