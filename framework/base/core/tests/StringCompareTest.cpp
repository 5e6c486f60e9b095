#include "base/core/string/PrefixText.h"
#include "base/core/string/String.h"
#include "base/core/templates/TDictionary.h"
#include "StringTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace Quillmark;

namespace {

int sign(int32 value)
{
    return (value > 0) - (value < 0);
}

} // namespace

TEST(StringCompare, CompareTable)
{
    struct Case {
        ConstString left;
        ConstString right;
        int32 count;
        int32 mode;
        int expected;
    };
    const Case cases[] = {
        { "", "", -1, 0, 0 },
        { "a", "", -1, 0, 1 },
        { "", "a", -1, 0, -1 },
        { "abc", "xyz", 0, 0, 0 },
        { "abc", "abd", -1, 0, -1 },
        { "ab", "abc", -1, 0, -1 },
        { "abX", "abY", 2, 0, 0 },
        { "ABC", "abc", -1, 1, 0 },
        { "ABC", "abc", -1, 0, -1 },
        // Only A to Z fold in text comparisons.
        { "\xc4"
          "B",
            "\xe4"
            "b",
            -1, 1, -1 },
        { u"\u00c4B", u"\u00e4b", -1, 1, -1 },
        // Units compare unsigned.
        { "\xe9", "a", -1, 0, 1 },
        // Mixed widths compare after widening the 8-bit side.
        { u"\u00e9t\u00e9", "\xe9t\xe9", -1, 0, 0 },
        { "abc", u"ABD", -1, 1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrowOf(c.left) + " / " + narrowOf(c.right));
        EXPECT_EQ(sign(c.left.compare(c.right, c.count, c.mode)), c.expected);
    }
}

TEST(StringCompare, StringsAreEqualCaseSensitivelyAsDictionaryKeys)
{
    EXPECT_TRUE(String("Key") == String(u"Key"));
    EXPECT_FALSE(String("Key") == String("key"));
    EXPECT_FALSE(String("Key") == String("Key2"));
    EXPECT_TRUE(String() == String(""));
    TDictionary<String, int32> dictionary;
    dictionary.add(String("first"), 1);
    dictionary.add(String("second"), 2);
    EXPECT_EQ(dictionary.lookup(String("second")).value, 2);
    EXPECT_EQ(dictionary.lookup(String("Second")).value, 0);
}

TEST(StringCompare, CompareAt)
{
    ConstString s("hello world");
    EXPECT_EQ(s.compareAt(6, "world"), 0);
    EXPECT_EQ(s.compareAt(6, "wor", 3), 0);
    EXPECT_EQ(s.compareAt(6, u"WORLD", -1, ConstString::kIgnoreCase), 0);
    EXPECT_EQ(s.compareAt(11, "x"), -1);
    EXPECT_EQ(ConstString("").compareAt(0, "x"), -1);
}

TEST(StringCompare, NaturalOrder)
{
    struct Case {
        const char8* left;
        const char8* right;
        bool caseSensitive;
        int expected;
    };
    const Case cases[] = {
        { "file9", "file10", true, -1 },
        { "file10", "file9", true, 1 },
        { "007", "7", true, 1 },
        { "a07b", "a7c", true, 1 },
        { "x2y", "x2y", true, 0 },
        { "ABC", "abc", false, 0 },
        { "ABC", "abc", true, -1 },
        { "\xe9", "a", true, -1 },
        { nullptr, "a", true, -1 },
        { nullptr, nullptr, true, 0 },
        { "a", nullptr, true, 1 },
        { "abc", "ab", true, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left ? c.left : "null") + " / " + (c.right ? c.right : "null"));
        EXPECT_EQ(sign(compareNatural8(c.left, c.right, c.caseSensitive)), c.expected);
    }
    EXPECT_LT(compareNatural16(u"file9", u"file10", true), 0);
    EXPECT_GT(compareNatural16(u"\u00e9", u"a", true), 0);
    EXPECT_LT(ConstString(u"track2").compareNatural("track12"), 0);
    EXPECT_EQ(ConstString("Take").compareNatural(u"take", ConstString::kIgnoreCase), 0);
    EXPECT_LT(compareText16(u"ab", u"abc"), 0);
}

