/*
 * Finds the system's language in a locale file and the user's measurement system in the
 * environment, through the C library.
 */
#include "platform/locale/LocaleInfo.h"

#include "platform/locale/DateText.h"

#include <clocale>
#include <fstream>
#include <langinfo.h>
#include <locale.h>
#include <string>

namespace platform {

std::uint16_t systemLanguageId(const char* localeFile)
{
    std::ifstream file(localeFile ? localeFile : "");
    std::string line;
    while (std::getline(file, line)) {
        // "LANGUAGE=", indented and commented lines do not match.
        if (line.rfind("LANG=", 0) != 0)
            continue;
        std::string value = line.substr(5);
        // A closing quote may stay, since languageIdOfLocale stops at the first character that is
        // not a letter.
        if (!value.empty() && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1);
        return languageIdOfLocale(value.c_str());
    }
    return languageIdOfLocale(nullptr);
}

Measurement measurementSystem()
{
    // The empty name takes the locale from the environment, whatever setlocale has set.
    locale_t locale = newlocale(LC_MEASUREMENT_MASK, "", static_cast<locale_t>(0));
    if (!locale)
        return Measurement::Unknown;
    const char* value = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, locale);
    Measurement result = Measurement::Unknown;
    // The value is a byte holding the number itself, not a digit character.
    if (value && value[0] == 1)
        result = Measurement::Metric;
    else if (value && value[0] == 2)
        result = Measurement::UnitedStates;
    freelocale(locale);
    return result;
}

} // namespace platform
