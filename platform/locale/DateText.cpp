/*
 * Turns dates and times into text and back through ICU, with a count of milliseconds in UTC
 * (UDate) as the meeting point between fields and formats. Formatting looks up the language's
 * locale, opens a format, converts the fields to milliseconds and writes the text. Reading trims
 * the text and tries a list of formats in order until one consumes it whole. Formats and calendars
 * are opened for each call and closed by their smart pointers, so calls share nothing but the
 * constant tables.
 */
#include "platform/locale/DateText.h"

#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/udatpg.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace platform {
namespace {

struct Language {
    std::uint16_t id;
    const char* code;
};

// ISO 639-1 codes of the Windows primary language ids. A lookup by id takes the first
// row, so the later rows only add further codes that LANG may carry.
constexpr Language kLanguages[] = {
    { 0x09, "en" },
    { 0x07, "de" },
    { 0x0C, "fr" },
    { 0x11, "ja" },
    { 0x0A, "es" },
    { 0x10, "it" },
    { 0x01, "ar" },
    { 0x02, "bg" },
    { 0x03, "ca" },
    { 0x04, "zh" },
    { 0x05, "cs" },
    { 0x06, "da" },
    { 0x08, "el" },
    { 0x0B, "fi" },
    { 0x0D, "he" },
    { 0x0E, "hu" },
    { 0x0F, "is" },
    { 0x12, "ko" },
    { 0x13, "nl" },
    { 0x14, "nb" },
    { 0x15, "pl" },
    { 0x16, "pt" },
    { 0x18, "ro" },
    { 0x19, "ru" },
    { 0x1A, "hr" },
    { 0x1B, "sk" },
    { 0x1C, "sq" },
    { 0x1D, "sv" },
    { 0x1E, "th" },
    { 0x1F, "tr" },
    { 0x20, "ur" },
    { 0x21, "id" },
    { 0x22, "uk" },
    { 0x23, "be" },
    { 0x24, "sl" },
    { 0x25, "et" },
    { 0x26, "lv" },
    { 0x27, "lt" },
    { 0x29, "fa" },
    { 0x2A, "vi" },
    { 0x2B, "hy" },
    { 0x2C, "az" },
    { 0x2D, "eu" },
    { 0x2F, "mk" },
    { 0x36, "af" },
    { 0x38, "fo" },
    { 0x39, "hi" },
    { 0x3E, "ms" },
    { 0x14, "nn" },
    { 0x14, "no" },
    { 0x1A, "sr" },
    { 0x1A, "bs" },
};

constexpr std::uint16_t kEnglish = 0x09;

// Null for an id without a row, which the public functions answer with 0 or false.
const char* localeOf(std::uint16_t languageId)
{
    for (const Language& language : kLanguages) {
        if (language.id == languageId)
            return language.code;
    }
    return nullptr;
}

// The match is exact, so the code must already be in lower case. Several codes can share an id:
// "nn" gives 0x14, and localeOf turns that back into "nb".
std::uint16_t idOfCode(const std::string& code)
{
    for (const Language& language : kLanguages) {
        if (code == language.code)
            return language.id;
    }
    return 0;
}

struct FormatCloser {
    void operator()(UDateFormat* format) const { udat_close(format); }
};
struct CalendarCloser {
    void operator()(UCalendar* calendar) const { ucal_close(calendar); }
};
using FormatPtr = std::unique_ptr<UDateFormat, FormatCloser>;
using CalendarPtr = std::unique_ptr<UCalendar, CalendarCloser>;

// Formats and calendars must use the same zone: midnight set by millisOf then prints as the same
// day, and no daylight saving shift can move it to another.
constexpr const UChar* kZone = u"UTC";

// Gregorian rules for every date, also before 1582. Calendars that are not Gregorian
// refuse the change and keep their own rules.
void makeProleptic(UCalendar* calendar)
{
    UErrorCode status = U_ZERO_ERROR;
    // The most negative double puts the switch from Julian rules before any date. The status is
    // not looked at, since a refusal leaves the calendar usable as it was.
    ucal_setGregorianChange(calendar, -std::numeric_limits<double>::max(), &status);
}

CalendarPtr openGregorian()
{
    UErrorCode status = U_ZERO_ERROR;
    CalendarPtr calendar(ucal_open(kZone, -1, "en", UCAL_GREGORIAN, &status));
    if (U_FAILURE(status))
        return nullptr;
    makeProleptic(calendar.get());
    return calendar;
}

// A date format without time of day: a style of the locale, or a pattern with UDAT_PATTERN.
FormatPtr openFormat(UDateFormatStyle style, const char* locale, const UChar* pattern = nullptr)
{
    // With a pattern both styles must be UDAT_PATTERN; otherwise UDAT_NONE leaves the time of day
    // out.
    UDateFormatStyle timeStyle = style == UDAT_PATTERN ? UDAT_PATTERN : UDAT_NONE;
    UErrorCode status = U_ZERO_ERROR;
    int32_t patternLength = pattern ? -1 : 0;
    FormatPtr format(udat_open(timeStyle, style, locale, kZone, -1, pattern, patternLength, &status));
    if (U_FAILURE(status))
        return nullptr;
    // The format gives out its calendar as const, so a clone is changed and set back.
    // udat_setCalendar takes a copy, which lets the clone be closed on return.
    CalendarPtr calendar(ucal_clone(udat_getCalendar(format.get()), &status));
    if (U_FAILURE(status))
        return nullptr;
    makeProleptic(calendar.get());
    udat_setCalendar(format.get(), calendar.get());
    return format;
}

FormatPtr openPattern(const char* locale, const UChar* pattern)
{
    return openFormat(UDAT_PATTERN, locale, pattern);
}

// The language's numeric date with the full year.
FormatPtr openShort(const char* locale)
{
    UErrorCode status = U_ZERO_ERROR;
    UDateTimePatternGenerator* generator = udatpg_open(locale, &status);
    if (U_FAILURE(status))
        return nullptr;
    UChar pattern[64];
    // The skeleton only names the wanted fields; the generator picks their order and separators
    // for the locale. The locale's own short style will not do here, as it may cut the year to two
    // digits.
    udatpg_getBestPattern(generator, u"yMd", -1, pattern, 64, &status);
    // Closed before the status is tested, so that a failed pattern does not leak the generator.
    udatpg_close(generator);
    // A pattern that fills all 64 units comes back without its terminator and with a mere warning,
    // which U_FAILURE does not count. openPattern reads up to the terminator, so this case has to
    // be refused.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return nullptr;
    return openPattern(locale, pattern);
}

FormatPtr openStyle(const char* locale, DateStyle style)
{
    if (style == DateStyle::Short)
        return openShort(locale);
    return openFormat(UDAT_FULL, locale);
}

// Narrow and wide no-break spaces become plain ones, as people type them.
void usePlainSpaces(std::u16string& text)
{
    std::replace_if(
        text.begin(), text.end(), [](char16_t unit) {
            return unit == 0x202F || unit == 0xA0;
        },
        u' ');
}

// A time-of-day format: a style of the locale, or a pattern with UDAT_PATTERN. Its
// pattern has plain spaces where the locale's has no-break ones ("h:mm a").
FormatPtr openTimeFormat(UDateFormatStyle style, const char* locale, const UChar* pattern = nullptr)
{
    UDateFormatStyle dateStyle = style == UDAT_PATTERN ? UDAT_PATTERN : UDAT_NONE;
    UErrorCode status = U_ZERO_ERROR;
    FormatPtr format(udat_open(style, dateStyle, locale, kZone, -1, pattern, pattern ? -1 : 0, &status));
    if (U_FAILURE(status))
        return nullptr;
    UChar text[64];
    int32_t length = udat_toPattern(format.get(), false, text, 64, &status);
    if (U_FAILURE(status) || length >= 64)
        return nullptr;
    std::u16string plain(text, static_cast<std::size_t>(length));
    usePlainSpaces(plain);
    // The changed pattern serves parsing as well as formatting, so text to be read needs the same
    // replacement first; readTime does that.
    udat_applyPattern(format.get(), false, plain.data(), static_cast<int32_t>(plain.size()));
    return format;
}

// The calendar is lenient, as ICU opens it, so a day past the month's end rolls on: 30 February
// 2001 gives the milliseconds of 2 March 2001.
bool millisOf(int year, int month, int day, UDate& millis)
{
    CalendarPtr calendar = openGregorian();
    if (!calendar)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    // A new calendar holds the current time. Clearing it makes the fields not set below count as
    // midnight; without this the result would carry the time of the call.
    ucal_clear(calendar.get());
    // The extended year needs no era: 0 is 1 BC and -1 is 2 BC. ICU counts months from 0, hence
    // the month - 1 below.
    ucal_set(calendar.get(), UCAL_EXTENDED_YEAR, year);
    ucal_set(calendar.get(), UCAL_MONTH, month - 1);
    ucal_set(calendar.get(), UCAL_DATE, day);
    millis = ucal_getMillis(calendar.get(), &status);
    return U_SUCCESS(status);
}

bool dateOf(UDate millis, int& year, int& month, int& day)
{
    CalendarPtr calendar = openGregorian();
    if (!calendar)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(calendar.get(), millis, &status);
    // ICU calls do nothing once status holds a failure, so the single test after the last one
    // covers them all, and the caller's fields stay untouched when it fails.
    int32_t y = ucal_get(calendar.get(), UCAL_EXTENDED_YEAR, &status);
    int32_t m = ucal_get(calendar.get(), UCAL_MONTH, &status);
    int32_t d = ucal_get(calendar.get(), UCAL_DATE, &status);
    if (U_FAILURE(status))
        return false;
    year = y;
    month = m + 1;
    day = d;
    return true;
}

// The text of millis in out; its length, or 0 when it fails or does not fit.
std::size_t formatMillisInto(UDateFormat* format, UDate millis, char16_t* out, std::size_t outSize)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t capacity = static_cast<int32_t>(std::min<std::size_t>(outSize, INT32_MAX));
    int32_t length = udat_format(format, millis, out, capacity, nullptr, &status);
    // The length leaves out the terminator, so a length equal to the capacity means there was no
    // room for it: "1/2/2000" has 8 units and needs an outSize of 9.
    if (U_FAILURE(status) || length >= capacity)
        return 0;
    return static_cast<std::size_t>(length);
}

