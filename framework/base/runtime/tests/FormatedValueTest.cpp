/*
 * Checks how UFormatedValue and the free functions of ValueFormats.h turn numbers into text and
 * read them back. Formatters run through a table of small lambdas that fill a String, which
 * narrow() turns into UTF-8 for comparing. The parsers are fed loose input such as leading words
 * or a decimal comma, and a date and time value is sent through its own text and back to show that
 * the two directions agree.
 */
#include "base/core/string/String.h"
#include "base/objects/time/CmDate.h"
#include "base/objects/time/CmTime.h"
#include "base/runtime/valueobjects/UFormatedValue.h"
#include "base/runtime/valueobjects/ValueFormats.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace Quillmark;

namespace {

// Takes the text by value because toMultiByte() converts in place; the caller's String stays as it
// was and can be worked on further.
std::string narrow(String text)
{
    text.toMultiByte(kCodePageUtf8);
    return text.narrowText();
}

std::string formatted(const std::function<void(String&)>& format)
{
    String text;
    format(text);
    return narrow(text);
}

// A larger unit starts only above the limit: 1024 stays in bytes while 1025 gives 1.00 KB, and 60
// stays in seconds while 61 gives a minute and a second. TB is the last size unit, so 1.5 * 1024
// TB reads 1536.00 TB. 90061 is 86400 + 3600 + 60 + 1, one of each unit; formatDuration() lists
// all four here, the kDuration kind stops after the hours.
TEST(FormatedValue, KindsAndFormattersGiveTheirTexts)
{
    struct Case {
        std::function<void(String&)> format;
        const char* expected;
    };
    // Clock times show only the fields they need: 59 is bare seconds, 125 is 2:05, and 3725 is 1
    // hour, 2 minutes and 5 seconds; formatHoursMinutesSeconds() shows all three fields even for
    // 59. A float that rounds to zero loses its sign, and 1.25 with one decimal goes down to 1.2.
    const Case cases[] = {
        { [](String& t) { UFormatedValue::formatValue(t, 1, UFormatedValue::kChannelCount); }, "Mono" },
        { [](String& t) { UFormatedValue::formatValue(t, 2, UFormatedValue::kChannelCount); }, "Stereo" },
        { [](String& t) { UFormatedValue::formatValue(t, 6, UFormatedValue::kChannelCount); }, "6 Channels" },
        { [](String& t) { UFormatedValue::formatValue(t, 32, UFormatedValue::kBitDepth); }, "32 bit float" },
        { [](String& t) { UFormatedValue::formatValue(t, 24, UFormatedValue::kBitDepth); }, "24 bit" },
        { [](String& t) { UFormatedValue::formatValue(t, 44100, UFormatedValue::kFrequency); }, "44.100 kHz" },
        { [](String& t) { UFormatedValue::formatValue(t, 320000, UFormatedValue::kBitRate); }, "320 kBit/s" },
        { [](String& t) { UFormatedValue::formatValue(t, 255, UFormatedValue::kHexadecimal); }, "FF" },
        { [](String& t) { UFormatedValue::formatValue(t, -7, UFormatedValue::kPlainNumber); }, "-7" },
        { [](String& t) { UFormatedValue::formatValue(t, 1024, UFormatedValue::kByteSize); }, "1024 Bytes" },
        { [](String& t) { UFormatedValue::formatValue(t, 1025, UFormatedValue::kByteSize); }, "1.00 KB" },
        { [](String& t) { formatByteSize(t, 1.5 * 1024.0 * 1024 * 1024 * 1024 * 1024); }, "1536.00 TB" },
        { [](String& t) { formatDuration(t, 60, false); }, "60 seconds" },
        { [](String& t) { formatDuration(t, 61, false); }, "1 minute 1 second" },
        { [](String& t) { formatDuration(t, 86400, false); }, "24 hours" },
        { [](String& t) { formatDuration(t, 90061, false); }, "1 day 1 hour 1 minute 1 second" },
        { [](String& t) { UFormatedValue::formatValue(t, 90061, UFormatedValue::kDuration); }, "1 day 1 hour" },
        { [](String& t) { formatClockTime(t, 59, false, kClockTimeNoUnit); }, "59" },
        { [](String& t) { formatClockTime(t, 59, false, kClockTimeUnitLetter); }, "59 s" },
        { [](String& t) { formatClockTime(t, 3725, true, kClockTimeUnitWord); }, "01:02:05 hour" },
        { [](String& t) { formatClockTime(t, 125, false, kClockTimeUnitWord); }, "2:05 minutes" },
        { [](String& t) { formatHoursMinutesSeconds(t, 59, false); }, "0:00:59" },
        { [](String& t) { formatVersion(t, 1, 2, 3); }, "1.2.3" },
        { [](String& t) { formatFloat(t, 2.0, -1); }, "2." },
        { [](String& t) { formatFloat(t, 2.5, -1); }, "2.5" },
        { [](String& t) { formatFloat(t, -0.0004, 3); }, "0.000" },
        { [](String& t) { formatFloat(t, 1.25, 1); }, "1.2" },
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(formatted(cases[i].format), cases[i].expected) << "case " << i;
}

// Size units are powers of 1024 in either letter case: 1.5M is 1.5 * 1048576 and 3,5 kb is 3.5 *
// 1024. A unit without a number is refused.
TEST(FormatedValue, SizesAndVersionsReadBack)
{
    int64 size = 0;
    EXPECT_TRUE(parseByteSize(String("2k"), size));
    EXPECT_EQ(size, 2048);
    EXPECT_TRUE(parseByteSize(String("1.5M"), size));
    EXPECT_EQ(size, 1572864);
    EXPECT_TRUE(parseByteSize(String("size 3,5 kb"), size)) << "a decimal comma and leading text";
    EXPECT_EQ(size, 3584);
    EXPECT_FALSE(parseByteSize(String("KB"), size));

    float version = 0;
    ASSERT_TRUE(parseVersionFloat(String("1.2.3"), version));
    // The minor number counts tenths and the revision thousandths: 1 + 0.2 + 0.003. With these
    // weights 1.10 would come out as 2.0, and it is refused.
    EXPECT_FLOAT_EQ(version, 1.203f);
    EXPECT_FALSE(parseVersionFloat(String("1.10"), version));
    int32 major = 0;
    int32 minor = 0;
    int32 revision = 0;
    // The result counts the numbers read, including a fourth that has no output of its own;
    // reading stops at the first part that is no number, so 4.x.6 gives 1.
    EXPECT_EQ(parseVersion(String("4.5.6.7"), major, minor, revision), 4);
    EXPECT_EQ(parseVersion(String("4.x.6"), major, minor, revision), 1);
    EXPECT_EQ(parseVersion(String(""), major, minor, revision), -1);

    int64 number = 0;
    EXPECT_TRUE(UFormatedValue::parseText(String("about 12 channels"), UFormatedValue::kChannelCount, number));
    EXPECT_EQ(number, 12);
    EXPECT_FALSE(UFormatedValue::parseText(String("none"), UFormatedValue::kBitDepth, number));
}

TEST(FormatedValue, ADateAndTimeTakesTheWholeRangeAndMidnightWithoutATime)
{
    // The limits 0 and 10 are passed on purpose: this kind replaces them with the full 32 bit
    // range, whereas the size value below keeps the range it is given.
    UFormatedValue value(UFormatedValue::kDateTime, 0, 10);
    EXPECT_EQ(value.getMin(), std::numeric_limits<int32>::min());
    EXPECT_EQ(value.getMax(), std::numeric_limits<int32>::max());

    const CmDate date(14, 3, 2026);
    String dateText;
    ASSERT_TRUE(date.toString(dateText, CmDate::kDefaultDate));
    value.setText(dateText.wideText());
    CmTime time;
    ASSERT_TRUE(value.getTime(time));
    EXPECT_EQ(time.getSeconds(), CmTime(date, CmTime(0, 0, 0)).getSeconds());

    String shown;
    value.toText(shown);
    // Clears the value first, so that the check can succeed only if the text itself brings the
    // time back.
    value.setValue(0);
    value.setText(shown.wideText());
    // The value is signed and the seconds are compared as unsigned; the cast maps a negative value
    // to the upper half, for example -1 to 4294967295.
    EXPECT_EQ(uint32(value.getValue()), time.getSeconds()) << narrow(shown);

    UFormatedValue size(UFormatedValue::kByteSize, 0, 1 << 30);
    EXPECT_FALSE(size.getTime(time));
    size.setText(u"2048");
    EXPECT_EQ(size.getValue(), 2048);
    OPtr<CmObject> copy = adoptRef(size.clone());
    auto* copied = static_cast<UFormatedValue*>(copy.get());
    EXPECT_EQ(copied->getKind(), UFormatedValue::kByteSize);
    EXPECT_EQ(copied->getValue(), 2048);
    EXPECT_EQ(copied->getMax(), 1 << 30);
}

// The name is changed in place, so each call works on the last result. The first copy gets no
// number, and counting then starts at 2.
TEST(FormatedValue, CopyNamesGainTheWordThenANumber)
{
    String name("Mix");
    makeCopyName(name);
    EXPECT_EQ(narrow(name), "Mix Copy");
    makeCopyName(name);
    EXPECT_EQ(narrow(name), "Mix Copy 2");
    makeCopyName(name);
    EXPECT_EQ(narrow(name), "Mix Copy 3");
}

} // namespace
