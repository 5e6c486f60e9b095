#include "ui/views/window/NanosecondClock.h"

#include "platform/loop/SystemClock.h"

namespace Quillmark {

int64 nanoseconds()
{
    return platform::monotonicNanoseconds();
}

int64 millisecondNanoseconds()
{
    auto ticks = uint32(platform::monotonicMicroseconds() / 1000);
    return int64(ticks) * 1000000;
}

} // namespace Quillmark
