#include "ui/application/timers/TimerTicks.h"

#include "platform/loop/SystemClock.h"

namespace Quillmark::TimerTicks {

uint32 now()
{
    return uint32(platform::monotonicMicroseconds() / 1000) & kMask;
}

uint32 deadlineAfter(int32 milliseconds)
{
    return (uint32(milliseconds) + now()) & kMask;
}

} // namespace Quillmark::TimerTicks
