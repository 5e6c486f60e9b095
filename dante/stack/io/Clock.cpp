/*
 * Supplies wall-clock and monotonic time, arithmetic on seconds-and-microseconds values, and a
 * fixed-width date text. Both clocks are read through one replaceable source held in an atomic
 * pointer. Readings, sums and differences all pass through aud_utime_from_microseconds, which
 * keeps the microseconds within 0 to 999999; the comparisons rely on that.
 */
#include "dante/stack/io/Clock.h"

#include "dante/stack/support/Format.h"
#include "platform/locale/LocalTime.h"
#include "platform/loop/SystemClock.h"

#include <atomic>

namespace dante {
namespace {

constexpr aud_clock_source kSystemClock { platform::monotonicMicroseconds,
    platform::realTimeMicroseconds };

std::atomic<const aud_clock_source*> g_source { &kSystemClock };

constexpr const char* kWeekdays[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
constexpr const char* kMonths[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
    "Oct", "Nov", "Dec" };

} // namespace

const aud_clock_source* aud_clock_set_source(const aud_clock_source* source)
{
    // Only the pointer is stored, so a source must outlive its use here; the previous one is
    // returned so that a caller can restore it.
    return g_source.exchange(source ? source : &kSystemClock);
}

aud_utime_t aud_utime_from_microseconds(std::int64_t microseconds)
{
    std::int64_t seconds = microseconds / 1000000;
    std::int64_t rest = microseconds % 1000000;
    // Division truncates toward zero, so -1 gives 0 seconds and -1 left over; borrowing a second
    // makes it -1 s and 999999.
    if (rest < 0) {
        rest += 1000000;
        --seconds;
    }
    return { seconds, static_cast<std::int32_t>(rest) };
}

aud_error_t aud_get_time(aud_utime_t* out)
{
    if (!out)
        return AUD_ERR_INVALIDPARAMETER;
    *out = aud_utime_from_microseconds(g_source.load()->realTimeMicroseconds());
    return AUD_SUCCESS;
}

aud_utime_t aud_time_now()
{
    return aud_utime_from_microseconds(g_source.load()->monotonicMicroseconds());
}

aud_utime_t aud_utime_add(aud_utime_t a, aud_utime_t b)
{
    return aud_utime_from_microseconds((a.tv_sec + b.tv_sec) * 1000000 + a.tv_usec + b.tv_usec);
}

aud_utime_t aud_utime_sub(aud_utime_t a, aud_utime_t b)
{
    return aud_utime_from_microseconds((a.tv_sec - b.tv_sec) * 1000000 + a.tv_usec - b.tv_usec);
}

int aud_utime_compare(aud_utime_t a, aud_utime_t b)
{
    if (a.tv_sec != b.tv_sec)
        return a.tv_sec < b.tv_sec ? -1 : 1;
    if (a.tv_usec != b.tv_usec)
        return a.tv_usec < b.tv_usec ? -1 : 1;
    return 0;
}

bool aud_utime_is_positive(aud_utime_t a)
{
    // A negative time can carry positive microseconds, so these count only when the seconds are
    // zero.
    return a.tv_sec > 0 || (a.tv_sec == 0 && a.tv_usec > 0);
}

char* aud_time_text(const std::int64_t* seconds, char* buffer)
{
    std::int64_t clock = seconds ? *seconds : aud_utime_from_microseconds(g_source.load()->realTimeMicroseconds()).tv_sec;
    platform::LocalTimeFields t {};
    if (!platform::localTimeFields(clock, t)) {
        aud_snprintf(buffer, AUD_TIME_TEXT_SIZE, "??? ??? ?? ??:??:?? ????\n");
        return buffer;
    }
    aud_snprintf(buffer, AUD_TIME_TEXT_SIZE, "%s %s %02d %02d:%02d:%02d %04d\n", kWeekdays[t.weekday],
        kMonths[t.month - 1], t.day, t.hour, t.minute, t.second, t.year);
    // Index 8 is the day's tens digit, after "Sun Jan "; day 5 turns from "05" into " 5".
    if (buffer[8] == '0')
        buffer[8] = ' ';
    return buffer;
}

} // namespace dante
