/*
 * Formats and reads numbers with one shared C locale object and leaves the process-wide locale
 * alone: formatting switches the calling thread's locale around a single vsnprintf call, while
 * reading hands the locale straight to strtod_l.
 */
#include "platform/locale/CLocale.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace platform {
namespace {

locale_t cLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

// Makes the C locale the calling thread's locale for its lifetime.
class ScopedCLocale {
public:
    ScopedCLocale()
        : m_previous(uselocale(cLocale()))
    {
    }
    ~ScopedCLocale() { uselocale(m_previous); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_previous;
};

} // namespace

int formatInCLocale(char* out, std::size_t size, const char* format, ...)
{
    ScopedCLocale scope;
    va_list args;
    va_start(args, format);
    int result = std::vsnprintf(out, size, format, args);
    va_end(args);
    return result;
}

bool scanDoubleInCLocale(const char* text, double& value)
{
    char* end = nullptr;
    double read = strtod_l(text, &end, cLocale());
    // strtod_l leaves end at text when it converts nothing. Text after a number is not refused:
    // "1.5mm" gives 1.5.
    if (end == text)
        return false;
    value = read;
    return true;
}

} // namespace platform