// Reads all of text with format: forgiving about white space and number widths, strict
// about the day existing.
bool parseWhole(UDateFormat* format, const std::u16string& text, UDate& millis)
{
    // A lenient format would roll 2/30/2001 on into March instead of refusing it.
    udat_setLenient(format, false);
    UErrorCode status = U_ZERO_ERROR;
    // These two must come after udat_setLenient, which sets both attributes to its own value and
    // would turn them off again.
    udat_setBooleanAttribute(format, UDAT_PARSE_ALLOW_WHITESPACE, true, &status);
    udat_setBooleanAttribute(format, UDAT_PARSE_ALLOW_NUMERIC, true, &status);
    int32_t position = 0;
    millis = udat_parse(format, text.data(), static_cast<int32_t>(text.size()), &position,
        &status);
    // position is where ICU stopped. A format that leaves text over is refused so that a later one
    // can try: a form with hours and minutes stops after "15:05" in "15:05:09", and the one with
    // seconds reads it all.
    return U_SUCCESS(status) && position == static_cast<int32_t>(text.size());
}

bool isSpace(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == 0xA0;
}

std::u16string trimmed(const char16_t* text)
{
    std::u16string result(text);
    std::size_t first = 0;
    while (first < result.size() && isSpace(result[first]))
        ++first;
    std::size_t last = result.size();
    while (last > first && isSpace(result[last - 1]))
        --last;
    return result.substr(first, last - first);
}

