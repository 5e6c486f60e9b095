/*
 * Turns sizes, times, versions, channel counts, bit depths and dates into display text, and reads
 * some of them back. The formatters append to the caller's text, so several can build one line;
 * the parsers report failure by their result. Translatable words sit in file-wide objects and are
 * fetched at each use. makeCopyName differs in that it works on the name it is given.
 */
#include "base/runtime/valueobjects/ValueFormats.h"

#include "base/core/string/String.h"
#include "base/objects/text/TranslatableText.h"
#include "base/objects/time/CmDate.h"
#include "base/objects/time/CmTime.h"

#include <array>

namespace Quillmark {

namespace {

constexpr double kKilo = 1024;
// Index of the last entry of s_sizeUnits, so the two have to change together; a larger number here
// would index past the array.
constexpr int32 kLargestSizeStep = 4;
constexpr int64 kSecondsPerMinute = 60;
constexpr int64 kSecondsPerHour = 3600;
constexpr int64 kSecondsPerDay = 86400;
// A translation context follows a source text in double braces; it is never shown.
constexpr char16 kContextStart[] = u"{{";

TranslatableText s_sizeUnits[] = { { u"Bytes" }, { u"KB" }, { u"MB" }, { u"GB" }, { u"TB" } };
TranslatableText s_mono { u"Mono" };
TranslatableText s_stereo { u"Stereo" };
TranslatableText s_channels { u"Channels" };
TranslatableText s_copy { u"Copy{{Noun}}" };

// The singular and the plural word of a time unit.
struct UnitWords {
    TranslatableText one;
    TranslatableText many;