TEST(StringCompare, PrefixSuffixContains)
{
    ConstString abc("abc");
    EXPECT_FALSE(abc.startsWith(""));
    EXPECT_TRUE(ConstString("").startsWith(""));
    EXPECT_TRUE(abc.startsWith("ab"));
    EXPECT_TRUE(abc.startsWith(u"AB", ConstString::kIgnoreCase));
    EXPECT_FALSE(abc.startsWith("abcd"));
    EXPECT_TRUE(abc.endsWith(u"bc"));
    EXPECT_FALSE(abc.endsWith("BC"));
    EXPECT_TRUE(abc.endsWith("BC", ConstString::kIgnoreCase));
    EXPECT_TRUE(abc.contains(u"b"));
    EXPECT_FALSE(abc.contains(""));
}

TEST(StringCompare, FirstDifference)
{
    EXPECT_EQ(ConstString("abc").firstDifference("abc"), -1);
    EXPECT_EQ(ConstString("abc").firstDifference("abd"), 2);
    EXPECT_EQ(ConstString("ab").firstDifference("abc"), 2);
    // Case-insensitive here folds as the platform does, accents included.
    EXPECT_EQ(ConstString("\xc4x").firstDifference("\xe4X", ConstString::kIgnoreCase), -1);
    EXPECT_EQ(ConstString(u"\u00e9a").firstDifference("\xe9"
                                                      "b"),
        1);
    EXPECT_EQ(ConstString(u"a").firstDifference("\x81"), -1);
}

TEST(StringCompare, FindText)
{
    ConstString s("abcdef");
    EXPECT_EQ(s.findNext(0, "cd", -1, ConstString::kCaseSensitive, 2), 2);
    EXPECT_EQ(s.findNext(0, "cd", -1, ConstString::kCaseSensitive, 1), -1);
    EXPECT_EQ(s.findNext(0, ""), -1);
    EXPECT_EQ(s.findNext(-5, "a"), 0);
    EXPECT_EQ(s.findNext(0, "efg"), -1);
    EXPECT_EQ(s.findNext(0, "efg", 2), 4);
    EXPECT_EQ(s.findNext(0, u"CD", -1, ConstString::kIgnoreCase), 2);
    EXPECT_EQ(ConstString(u"xx\u00e9yy").findNext(0, "\xe9y"), 2);

    ConstString r("abcabc");
    EXPECT_EQ(r.findPrev(-1, "bc"), 4);
    EXPECT_EQ(r.findPrev(3, "bc"), 1);
    EXPECT_EQ(r.findPrev(0, "bc"), -1);
    EXPECT_EQ(r.findPrev(100, u"ab"), 3);
}

TEST(StringCompare, FindCharacters)
{
    ConstString s("a\xe4"
                  "b\xe4");
    EXPECT_EQ(s.findNext(0, '\xc4', ConstString::kIgnoreCase), 1);
    EXPECT_EQ(s.findNext(0, '\xc4'), -1);
    EXPECT_EQ(s.findNext(0, char16(0x00e4)), 1);
    EXPECT_EQ(s.findNext(0, char16(0x4e2d)), -1);
    EXPECT_EQ(s.findNext(2, 'b', ConstString::kCaseSensitive, 1), -1);
    EXPECT_EQ(s.findPrev(-1, '\xe4'), 3);
    EXPECT_EQ(s.findPrev(-1, '\0'), 4);
    EXPECT_EQ(ConstString("").findPrev(-1, '\0'), -1);
    EXPECT_EQ(s.countOccurrences('\xc4', 0, ConstString::kIgnoreCase), 2);
    EXPECT_EQ(s.countOccurrences('\xe4', 2), 1);

    ConstString w(u"x\u0410y\u0430");
    EXPECT_EQ(w.findNext(0, char16(0x0430), ConstString::kIgnoreCase), 1);
    EXPECT_EQ(w.findNext(0, 'y'), 2);
    EXPECT_EQ(w.findNext(0, '\x81'), -1);
    EXPECT_EQ(w.findPrev(2, char16(0x0430)), -1);
    EXPECT_EQ(w.countOccurrences(char16(0x0410), 0, ConstString::kIgnoreCase), 2);
}

TEST(StringCompare, PositionTests)
{
    ConstString s("a\x80"
                  "5");
    EXPECT_TRUE(s.testChar8(0, 'a'));
    EXPECT_TRUE(s.testChar16(1, 0x20ac));
    EXPECT_FALSE(s.testChar16(1, 0x4e2d));
    EXPECT_TRUE(s.testChar8(3, '\0'));
    EXPECT_FALSE(s.testChar8(3, 'x'));
    EXPECT_TRUE(ConstString(u"\u20ac").testChar8(0, '\x80'));
    EXPECT_TRUE(s.isDigitAt(2));
    EXPECT_FALSE(s.isDigitAt(0));
    EXPECT_FALSE(s.isDigitAt(3));
    EXPECT_TRUE(ConstString(u"\u0663").isDigitAt(0));
}