bool readDate(const char* locale, const std::u16string& text, int& year, int& month, int& day)
{
    // The order matters where a text fits several forms, as the first that reads all of it
    // decides. The last one takes year-month-day in any language.
    FormatPtr formats[] = {
        openShort(locale),
        openFormat(UDAT_SHORT, locale),
        openFormat(UDAT_MEDIUM, locale),
        openFormat(UDAT_LONG, locale),
        openFormat(UDAT_FULL, locale),
        openPattern(locale, u"y-M-d"),
    };
    for (FormatPtr& format : formats) {
        UDate millis;
        // A format that could not be opened is null and is passed over, so the remaining forms
        // still get their turn.
        if (format && parseWhole(format.get(), text, millis))
            return dateOf(millis, year, month, day);
    }
    return false;
}

constexpr double kMillisPerDay = 86400000.0;

bool readTime(const char* locale, std::u16string text, int& hour, int& minute, int& second)
{
    usePlainSpaces(text);
    // The two fixed patterns come last and accept the 24-hour clock in languages whose own forms
    // want a day period, such as "15:05" in English.
    FormatPtr formats[] = {
        openTimeFormat(UDAT_SHORT, locale),
        openTimeFormat(UDAT_MEDIUM, locale),
        openTimeFormat(UDAT_PATTERN, locale, u"H:mm"),
        openTimeFormat(UDAT_PATTERN, locale, u"H:mm:ss"),
    };
    for (FormatPtr& format : formats) {
        UDate millis;
        if (!format || !parseWhole(format.get(), text, millis))
            continue;
        // A time alone reads as that time on 1 January 1970 UTC.
        auto ofDay = static_cast<long long>(std::fmod(millis, kMillisPerDay) / 1000);
        // For 15:05:09 ofDay is 54309: 54309 / 3600 is 15, the remaining 309 seconds hold 5 whole
        // minutes, and 54309 % 60 is 9.
        hour = static_cast<int>(ofDay / 3600);
        minute = static_cast<int>(ofDay % 3600 / 60);
        second = static_cast<int>(ofDay % 60);
        return true;
    }
    return false;
}

} // namespace

