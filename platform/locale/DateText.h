#pragma once

#include <cstddef>
#include <cstdint>

// Dates as text in a user's language. Languages are named by their Windows primary
// language id (0x09 English, 0x07 German, ...), which is how the framework stores them;
// the locale data behind the text is ICU's.
namespace platform {

// The primary language id of the user's interface language, taken from the language part
// of LANG ("de_DE.UTF-8" gives 0x07). English when LANG is unset, empty, "C" or "POSIX";
// 0 for a language that has no id here.
std::uint16_t userUILanguageId();
// The primary language id of a locale name such as "pt_BR.UTF-8" by its language part;
// English for null, empty, "C" and "POSIX", 0 for a language that has no id here.
std::uint16_t languageIdOfLocale(const char* locale);

enum class DateStyle {
    // Numbers with the full year in the language's order ("1/2/2000", "2.1.2000").
    Short,
    // With weekday and month names ("Sunday, January 2, 2000").
    Long,
};

// Writes the date (Gregorian, month 1 to 12) into out, terminated. Answers the number of
// units written without the terminator; 0 for an unknown language, a date ICU cannot
// format, or an out too small for the text and its terminator.
std::size_t formatDate(std::uint16_t languageId, DateStyle style, int year, int month, int day,
    char16_t* out, std::size_t outSize);

// Reads a date written in one of the language's date forms (short or long, with or
// without names) or as year-month-day. White space around the text is allowed; anything
// else must belong to the date. False for an unknown language, text that no form reads
// whole, or a day that does not exist.
bool parseDate(std::uint16_t languageId, const char16_t* text, int& year, int& month, int& day);

// Writes the time of day (hour 0 to 23) in the language's time form, with or without the
// seconds ("3:05 PM", "15:05:09"). Answers as formatDate.
std::size_t formatTime(std::uint16_t languageId, bool withSeconds, int hour, int minute,
    int second, char16_t* out, std::size_t outSize);

struct DateTime {
    // False for a time of day alone.
    bool hasDate = false;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Reads a time of day alone, a date alone (at midnight), or a date, white space and a
// time of day. Dates are read as parseDate reads them; times in the language's time forms
// with or without seconds, or as hours:minutes[:seconds] on the 24-hour clock.
bool parseDateTime(std::uint16_t languageId, const char16_t* text, DateTime& value);

} // namespace platform
