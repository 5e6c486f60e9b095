#include "platform/locale/TimeZone.h"

#include <cstdlib>
#include <ctime>

namespace platform {

std::int64_t standardTimeOffset()
{
    tzset();
    return timezone;
}

bool localOffsetAt(std::int64_t clock, LocalOffset& offset)
{
    std::time_t value = static_cast<std::time_t>(clock);
    std::tm local {};
    if (!localtime_r(&value, &local))
        return false;
    offset.utcOffset = local.tm_gmtoff;
    offset.daylightSaving = local.tm_isdst > 0;
    return true;
}

void setLocalTimeZone(const char* zone)
{
    if (zone)
        setenv("TZ", zone, 1);
    else
        unsetenv("TZ");
    // localtime_r reads the zone only once; tzset makes it read the new one.
    tzset();
}

} // namespace platform