    const char16* of(int64 count) { return count == 1 ? one.get() : many.get(); }
};

UnitWords s_days { { u"day" }, { u"days" } };
UnitWords s_hours { { u"hour" }, { u"hours" } };
UnitWords s_minutes { { u"minute" }, { u"minutes" } };
UnitWords s_seconds { { u"second" }, { u"seconds" } };

// Appends the printf text of format.
template<typename... Arguments>
void appendPrinted(String& text, const char16* format, Arguments... arguments)
{
    String piece;
    piece.printf(format, arguments...);
    text.append(piece);
}

// "count word" with a blank before it when text holds something already.
void appendPart(String& text, int64 count, UnitWords& words)
{
    if (!text.isEmpty())
        text.append(u" ");
    appendPrinted(text, u"%lld %s", static_cast<long long>(count), words.of(count));
}

// The word that the translated text shows: without its translation context.
String shownWord(const char16* translated)
{
    String word(translated);
    // For "Copy{{Noun}}" the context starts at 4 and everything from there is cut, leaving "Copy";
    // a translation without braces stays whole.
    const int32 context = word.findNext(0, ConstString(kContextStart));
    if (context >= 0)
        word.remove(uint32(context));
    return word;
}

} // namespace

void formatByteSize(String& text, double size)
{
    int32 step = 0;
    // A size of 1536 is divided once and reads "1.50 KB"; 1048576 also stops after one division,
    // at "1024.00 KB", because 1024 itself is not above the limit. At TB the number just keeps
    // growing.
    while (size > kKilo && step < kLargestSizeStep) {
        size /= kKilo;
        ++step;
    }
    if (step == 0)
        appendPrinted(text, u"%u %s", static_cast<unsigned>(size), s_sizeUnits[0].get());
    else
        appendPrinted(text, u"%.2f %s", size, s_sizeUnits[step].get());
}

bool parseByteSize(const ConstString& text, int64& value)
{
    String upper(text);
    upper.toUpper();
    double multiplier = 1;
    // The letter may stand anywhere in the text and the first test that matches wins, in the order
    // K, M, G.
    if (upper.contains(ConstString("K")))
        multiplier = kKilo;
    else if (upper.contains(ConstString("M")))
        multiplier = kKilo * kKilo;
    else if (upper.contains(ConstString("G")))
        multiplier = kKilo * kKilo * kKilo;
    double number = 0;
    if (!upper.scanFloat(number, 0, true))
        return false;
    // For sizes from 0 up, adding 0.5 before the cut rounds to the nearest byte: "0.3 KB" is 307.2
    // and gives 307.
    value = static_cast<int64>(number * multiplier + 0.5);
    return true;
}

void formatClockTime(String& text, int64 seconds, bool twoDigits, int32 unitMode)
{
    const int64 hours = seconds / kSecondsPerHour;
    const int64 minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    const int64 rest = seconds % kSecondsPerMinute;
    UnitWords* words = &s_seconds;
    const char16* letter = u"s";
    // words, letter and largest follow the leading part, so the unit word agrees with that number:
    // 7325 seconds read "2:02:05 hours".
    int64 largest = rest;
    if (hours) {
        appendPrinted(text, twoDigits ? u"%.2lld:%.2lld:%.2lld" : u"%lld:%.2lld:%.2lld", static_cast<long long>(hours),
            static_cast<long long>(minutes), static_cast<long long>(rest));
        words = &s_hours;
        letter = u"h";
        largest = hours;
    } else if (minutes) {
        appendPrinted(text, twoDigits ? u"%.2lld:%.2lld" : u"%lld:%.2lld", static_cast<long long>(minutes),
            static_cast<long long>(rest));
        words = &s_minutes;
        letter = u"m";
        largest = minutes;
    } else {
        appendPrinted(text, twoDigits ? u"%.2lld" : u"%lld", static_cast<long long>(rest));
    }
    if (unitMode == kClockTimeNoUnit)
        return;
    text.append(u" ");
    text.append(unitMode == kClockTimeUnitWord ? words->of(largest) : letter);
}

void formatHoursMinutesSeconds(String& text, int64 seconds, bool twoDigits)
{
    appendPrinted(text, twoDigits ? u"%.2lld:%.2lld:%.2lld" : u"%lld:%.2lld:%.2lld",
        static_cast<long long>(seconds / kSecondsPerHour), static_cast<long long>(seconds % kSecondsPerHour / kSecondsPerMinute),
        static_cast<long long>(seconds % kSecondsPerMinute));
}

void formatDuration(String& text, int64 seconds, bool dropSmaller)
{
    // Zero and negative times end here too, so there is text even when no part would be non-zero.
    if (seconds <= kSecondsPerMinute) {
        appendPrinted(text, u"%lld %s", static_cast<long long>(seconds), s_seconds.of(seconds));
        return;
    }
    int64 days = seconds / kSecondsPerDay;
    int64 hours = seconds % kSecondsPerDay / kSecondsPerHour;
    // A day and nothing more reads better as 24 hours.
    if (days == 1 && hours == 0) {
        // Only the hours are tested, so 86700 seconds become "24 hours 5 minutes". With days back
        // at 0, dropSmaller no longer drops those minutes.
        days = 0;
        hours = 24;
    }
    const int64 minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    const int64 rest = seconds % kSecondsPerMinute;
    // Gathered apart from text, because appendPart puts a blank before a part whenever its target
    // holds something, and the caller's earlier text must not count.
    String parts;
    if (days)
        appendPart(parts, days, s_days);
    if (hours)
        appendPart(parts, hours, s_hours);
    if (minutes && !(dropSmaller && days))
        appendPart(parts, minutes, s_minutes);
    if (rest && !(dropSmaller && (days || hours)))
        appendPart(parts, rest, s_seconds);
    text.append(parts);
}

void formatVersion(String& text, int32 major, int32 minor, int32 revision)
{
    appendPrinted(text, u"%d.%d.%d", major, minor, revision);
}

int32 parseVersion(const ConstString& text, int32& major, int32& minor, int32& revision)
{
    if (text.isEmpty())
        return -1;
    String rest(text);
    std::array<int32*, 3> parts { &major, &minor, &revision };
    int32 partCount = 0;
    int32 read = 0;
    // Cleared by the first part that does not read as a number: later parts are then still counted
    // but not read, so "1.x.3" yields 1 and leaves revision as the caller set it.
    bool inRow = true;
    for (;;) {
        const int32 dot = rest.findNext(0, '.');
        String part(rest, dot);
        if (partCount < int32(parts.size()) && inRow) {
            if (part.scanInt32(*parts[size_t(partCount)], 0, false))
                ++read;
            else
                inRow = false;
        }
        ++partCount;
        if (dot < 0)
            break;
        rest.remove(0, dot + 1);
    }
    return read == int32(parts.size()) && partCount > read ? partCount : read;
}

bool parseVersionFloat(const ConstString& text, float& value)
{
    // Parts the text lacks are not written by parseVersion, so these starting values make "2" read
    // as 2.0.0.
    int32 major = -1;
    int32 minor = 0;
    int32 revision = 0;
    const int32 read = parseVersion(text, major, minor, revision);
    if (read < 1 || major < 0 || minor < 0 || minor > 9 || revision < 0 || revision > 99)
        return false;
    // The limits above keep the digits apart: "1.2.34" becomes 1 + 0.2 + 0.034 = 1.234, and even
    // revision 99 adds less than one minor step.
    value = float(major) + float(minor) / 10 + float(revision) / 1000;
    return true;
}

void formatFloat(String& text, double value, int32 decimals)
{
    if (decimals < 0) {
        String printed;
        printed.printf(u"%.2lf", value);
        const int32 end = printed.length();
        // Both zeros are tested first, as the single-zero case alone would turn "2.00" into "2.0";
        // "3.10" takes that case and becomes "3.1".
        if (end >= 2 && printed.getChar16(uint32(end - 1)) == u'0' && printed.getChar16(uint32(end - 2)) == u'0')
            printed.remove(uint32(end - 2));
        else if (end >= 1 && printed.getChar16(uint32(end - 1)) == u'0')
            printed.remove(uint32(end - 1));
        text.append(printed);
        return;
    }
    text.appendFloat(value, decimals);
}

void formatChannelCount(String& text, int64 channels)
{
    if (channels == 1)
        text.append(s_mono.get());
    else if (channels == 2)
        text.append(s_stereo.get());
    else
        appendPrinted(text, u"%lld %s", static_cast<long long>(channels), s_channels.get());
}

void formatBitDepth(String& text, int64 bits)
{
    constexpr int64 kFloatBits = 32;
    if (bits == kFloatBits)
        text.append(u"32 bit float");
    else
        appendPrinted(text, u"%lld bit", static_cast<long long>(bits));
}

void formatDateTime(String& text, int64 seconds)
{
    const CmTime time(static_cast<uint32>(seconds));
    CmDate date;
    time.getDate(date);
    String dateText;
    String timeText;
    date.toString(dateText, CmDate::kDefaultDate);
    time.toString(timeText, true);
    text.append(dateText);
    text.append(u" ");
    text.append(timeText);
}

bool parseDateTime(const ConstString& text, int64& seconds)
{
    String datePart(text);
    String timePart(u"0:00:00");
    // The first blank divides date from time, so the date itself must be written without blanks.
    // The time is copied out before the date is cut.
    const int32 blank = datePart.findNext(0, ' ');
    if (blank >= 0) {
        timePart.assign(datePart);
        timePart.remove(0, blank + 1);
        datePart.remove(uint32(blank));
    }
    CmDate date;
    CmTime timeOfDay;
    // seconds keeps its old value when either part fails.
    if (!date.fromText(datePart.wideText()) || !timeOfDay.parse(timePart))
        return false;
    seconds = CmTime(date, timeOfDay).getSeconds();
    return true;
}

void makeCopyName(String& text)
{
    constexpr char16 kSeparator = u' ';
    constexpr uint32 kFirstNumber = 2;
    const String word = shownWord(s_copy.get());
    // "Song" becomes "Song Copy", then "Song Copy 2", then "Song Copy 3". The word counts wherever
    // it stands in the name.
    if (!word.isEmpty() && text.contains(word)) {
        text.bumpTrailingNumber(0, kSeparator, kFirstNumber, false);
        return;
    }
    text.append(u" ");
    text.append(word);
}

} // namespace Quillmark
