#pragma once

#include <cstdint>

// The two clocks of the system, in microseconds (the monotonic one also in nanoseconds).
namespace platform {

// Since an arbitrary start; never goes back, not even when the system time is set.
std::int64_t monotonicMicroseconds();
// The same clock in nanoseconds.
std::int64_t monotonicNanoseconds();
// The same clock as of the system's last timer tick (a few milliseconds behind at most),
// in milliseconds: far cheaper to read, for time-outs checked per message.
std::int64_t coarseMonotonicMilliseconds();
// Since 1 January 1970 UTC.
std::int64_t realTimeMicroseconds();

// Suspends the calling thread for at least the time given (nothing for 0 or less).
void sleepMilliseconds(int milliseconds);

} // namespace platform
