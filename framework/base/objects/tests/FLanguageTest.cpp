#include "base/objects/text/FLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Quillmark;

TEST(FLanguage, CodesAndIds)
{
    EXPECT_STREQ(FLanguage::languageCode(0), "us");
    EXPECT_STREQ(FLanguage::languageCode(3), "jp");
    EXPECT_STREQ(FLanguage::languageCode(49), "bp");
    EXPECT_EQ(FLanguage::indexOfCode("jp"), 3);
    EXPECT_EQ(FLanguage::indexOfCode("bp"), 49);
    EXPECT_EQ(FLanguage::indexOfCode("US"), 0);
    EXPECT_EQ(FLanguage::indexOfCode("xx"), 0);
    EXPECT_EQ(FLanguage::indexOfCode(nullptr), 0);
    EXPECT_EQ(FLanguage::languageId(1), 0x07);
    // Ids shared by two rows find the first.
    EXPECT_EQ(FLanguage::indexOfLanguageId(0x1A), 24);
    EXPECT_EQ(FLanguage::indexOfLanguageId(0x16), 21);
    EXPECT_EQ(FLanguage::indexOfLanguageId(0x3F), 0);
    EXPECT_TRUE(FLanguage::isDoubleByteLanguage(17));
    EXPECT_FALSE(FLanguage::isDoubleByteLanguage(1));
}

// The only test of its program that chooses a language, and the last to run.
TEST(FLanguage, UserLanguageUntilOneIsChosen)
{
    setenv("LANG", "sr_RS.UTF-8", 1);
    EXPECT_EQ(FLanguage::uiLanguageIndex(), 24);
    setenv("LANG", "pt_BR.UTF-8", 1);
    EXPECT_EQ(FLanguage::uiLanguageIndex(), 21);
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(FLanguage::uiLanguageIndex(), 3);
    setenv("LANG", "ga_IE.UTF-8", 1);
    EXPECT_EQ(FLanguage::uiLanguageIndex(), 0);

    FLanguage::setUILanguageIndex(3);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(FLanguage::uiLanguageIndex(), 3);
}