std::uint16_t userUILanguageId()
{
    return languageIdOfLocale(std::getenv("LANG"));
}

std::uint16_t languageIdOfLocale(const char* locale)
{
    std::string code;
    // The code ends at the first character that is not a letter, so "pt_BR.UTF-8" gives "pt". The
    // casts are needed because isalpha and tolower are undefined for negative char values.
    for (; locale && std::isalpha(static_cast<unsigned char>(*locale)); ++locale)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*locale)));
    if (code.empty() || code == "c" || code == "posix")
        return kEnglish;
    return idOfCode(code);
}

std::size_t formatDate(std::uint16_t languageId, DateStyle style, int year, int month, int day,
    char16_t* out, std::size_t outSize)
{
    const char* locale = localeOf(languageId);
    if (!locale || !out || outSize == 0)
        return 0;
    FormatPtr format = openStyle(locale, style);
    UDate millis;
    if (!format || !millisOf(year, month, day, millis))
        return 0;
    return formatMillisInto(format.get(), millis, out, outSize);
}

bool parseDate(std::uint16_t languageId, const char16_t* text, int& year, int& month, int& day)
{
    const char* locale = localeOf(languageId);
    if (!locale || !text)
        return false;
    std::u16string whole = trimmed(text);
    return !whole.empty() && readDate(locale, whole, year, month, day);
}

std::size_t formatTime(std::uint16_t languageId, bool withSeconds, int hour, int minute,
    int second, char16_t* out, std::size_t outSize)
{
    const char* locale = localeOf(languageId);
    if (!locale || !out || outSize == 0)
        return 0;
    FormatPtr format = openTimeFormat(withSeconds ? UDAT_MEDIUM : UDAT_SHORT, locale);
    if (!format)
        return 0;
    // The time is placed on 1 January 1970 UTC, the day on which readTime finds a time alone:
    // 15:05:09 becomes 54309000.
    UDate millis = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0;
    return formatMillisInto(format.get(), millis, out, outSize);
}

bool parseDateTime(std::uint16_t languageId, const char16_t* text, DateTime& value)
{
    const char* locale = localeOf(languageId);
    if (!locale || !text)
        return false;
    std::u16string whole = trimmed(text);
    if (whole.empty())
        return false;
    // Filled in place of value, which must keep its contents when nothing can be read.
    DateTime read;
    if (readTime(locale, whole, read.hour, read.minute, read.second)) {
        value = read;
        return true;
    }
    // readTime writes its results only on success, so the time fields are still 0 here and a date
    // alone means midnight.
    read.hasDate = true;
    if (readDate(locale, whole, read.year, read.month, read.day)) {
        value = read;
        return true;
    }
    // The time follows the date after the last white space that splits the text into two
    // readable parts; dates in words have spaces of their own.
    for (std::size_t split = whole.size(); split-- > 0;) {
        if (!isSpace(whole[split]))
            continue;
        std::u16string date = trimmed(whole.substr(0, split).c_str());
        std::u16string time = trimmed(whole.substr(split + 1).c_str());
        // In "January 2, 2000 3:05 PM" the last space leaves "PM", which is no time; the space
        // before it gives "3:05 PM" and "January 2, 2000", and both read. A try that reads only
        // the time leaves its fields in read, but the next success overwrites them.
        if (readTime(locale, time, read.hour, read.minute, read.second)
            && readDate(locale, date, read.year, read.month, read.day)) {
            value = read;
            return true;
        }
    }
    return false;
}

} // namespace platform
