#pragma once

#include <cstdint>

// The system clock and the local calendar.
namespace platform {

// Seconds since 1 January 1970 UTC.
std::int64_t currentClock();

// The local calendar date of a clock value (month 1 to 12); false when the system cannot
// give the local time of that value.
bool localDate(std::int64_t clock, int& year, int& month, int& day);

} // namespace platform
