/*
 * Reads the system's clocks through clock_gettime as single 64-bit counts, and sleeps through
 * nanosleep.
 */
#include "platform/loop/SystemClock.h"

#include <cerrno>
#include <ctime>

namespace platform {
namespace {

std::int64_t microsecondsOf(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    // The seconds are widened before they are multiplied, so a narrow time_t cannot overflow: 2 s
    // and 345678 ns give 2000345.
    return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

} // namespace

std::int64_t monotonicMicroseconds()
{
    return microsecondsOf(CLOCK_MONOTONIC);
}

std::int64_t monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::int64_t coarseMonotonicMilliseconds()
{
    return microsecondsOf(CLOCK_MONOTONIC_COARSE) / 1000;
}

std::int64_t realTimeMicroseconds()
{
    return microsecondsOf(CLOCK_REALTIME);
}

void sleepMilliseconds(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    // nanosleep takes less than a second of nanoseconds, hence the split: 1500 ms becomes 1 s and
    // 500000000 ns.
    timespec wait { milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000 };
    // Interrupted by a signal: sleep the rest.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

} // namespace platform
