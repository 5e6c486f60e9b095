/*
 * Checks how String turns values into text and back: printf in both widths, plain numbers,
 * VariantValue and key-value exchange, trailing numbers, length-prefixed text and the operators.
 * The width of the result is part of most checks, because a printf format sets it, while
 * printInt64 and printFloat keep the one the string already has. The variant tests also follow who
 * holds the buffer: toVariant lends it, passToVariant hands it over. OneValue stands in as a small
 * attribute store, so that text can make the round trip through the interface.
 */
#include "base/core/string/String.h"
#include "base/core/object/IKeyValueAttributes.h"
#include "base/core/object/VariantValue.h"
#include "StringTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

using namespace Quillmark;

TEST(StringFormat, PrintfTable)
{
    struct Case {
        std::string expected;
        String actual;
    };
    const char16 wide[] = u"w\u00e9";
    // The receiver starts out wide, and the narrow format makes it narrow. Some rows pin less
    // common rules: a null %s prints "(null)", an unknown conversion such as %y is copied as
    // written, %hhd reduces 255 to one signed byte and so gives -1, and %ls converts U+00E9 to the
    // ANSI byte 0xE9.
    const Case cases[] = {
        { "7 dB", String().printf("%d dB", 7) },
        { "+7 dB", String().printf("+%d dB", 7) },
        { "-3.5 dB", String().printf("%.01f dB", -3.5) },
        { "TxQueRCS12", String().printf("TxQueRCS%d", 12) },
        { "-9223372036854775807", String().printf("%I64d", int64(-9223372036854775807)) },
        { "18446744073709551615", String().printf("%I64u", uint64(18446744073709551615ull)) },
        { "[  ab|cd  |x]", String().printf("[%4s|%-4s|%.1s]", "ab", "cd", "xyz") },
        { "00042 2a 0X2A", String().printf("%05d %x %#X", 42, 42, 42) },
        { "[   7]", String().printf("[%*d]", 4, 7) },
        { "w\xe9", String().printf("%ls", wide) },
        { "c=z 100%", String().printf("c=%c 100%%", 'z') },
        { "(null)", String().printf("%s", static_cast<const char8*>(nullptr)) },
        { "1.500000e+00", String().printf("%e", 1.5) },
        { "%y", String().printf("%y") },
        { "-1 255", String().printf("%hhd %hhu", 255, 255) },
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.actual.isWideString());
        EXPECT_EQ(narrowOf(c.actual), c.expected);
    }
}

TEST(StringFormat, WideFormats)
{
    String s;
    // In a wide format %s takes UTF-16 text and %hs takes ANSI text, so the byte 0xE9 arrives as
    // U+00E9.
    s.printf(u"%s=%hs %c%d", u"\u4e2d", "\xe9", char16(0x20ac), 5);
    EXPECT_TRUE(s.isWideString());
    EXPECT_EQ(wideOf(s), u"\u4e2d=\u00e9 \u20ac5");
    s.printf(u"(&%c)", char16(u'A'));
    EXPECT_EQ(wideOf(s), u"(&A)");
    // An empty format clears the earlier text but still leaves the string wide.
    s.printf(u"");
    EXPECT_TRUE(s.isWideString());
    EXPECT_TRUE(s.isEmpty());
}

TEST(StringFormat, OutputIsCutAt4095Units)
{
    std::string longText(5000, 'x');
    String s;
    s.printf("%s", longText.c_str());
    EXPECT_EQ(s.length(), 4095);
    // The padding counts toward the limit: 4999 blanks come before the digit, so the cut at 4095
    // leaves blanks alone.
    s.printf(u"%5000d", 1);
    EXPECT_EQ(s.length(), 4095);
}

