#pragma once

#include <cstdint>

// What the system and the user chose for their locale beyond the language of dates.
namespace platform {

// The primary language id of the system's locale: the LANG line of the system locale file
// (Debian's /etc/default/locale), English when the file or the line is missing.
std::uint16_t systemLanguageId(const char* localeFile = "/etc/default/locale");

enum class Measurement {
    Unknown,
    Metric,
    UnitedStates,
};
// The measurement system of the user's locale (LC_MEASUREMENT, else LC_ALL, else LANG).
Measurement measurementSystem();

} // namespace platform
