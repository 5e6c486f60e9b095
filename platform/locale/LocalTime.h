#pragma once

#include <cstdint>

// The system clock and the local calendar.
namespace platform {

// Seconds since 1 January 1970 UTC.
std::int64_t currentClock();

// The local calendar date of a clock value (month 1 to 12); false when the system cannot
// give the local time of that value.
bool localDate(std::int64_t clock, int& year, int& month, int& day);

// The local calendar date and time of day of a clock value.
struct LocalTimeFields {
    int year;
    int month; // 1 to 12
    int day;
    int weekday; // 0 Sunday to 6 Saturday
    int hour;
    int minute;
    int second;
};
// False when the system cannot give the local time of that value.
bool localTimeFields(std::int64_t clock, LocalTimeFields& fields);

} // namespace platform