TEST(StringFormat, NumbersIgnoreTheProcessLocale)
{
    // The pointer from setlocale may be overwritten by the next call, so the name is copied before
    // the locale changes.
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // German number formatting uses a decimal comma; a result that followed the process locale
    // would read "1,25".
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    String s;
    s.printf("%.2f", 1.25);
    EXPECT_EQ(narrowOf(s), "1.25");
    // The locale belongs to the whole process, so it is put back for the tests that run later.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(StringFormat, IntegerAndFloatTextKeepTheForm)
{
    // A default String is wide and one built from narrow text is narrow; printInt64 has no format
    // to take a width from and keeps what it finds.
    String wide;
    wide.printInt64(-5);
    EXPECT_TRUE(wide.isWideString());
    EXPECT_EQ(wideOf(wide), u"-5");
    String narrow("x");
    narrow.printInt64(-5);
    EXPECT_EQ(narrowOf(narrow), "-5");

    struct Case {
        double value;
        const char8* expected;
    };
    // Trailing zeros are dropped, but one digit stays after the point: 100 gives "100.0", 0.125
    // keeps its three decimals and 0.000001 needs all six.
    const Case cases[] = { { 100, "100.0" }, { 0.000001, "0.000001" }, { 2.0, "2.0" }, { 1.5, "1.5" }, { 0.125, "0.125" }, { -0.5, "-0.5" } };
    for (const Case& c : cases) {
        String f("");
        EXPECT_EQ(narrowOf(f.printFloat(c.value)), c.expected);
        String w;
        EXPECT_TRUE(w.printFloat(c.value) == c.expected);
        EXPECT_TRUE(w.isWideString());
    }
}

TEST(StringFormat, Variants)
{
    String s("abc");
    VariantValue object;
    object.type = VariantValue::kObject;
    // An object has no text form. The call fails, and the old "abc" is gone as well: the string
    // ends up empty and narrow.
    EXPECT_FALSE(s.assignVariant(object));
    EXPECT_TRUE(s.isEmpty());
    EXPECT_FALSE(s.isWideString());

    VariantValue number;
    number.type = VariantValue::kInteger;
    number.intValue = 42;
    EXPECT_TRUE(s.assignVariant(number));
    EXPECT_EQ(narrowOf(s), "42");
    number.type = VariantValue::kFloat;
    number.floatValue = 2.5;
    EXPECT_TRUE(s.assignVariant(number));
    EXPECT_EQ(narrowOf(s), "2.5");

    VariantValue text;
    // pass() gives up the buffer, so the kOwner bit marks the variant as its holder. The bit is
    // combined with the type, and reading the text must work with it set.
    text.type = VariantValue::kString16 | VariantValue::kOwner;
    text.string16 = static_cast<const char16*>(String(u"own").pass());
    EXPECT_TRUE(s.assignVariant(text));
    EXPECT_EQ(wideOf(s), u"own");
    EXPECT_EQ(wideOf(String(text)), u"own");
    EXPECT_EQ(wideOf(ConstString(text)), u"own");

    VariantValue absent;
    // A string variant with a null pointer counts as an empty text of its width, not as a failure.
    absent.type = VariantValue::kString8;
    absent.string8 = nullptr;
    EXPECT_TRUE(s.assignVariant(absent));
    EXPECT_TRUE(s.isEmpty());
    EXPECT_FALSE(s.isWideString());
    // The variant still holds 2.5 here. String formats it into its own buffer, while the
    // ConstString made from it is empty.
    EXPECT_TRUE(ConstString(number).isEmpty());
}

TEST(StringFormat, ToAndPassToVariant)
{
    String s(u"abc");
    VariantValue v;
    // The variant borrows: it gets the string's own pointer without kOwner, so it is valid just as
    // long as that buffer is.
    s.toVariant(v);
    EXPECT_EQ(v.type, VariantValue::kString16);
    EXPECT_EQ(v.string16, s.ptr());

    // Ownership moves to the variant. The string is left without a buffer but remembers that it
    // was wide.
    s.passToVariant(v);
    EXPECT_EQ(v.type, VariantValue::kString16 | VariantValue::kOwner);
    EXPECT_EQ(std::u16string(v.string16), u"abc");
    EXPECT_EQ(s.ptr(), nullptr);
    EXPECT_TRUE(s.isWideString());
    // With no buffer left to hand over, the variant gets an empty terminated text and no kOwner
    // bit, since there is nothing to free.
    s.passToVariant(v);
    EXPECT_EQ(v.type, VariantValue::kString16);
    EXPECT_EQ(v.string16[0], 0);

    String n("");
    n.passToVariant(v);
    EXPECT_EQ(v.type, VariantValue::kString8);
    EXPECT_STREQ(v.string8, "");
}

TEST(StringFormat, RawVariantBorrowsTheBufferItself)
{
    struct Case {
        String text;
        bool hasBuffer;
    };
    // The bufferless String() tells the two calls apart: toVariantRaw passes on the null pointer,
    // while toVariant supplies an empty text.
    Case cases[] = { { String("abc"), true }, { String(u"abc"), true }, { String(), false } };
    for (Case& test : cases) {
        VariantValue raw;
        test.text.toVariantRaw(raw);
        EXPECT_EQ(raw.type, test.text.isWideString() ? VariantValue::kString16 : VariantValue::kString8);
        // Just the address is compared, so string8 is read for either width.
        EXPECT_EQ(static_cast<const void*>(raw.string8), test.hasBuffer ? test.text.ptr() : nullptr);
        VariantValue borrowed;
        test.text.toVariant(borrowed);
        EXPECT_NE(borrowed.string8, nullptr);
    }
}

namespace {

// A key-value store of one entry, kept as the string it was given; answers 1 for other
// keys and for values that are not text.
class OneValue : public IKeyValueAttributes {
public:
    tresult setValue(const char8* key, VariantValue& value) override
    {
        // The value is copied into the stored string, because the caller's text may be gone after
        // the call. Numbers are accepted too and kept as their text; a value with no text form
        // makes assignVariant fail.
        if (std::strcmp(key, "name") != 0 || !stored.assignVariant(value))
            return kResultFalse;
        // Counts successful stores alone, so a rejected key leaves it unchanged.
        ++sets;
        return kResultOk;
    }
    tresult getValue(const char8* key, VariantValue& value) override
    {
        if (std::strcmp(key, "name") != 0)
            return kResultFalse;
        // Lends the stored buffer, so the caller has to copy the text before the entry is set
        // again.
        stored.toVariant(value);
        return kResultOk;
    }

    String stored;
    int sets = 0;
};

} // namespace

TEST(StringFormat, TextTravelsThroughKeyValueAttributes)
{
    OneValue attributes;
    // The temporary String dies at the end of this statement; the check on the next line works
    // because the store made its own copy.
    EXPECT_TRUE(String(u"caf\u00e9").setToAttributes(attributes, "name"));
    EXPECT_TRUE(attributes.stored.isWideString());
    EXPECT_FALSE(String("x").setToAttributes(attributes, "other"));
    EXPECT_EQ(attributes.sets, 1);

    String back("old");
    EXPECT_TRUE(back.getFromAttributes(attributes, "name"));
    EXPECT_EQ(std::u16string(back.wideText()), u"caf\u00e9");
    // A failed lookup leaves the text from the previous one in place.
    EXPECT_FALSE(back.getFromAttributes(attributes, "other"));
    EXPECT_EQ(std::u16string(back.wideText()), u"caf\u00e9");
}

TEST(StringFormat, TrailingNumbers)
{
    // The argument is the lowest index at which the number may begin. In "ab12" the digits start
    // at 2, so 0 and 2 both find them; with 3 the answer is -1, not a shortened number "2".
    EXPECT_EQ(ConstString("ab12").trailingNumberStart(0), 2);
    EXPECT_EQ(ConstString("ab12").trailingNumberStart(2), 2);
    EXPECT_EQ(ConstString("ab12").trailingNumberStart(3), -1);
    EXPECT_EQ(ConstString("123").trailingNumberStart(0), 0);
    EXPECT_EQ(ConstString("ab").trailingNumberStart(0), -1);
    EXPECT_EQ(ConstString("").trailingNumberStart(0), -1);
    // The argument is the value returned when the text does not end in digits.
    EXPECT_EQ(ConstString(u"Take 17").trailingNumber(-1), 17);
    EXPECT_EQ(ConstString("Take").trailingNumber(-1), -1);
}

TEST(StringFormat, BumpTrailingNumber)
{
    struct Case {
        const char8* before;
        uint32 width;
        char16 separator;
        uint32 minimum;
        bool keepNumber;
        const char8* after;
    };
    // A text without a number gets the separator and the minimum, padded with zeros to the width:
    // "Name" becomes "Name 01". An existing number goes up by one and is raised to the minimum if
    // still below it: "Bus-9" gives 10, then 20. The separator is not added again. With keepNumber
    // the value stays and is just padded, so "Mix 5" becomes "Mix 005".
    const Case cases[] = {
        { "Name", 2, u' ', 1, false, "Name 01" },
        { "Name 01", 2, u' ', 1, false, "Name 02" },
        { "7", 2, u' ', 1, false, "08" },
        { "Copy", 0, u' ', 2, false, "Copy 2" },
        { "Copy 2", 0, u' ', 2, false, "Copy 3" },
        { "Mix 5", 3, u' ', 1, true, "Mix 005" },
        { "Bus9", 0, 0, 1, false, "Bus10" },
        { "Bus-9", 0, u'-', 20, false, "Bus-20" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        String narrow(c.before);
        EXPECT_TRUE(narrow.bumpTrailingNumber(c.width, c.separator, c.minimum, c.keepNumber));
        EXPECT_EQ(narrowOf(narrow), c.after);
        String wide(c.before);
        wide.toWideString();
        EXPECT_TRUE(wide.bumpTrailingNumber(c.width, c.separator, c.minimum, c.keepNumber));
        EXPECT_TRUE(wide.isWideString());
        EXPECT_EQ(wide, c.after);
    }
    String s("x");
    // A width of 33 is out of range; the call fails before it touches the text.
    EXPECT_FALSE(s.bumpTrailingNumber(33, 0, 0, false));
    EXPECT_EQ(narrowOf(s), "x");
}

TEST(StringFormat, LengthPrefixed)
{
    // The first byte is the count, so the z after the three counted characters must not be taken
    // in.
    const uint8 bytes[] = { 3, 'a', 'b', 'c', 'z' };
    String s(u"x");
    s.assignLengthPrefixed(bytes);
    EXPECT_FALSE(s.isWideString());
    EXPECT_EQ(narrowOf(s), "abc");

    uint8 out[257];
    // Filling with 0xAA proves that the zero found at out[3] was written by the call.
    std::memset(out, 0xAA, sizeof out);
    ConstString(u"h\u00e9").toLengthPrefixed(out);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 'h');
    EXPECT_EQ(out[2], 0xe9);
    EXPECT_EQ(out[3], 0);

    String longText;
    // The count byte stops at 255, yet index 256 still receives a character rather than a
    // terminator, so the caller's buffer needs all 257 bytes.
    longText.assign('q', 300);
    longText.toLengthPrefixed(out);
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[256], 'q');
    ConstString().toLengthPrefixed(out);
    EXPECT_EQ(out[0], 0);
}

TEST(StringFormat, Operators)
{
    String wide(u"abc");
    EXPECT_TRUE(wide == "abc");
    EXPECT_FALSE(wide == "abd");
    String joined = String("ab") + String(u"\u00e9");
    EXPECT_EQ(wideOf(joined), u"ab\u00e9");
    EXPECT_EQ(narrowOf(String("ab") + "cd"), "abcd");
    EXPECT_EQ(narrowOf("x" + String("y")), "xy");
    EXPECT_EQ(wideOf(u"x" + String("y")), u"xy");
    // operator+ builds a new string; the left operand must come out unchanged.
    String left("l");
    String right("r");
    (void)(left + right);
    EXPECT_EQ(narrowOf(left), "l");
}
