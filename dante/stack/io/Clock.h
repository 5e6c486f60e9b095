#pragma once

#include "dante/stack/support/Error.h"

#include <cstddef>
#include <cstdint>

// Time values of the stack and the clock they are read from. Deadlines (timers, time-outs)
// run on the monotonic clock; the calendar time (aud_get_time, time texts) on the real-time
// clock. Both are read through one replaceable source, so tests can set the time.
namespace dante {

struct aud_utime_t {
    std::int64_t tv_sec;
    std::int32_t tv_usec; // 0 to 999 999
};

struct aud_clock_source {
    std::int64_t (*monotonicMicroseconds)();
    std::int64_t (*realTimeMicroseconds)();
};

// Installs a source (null: the system's clocks) and answers the one it replaces.
const aud_clock_source* aud_clock_set_source(const aud_clock_source* source);

// The calendar time: seconds and microseconds since 1970-01-01 UTC. INVALIDPARAMETER for
// no out.
aud_error_t aud_get_time(aud_utime_t* out);
// The monotonic time, for deadlines.
aud_utime_t aud_time_now();

aud_utime_t aud_utime_from_microseconds(std::int64_t microseconds);
// a + b with the microseconds carried into seconds.
aud_utime_t aud_utime_add(aud_utime_t a, aud_utime_t b);
// a - b, normalised; negative differences have negative seconds.
aud_utime_t aud_utime_sub(aud_utime_t a, aud_utime_t b);
// The sign of a - b.
int aud_utime_compare(aud_utime_t a, aud_utime_t b);
bool aud_utime_is_positive(aud_utime_t a);

// Size of a calendar text with its terminator.
inline constexpr std::size_t AUD_TIME_TEXT_SIZE = 27;
// The 26-character local calendar text of seconds since 1970 (null: now), such as
// "Wed Jun  3 14:05:09 2026\n"; the day's leading zero is a blank. Answers buffer.
char* aud_time_text(const std::int64_t* seconds, char* buffer);

} // namespace dante
