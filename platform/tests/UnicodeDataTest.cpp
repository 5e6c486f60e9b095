/*
 * Checks single UTF-16 units against character classes and one-to-one case mappings, then the
 * joining of base letters with the combining marks that follow them.
 */
#include "platform/locale/UnicodeData.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

TEST(UnicodeData, Classes)
{
    EXPECT_TRUE(isLetterUnit(u'a'));
    EXPECT_TRUE(isLetterUnit(0x00E9));
    EXPECT_TRUE(isLetterUnit(0x4E2D));
    EXPECT_FALSE(isLetterUnit(u'1'));
    EXPECT_FALSE(isLetterUnit(0x00D7));
    EXPECT_TRUE(isDecimalDigitUnit(u'7'));
    EXPECT_TRUE(isDecimalDigitUnit(0x0663));
    EXPECT_FALSE(isDecimalDigitUnit(0x00B2));
    EXPECT_TRUE(isSpaceUnit(u'\t'));
    EXPECT_TRUE(isSpaceUnit(0x3000));
    EXPECT_FALSE(isSpaceUnit(0x200B));
}

TEST(UnicodeData, SimpleCaseMapping)
{
    EXPECT_EQ(lowerUnit(u'A'), u'a');
    EXPECT_EQ(lowerUnit(0x00C4), 0x00E4);
    EXPECT_EQ(lowerUnit(0x0130), u'i');
    EXPECT_EQ(lowerUnit(0x0178), 0x00FF);
    EXPECT_EQ(upperUnit(0x00FF), 0x0178);
    // Sharp s stays as it is because its full uppercase, SS, would not fit in one unit.
    EXPECT_EQ(upperUnit(0x00DF), 0x00DF);
    EXPECT_EQ(upperUnit(0x03C9), 0x03A9);
    EXPECT_EQ(upperUnit(u'1'), u'1');
}

TEST(UnicodeData, PrecomposesAdjacentPairs)
{
    std::u16string text = u"e\u0301a\u0308\u0304x";
    char16_t out[8] = {};
    // A null output with capacity 0 only counts: e+acute, a+diaeresis+macron and x turn six units
    // into three, so a caller can size its buffer first.
    ASSERT_EQ(precompose(text.data(), text.size(), nullptr, 0), 3u);
    ASSERT_EQ(precompose(text.data(), text.size(), out, 8), 3u);
    EXPECT_EQ(std::u16string(out, 3), u"\u00e9\u01dfx");
    std::u16string composed = u"\u00e9t\u00e9";
    EXPECT_EQ(precompose(composed.data(), composed.size(), nullptr, 0), composed.size());
}