TEST(StringCompare, ScanIntegers)
{
    int64 v = -1;
    EXPECT_TRUE(ConstString("x=42").scanInt64(v));
    EXPECT_EQ(v, 42);
    v = -1;
    EXPECT_FALSE(ConstString("x=42").scanInt64(v, 0, false));
    EXPECT_EQ(v, -1);
    EXPECT_TRUE(ConstString("x=42").scanInt64(v, 2, false));
    EXPECT_TRUE(ConstString(u"  -17 dB").scanInt64(v));
    EXPECT_EQ(v, -17);
    EXPECT_FALSE(ConstString("12").scanInt64(v, 2));
    EXPECT_FALSE(ConstString("-").scanInt64(v));

    int32 i = 0;
    EXPECT_TRUE(ConstString("4294967297").scanInt32(i));
    EXPECT_EQ(i, 1);
    uint32 u = 0;
    EXPECT_TRUE(ConstString("-1").scanUInt32(u));
    EXPECT_EQ(u, 0xFFFFFFFFu);
    uint64 big = 0;
    EXPECT_TRUE(ConstString("+18446744073709551615").scanUInt64(big));
    EXPECT_EQ(big, 18446744073709551615ull);

    uint8 h = 0;
    EXPECT_TRUE(ConstString("#1A2b").scanHex8(h));
    EXPECT_EQ(h, 0x2b);
    EXPECT_TRUE(ConstString("0x7f").scanHex8(h, 0, false));
    EXPECT_EQ(h, 0x7f);
    EXPECT_TRUE(ConstString("0xg").scanHex8(h, 0, false));
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(ConstString("zz").scanHex8(h));

    EXPECT_TRUE(scanInt64Text8("id 99", v, true));
    EXPECT_EQ(v, 99);
    EXPECT_FALSE(scanInt64Text8("", v, true));
    EXPECT_FALSE(scanUInt64Text8(nullptr, big, true));
    EXPECT_TRUE(scanHexText(u"ff", h, false));
    EXPECT_EQ(h, 0xff);
    EXPECT_TRUE(scanInt64Text(u"n\u00e9 7", v, true));
    EXPECT_EQ(v, 7);
}

TEST(StringCompare, ScanFloatUsesCommaOrPointInAnyLocale)
{
    // A process locale with a decimal comma (where the machine has one) must not change
    // what is read.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    double d = 0;
    EXPECT_TRUE(ConstString("3,75").scanFloat(d));
    EXPECT_DOUBLE_EQ(d, 3.75);
    EXPECT_TRUE(ConstString(u"1.234,5").scanFloat(d));
    EXPECT_DOUBLE_EQ(d, 1.234);
    EXPECT_TRUE(ConstString("gain -6.5").scanFloat(d));
    EXPECT_DOUBLE_EQ(d, -6.5);
    EXPECT_TRUE(ConstString("1,5;2,5").scanFloat(d, 4));
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_FALSE(ConstString("abc").scanFloat(d));

    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(StringCompare, PrefixHelpersReadTheRestAndTheNumberAfterAnExactPrefix)
{
    struct Case {
        const char8* text;
        const char8* prefix;
        bool hasPrefix;
        const char8* rest;
        int32 number;
    };
    const Case cases[] = {
        { "tab12", "tab", true, "12", 12 },
        { "tab", "tab", true, "", -1 },
        { "tabx", "tab", true, "x", -1 },
        { "Tab3", "tab", false, nullptr, -1 },
        { "ta", "tab", false, nullptr, -1 },
        { nullptr, "tab", false, nullptr, -1 },
        { "page7 rest", "page", true, "7 rest", 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        String rest("unchanged");
        EXPECT_EQ(textAfterPrefix(c.text, c.prefix, rest), c.hasPrefix);
        EXPECT_STREQ(rest.narrowText(), c.hasPrefix ? c.rest : "unchanged");
        int32 number = 99;
        EXPECT_EQ(numberAfterPrefix(c.text, c.prefix, number), c.number >= 0);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(numberAfterPrefix(c.text, c.prefix), c.number);
    }
}
