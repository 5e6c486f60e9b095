/*
 * Checks the language table, whose rows are reached by index, code, id or name, and the choice of
 * the user interface language. Lookups that find nothing answer 0, which is also the valid index
 * of the first row.
 */
#include "base/objects/text/FLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Quillmark;

TEST(FLanguage, CodesAndIds)
{
    EXPECT_STREQ(FLanguage::languageCode(0), "us");
    EXPECT_STREQ(FLanguage::languageCode(3), "jp");
    EXPECT_STREQ(FLanguage::languageCode(49), "bp");
    EXPECT_EQ(FLanguage::indexOfCode("jp"), 3);
    EXPECT_EQ(FLanguage::indexOfCode("bp"), 49);
    // Codes are found in any letter case, unlike the names in the next test.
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

TEST(FLanguage, NamesLeadBytesAndMeasurement)
{
    EXPECT_EQ(std::u16string(FLanguage::languageName(49)), u"Brazilian Portuguese");
    EXPECT_EQ(FLanguage::indexOfName(u"Serbian"), 25);
    EXPECT_EQ(FLanguage::indexOfName(u"serbian"), 0);
    EXPECT_EQ(FLanguage::indexOfName(nullptr), 0);
    // The round trip also shows that no two rows share a code, since a lookup would then stop at
    // the first of them.
    for (int32 index = 0; index < FLanguage::kLanguageCount; ++index)
        EXPECT_EQ(FLanguage::indexOfCode(FLanguage::languageCode(index)), index);

    struct Case {
        int32 language;
        uint8 byte;
        bool lead;
    };
    // The rows sit on both sides of each limit: language 3 has two ranges, 0x81 to 0x9F and 0xE0
    // to 0xFC, language 9 runs from 0x81 to 0xFC, and language 17 ends at 0xBF.
    const Case cases[] = { { 3, 0x80, false }, { 3, 0x81, true }, { 3, 0x9F, true },
        { 3, 0xA0, false }, { 3, 0xDF, false }, { 3, 0xE0, true }, { 3, 0xFC, true },
        { 3, 0xFD, false }, { 9, 0x81, true }, { 9, 0xC0, true }, { 9, 0xFC, true },
        { 9, 0xFD, false }, { 17, 0x81, true }, { 17, 0xBF, true }, { 17, 0xC0, false },
        { 0, 0x81, false }, { 1, 0xE0, false } };
    for (const Case& c : cases)
        EXPECT_EQ(FLanguage::isLeadByte(c.language, c.byte), c.lead) << c.language << " " << int(c.byte);

    // The answer depends on the machine, so only its range and its stability are checked.
    int32 system = FLanguage::systemLanguageIndex();
    EXPECT_TRUE(system >= 0 && system < FLanguage::kLanguageCount);
    EXPECT_EQ(FLanguage::systemLanguageIndex(), system);
    int32 measurement = FLanguage::measurementSystem();
    EXPECT_TRUE(measurement >= -1 && measurement <= 1);
}

// The only test of its program that chooses a language, and the last to run.
TEST(FLanguage, UserLanguageUntilOneIsChosen)
{
    setenv("LANG", "sr_RS.UTF-8", 1);
    EXPECT_EQ(FLanguage::uiLanguageIndex(), 24);
    setenv("LANG", "pt_BR.UTF-8", 1);
    // The Brazilian locale gives row 21, the first with the Portuguese id, and not row 49,
    // Brazilian Portuguese.
    EXPECT_EQ(FLanguage::uiLanguageIndex(), 21);
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(FLanguage::uiLanguageIndex(), 3);
    setenv("LANG", "ga_IE.UTF-8", 1);
    EXPECT_EQ(FLanguage::uiLanguageIndex(), 0);

    // From here on the chosen index wins, and a change of LANG has no effect.
    FLanguage::setUILanguageIndex(3);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(FLanguage::uiLanguageIndex(), 3);
}
