#pragma once

#include <cstdint>

// The local time zone's rules, as the system's time-zone database gives them for the zone
// named by TZ (or the system's zone when TZ is unset). Clock values are seconds since
// 1 January 1970 UTC.
namespace platform {

// Seconds to add to local standard time to get UTC under the zone's current rules:
// positive west of Greenwich (New York 18000, Berlin -3600).
std::int64_t standardTimeOffset();

struct LocalOffset {
    // Seconds to add to UTC to get the local wall-clock time (New York in summer -14400).
    std::int64_t utcOffset = 0;
    bool daylightSaving = false;
};

// The offset in force at the clock value; false when the system cannot convert it.
bool localOffsetAt(std::int64_t clock, LocalOffset& offset);

// Makes zone (a TZ value such as "Europe/Berlin") the process's local time zone; null goes
// back to the system's zone. Changes the environment, so no other thread may be reading
// local times meanwhile.
void setLocalTimeZone(const char* zone);

} // namespace platform
