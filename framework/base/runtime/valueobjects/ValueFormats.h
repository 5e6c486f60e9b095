#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class ConstString;
class String;

// Texts of numbers with units, each appended to text; the unit words are translated.

// Steps of 1024 while the size is above 1024, up to TB: "1024 Bytes", "1.00 KB",
// "1536.00 TB".
void formatByteSize(String& text, double size);
// The first number of the text (a decimal comma read as the point) times 1024 with a "K",
// 1048576 with an "M" or 1073741824 with a "G" in it, any letter case; false without a
// number.
bool parseByteSize(const ConstString& text, int64& value);

// How formatClockTime names the largest part it shows.
enum ClockTimeUnits : int32 {
    kClockTimeNoUnit = 0,
    kClockTimeUnitLetter = 1,
    kClockTimeUnitWord = 2,
};
// "h:mm:ss", "m:ss" or "s" (each part two digits with twoDigits), then, by unitMode, a
// blank and "h"/"m"/"s" or the translated word of the largest part shown.
void formatClockTime(String& text, int64 seconds, bool twoDigits, int32 unitMode);
// Always all three parts, "h:mm:ss" ("hh:mm:ss" with twoDigits).
void formatHoursMinutesSeconds(String& text, int64 seconds, bool twoDigits);
// "60 seconds", "1 minute 1 second", "24 hours", "1 day 1 hour 1 minute 1 second": the
// non-zero parts; dropSmaller leaves out minutes and seconds after days and seconds after
// hours.
void formatDuration(String& text, int64 seconds, bool dropSmaller);

// "major.minor.revision".
void formatVersion(String& text, int32 major, int32 minor, int32 revision);
// The parts read in a row from the text's first three "."-separated parts (0 to 3; the
// number of parts when there are more and all three were read); -1 for no text.
int32 parseVersion(const ConstString& text, int32& major, int32& minor, int32& revision);
// major + minor / 10 + revision / 1000; false unless major >= 0, minor 0 to 9 and
// revision 0 to 99 (where present).
bool parseVersionFloat(const ConstString& text, float& value);

// With decimals below 0: two decimals, of which two trailing zeros or one are dropped
// ("2." and "2.5"). Else that many decimals, a negative value that rounds to zero printed
// as 0.
void formatFloat(String& text, double value, int32 decimals);

// "Mono", "Stereo" or "6 Channels".
void formatChannelCount(String& text, int64 channels);
// "32 bit float" or "24 bit".
void formatBitDepth(String& text, int64 bits);
// The date of the seconds in the system's date form, a blank, the time of day with seconds.
void formatDateTime(String& text, int64 seconds);
// A date, a blank and a time of day; the date alone means midnight. False when a part
// does not read.
bool parseDateTime(const ConstString& text, int64& seconds);

// The name of a copy: a blank and the translated "Copy" appended, or, when the word is
// there already, its trailing number raised (" 2" first).
void makeCopyName(String& text);

} // namespace Quillmark
