#pragma once

#include <cstddef>

// Number text in the C locale, whatever locale the process has set: '.' is always the
// decimal point and no digit grouping is used.
namespace platform {

// vsnprintf of a format under the C locale; answers what vsnprintf answers.
int formatInCLocale(char* out, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// strtod under the C locale; true when a number was read at text (leading white space
// is skipped).
bool scanDoubleInCLocale(const char* text, double& value);

} // namespace platform
