/*
 * Reads the system clock and splits clock values into local calendar fields with localtime_r,
 * which fills the caller's own tm, so threads share no result buffer.
 */
#include "platform/locale/LocalTime.h"

#include <ctime>

namespace platform {

std::int64_t currentClock()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

bool localDate(std::int64_t clock, int& year, int& month, int& day)
{
    std::time_t value = static_cast<std::time_t>(clock);
    std::tm local {};
    if (!localtime_r(&value, &local))
        return false;
    // tm counts years from 1900 and months from 0.
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    return true;
}

bool localTimeFields(std::int64_t clock, LocalTimeFields& fields)
{
    std::time_t value = static_cast<std::time_t>(clock);
    std::tm local {};
    if (!localtime_r(&value, &local))
        return false;
    // The values follow the declaration order of LocalTimeFields and must change together with it.
    fields = { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday, local.tm_hour,
        local.tm_min, local.tm_sec };
    return true;
}

} // namespace platform
