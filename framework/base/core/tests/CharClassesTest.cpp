#include "base/core/string/CharClasses.h"
#include "base/core/object/LiteralCache.h"
#include "base/core/string/CodePage.h"
#include "base/core/string/TextHash.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;

TEST(CharClasses, EightBitCaseFollowsTheAnsiCodePage)
{
    EXPECT_EQ(charToLower8('A'), 'a');
    EXPECT_EQ(charToLower8('\xc4'), '\xe4');
    EXPECT_EQ(charToUpper8('z'), 'Z');
    EXPECT_EQ(charToUpper8('\x9a'), '\x8a');
    EXPECT_EQ(charToUpper8('5'), '5');
    EXPECT_TRUE(isCharUpper8('5'));
    EXPECT_TRUE(isCharLower8('5'));
    EXPECT_FALSE(isCharLower8('\xc4'));
    EXPECT_TRUE(isCharUpper8('\xc4'));
    EXPECT_FALSE(isCharUpper8('\xe4'));
    EXPECT_EQ(charToLower16(0x0410), 0x0430);
    EXPECT_TRUE(isCharLower16(u'5'));
    EXPECT_FALSE(isCharUpper16(0x0430));
}

TEST(CharClasses, ClassTables)
{
    struct Case {
        char16 unit;
        bool space16;
        bool whiteSpace16;
        bool alpha16;
        bool digit16;
    };
    const Case cases[] = {
        { 0x0009, false, true, false, false },
        { 0x0020, true, true, false, false },
        { 0x00A0, true, true, false, false },
        { 0x2001, false, true, false, false },
        { 0x2002, true, true, false, false },
        { 0x200B, true, false, false, false },
        { 0x3000, true, true, false, false },
        { u'x', false, false, true, false },
        { 0x00E9, false, false, true, false },
        { u'7', false, false, false, true },
        { 0x0663, false, false, false, true },
        { u'-', false, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.unit));
        EXPECT_EQ(isCharSpace16(c.unit), c.space16);
        EXPECT_EQ(isCharWhiteSpace16(c.unit), c.whiteSpace16);
        EXPECT_EQ(isCharAlpha16(c.unit), c.alpha16);
        EXPECT_EQ(isCharDigit16(c.unit), c.digit16);
        EXPECT_EQ(isCharAlphaNum16(c.unit), c.alpha16 || c.digit16);
    }
    // 8-bit classes are ASCII only.
    EXPECT_TRUE(isCharSpace8('\v'));
    EXPECT_FALSE(isCharSpace8('\xa0'));
    EXPECT_FALSE(isCharAlpha8('\xe9'));
    EXPECT_TRUE(isCharAlphaNum8('0'));
    EXPECT_FALSE(isCharAscii8('\x80'));
    EXPECT_TRUE(isCharAscii16(0x7f));
}

TEST(CharClasses, ConversionIntoCallerBuffers)
{
    char16 wide[8];
    EXPECT_EQ(multiByteToWide(wide, "\xe9t\x80", 8, 0), 4);
    EXPECT_EQ(std::u16string(wide), u"\u00e9t\u20ac");
    EXPECT_EQ(multiByteToWide(wide, "\x81", 8, 0), 0);
    EXPECT_EQ(multiByteToWide(wide, "abc", 3, 0), 0);
    EXPECT_EQ(multiByteToWide(nullptr, "\xc3\xa9", 0, kCodePageUtf8), 2);

    char8 narrow[8];
    EXPECT_EQ(wideToMultiByte(narrow, u"a\u4e2d", 8, 0), 3);
    EXPECT_STREQ(narrow, "a?");
    EXPECT_EQ(wideToMultiByte(narrow, u"\u00e9", 8, kCodePageUtf8), 3);
    EXPECT_STREQ(narrow, "\xc3\xa9");
}

TEST(TextHash, SignedBytesAndUnsignedUnits)
{
    EXPECT_EQ(hashString8("ab", 1000), 306u);
    EXPECT_EQ(hashString16(u"ab", 1000), 306u);
    EXPECT_EQ(hashString8("\xe9", 1000), 273u);
    EXPECT_EQ(hashString16(u"\u00e9", 1000), 233u);
    EXPECT_EQ(hashString8(nullptr, 7), 0u);
    EXPECT_EQ(hashString8("abc", 0), 0u);
}

TEST(LiteralCache, SameAddressSameCopy)
{
    static const char8 first[] = "Output";
    static const char8 second[] = "Output";
    const char16* a = LiteralCache::wide(first);
    EXPECT_EQ(std::u16string(a), u"Output");
    EXPECT_EQ(LiteralCache::wide(first), a);
    EXPECT_NE(LiteralCache::wide(second), a);
    EXPECT_EQ(LiteralCache::wideChar(','), u',');
    EXPECT_EQ(LiteralCache::wideChar('\xe9'), 0xFFE9);
    EXPECT_EQ(wideCopyOfAscii("\x80")[0], 0xFF80);
}

TEST(LiteralCache, ConcurrentWideningGivesOneCopyPerLiteral)
{
    static const char8 literals[4][8] = { "dB", "Solo", "Track", "-oo" };
    std::vector<const char16*> seen(8 * 4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&seen, t] {
            for (int round = 0; round < 200; ++round) {
                for (int i = 0; i < 4; ++i)
                    seen[t * 4 + i] = LiteralCache::wide(literals[i]);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 1; t < 8; ++t) {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(seen[t * 4 + i], seen[i]);
    }
}
