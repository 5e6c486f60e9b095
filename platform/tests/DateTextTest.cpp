/*
 * Exercises date formatting and parsing by language id, the choice of the user's language from
 * LANG, and the local clock. The format and parse helpers turn calls with output parameters into
 * values that can be compared, and the round-trip test feeds the result of one into the other. The
 * test that changes LANG runs in a fixture that puts it back, because the environment belongs to
 * the whole process.
 */
#include "platform/locale/DateText.h"
#include "platform/locale/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace platform;

namespace {

constexpr std::uint16_t kEnglish = 0x09;
constexpr std::uint16_t kGerman = 0x07;
constexpr std::uint16_t kJapanese = 0x11;

// Builds the string from the returned length, which leaves out the terminator. A refused call
// returns 0 and so gives an empty string.
std::u16string format(std::uint16_t language, DateStyle style, int year, int month, int day)
{
    char16_t buffer[100];
    std::size_t length = formatDate(language, style, year, month, day, buffer, 100);
    return std::u16string(buffer, length);
}

struct Parsed {
    bool ok = false;
    int year = 0, month = 0, day = 0;
};

Parsed parse(std::uint16_t language, const char16_t* text)
{
    Parsed result;
    result.ok = parseDate(language, text, result.year, result.month, result.day);
    return result;
}

class LangVariable : public testing::Test {
protected:
    void SetUp() override
    {
        const char* lang = std::getenv("LANG");
        // An unset LANG is not the same as an empty one, so its presence is kept apart from its
        // text.
        m_hadLang = lang != nullptr;
        // Copied, because a later setenv may invalidate the pointer that getenv returned.
        if (lang)
            m_lang = lang;
    }
    void TearDown() override
    {
        if (m_hadLang)
            setenv("LANG", m_lang.c_str(), 1);
        else
            unsetenv("LANG");
    }

private:
    bool m_hadLang = false;
    std::string m_lang;
};

} // namespace

TEST(DateText, FormatsInTheLanguageOfTheId)
{
    // 2 January tells the orders apart: month first in English, day first in German.
    EXPECT_EQ(format(kEnglish, DateStyle::Short, 2000, 1, 2), u"1/2/2000");
    EXPECT_EQ(format(kEnglish, DateStyle::Long, 2000, 1, 2), u"Sunday, January 2, 2000");
    EXPECT_EQ(format(kGerman, DateStyle::Short, 2000, 1, 2), u"2.1.2000");
    EXPECT_EQ(format(kGerman, DateStyle::Long, 2000, 1, 2), u"Sonntag, 2. Januar 2000");
}

TEST(DateText, GregorianRulesBefore1582)
{
    // 1 March 1500 is a Thursday in the proleptic Gregorian calendar (a Julian calendar
    // would make it a Sunday, 10 days later).
    EXPECT_EQ(format(kEnglish, DateStyle::Long, 1500, 3, 1), u"Thursday, March 1, 1500");
}

TEST(DateText, RefusesUnknownLanguagesAndSmallBuffers)
{
    char16_t buffer[100];
    EXPECT_EQ(formatDate(0x3F, DateStyle::Short, 2000, 1, 2, buffer, 100), 0u);
    // "1/2/2000" needs 9 units with its terminator.
    EXPECT_EQ(formatDate(kEnglish, DateStyle::Short, 2000, 1, 2, buffer, 8), 0u);
    // Nine units are just enough, and the result counts the 8 characters without the terminator.
    EXPECT_EQ(formatDate(kEnglish, DateStyle::Short, 2000, 1, 2, buffer, 9), 8u);
    int year, month, day;
    EXPECT_FALSE(parseDate(0x3F, u"1/2/2000", year, month, day));
}

TEST(DateText, ReadsBackWhatItWritesInEveryStyle)
{
    // The date used below has day 29, which cannot be a month, so a mix-up of day and month
    // between writing and reading cannot pass.
    const std::uint16_t languages[] = { kEnglish, kGerman, 0x0C, kJapanese, 0x1E, 0x01, 0x19 };
    for (std::uint16_t language : languages) {
        for (DateStyle style : { DateStyle::Short, DateStyle::Long }) {
            std::u16string text = format(language, style, 1987, 11, 29);
            ASSERT_FALSE(text.empty()) << language;
            Parsed parsed = parse(language, text.c_str());
            EXPECT_TRUE(parsed.ok) << language;
            EXPECT_EQ(parsed.year, 1987) << language;
            EXPECT_EQ(parsed.month, 11) << language;
            EXPECT_EQ(parsed.day, 29) << language;
        }
    }
}

TEST(DateText, ReadsTheCommonFormsOfALanguage)
{
    struct Case {
        const char16_t* text;
        bool ok;
        int year, month, day;
    };
    // Spaces around a date are accepted but a trailing letter is not. A two-digit 99 means 1999,
    // and 2/30/2000 has the right form but names no real day.
    const Case cases[] = {
        { u"1/2/2000", true, 2000, 1, 2 },
        { u"  1/2/2000 ", true, 2000, 1, 2 },
        { u"Jan 2, 2000", true, 2000, 1, 2 },
        { u"January 2, 2000", true, 2000, 1, 2 },
        { u"2000-01-02", true, 2000, 1, 2 },
        { u"3/5/99", true, 1999, 3, 5 },
        { u"2/30/2000", false, 0, 0, 0 },
        { u"1/2/2000x", false, 0, 0, 0 },
        { u"", false, 0, 0, 0 },
        { u"tomorrow", false, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(kEnglish, c.text);
        EXPECT_EQ(parsed.ok, c.ok);
        // The zeros in the refused rows are only fillers, so they are not compared.
        if (!c.ok)
            continue;
        EXPECT_EQ(parsed.year, c.year);
        EXPECT_EQ(parsed.month, c.month);
        EXPECT_EQ(parsed.day, c.day);
    }
}

TEST_F(LangVariable, UserLanguageComesFromLang)
{
    struct Case {
        const char* lang;
        std::uint16_t id;
    };
    // A territory, an encoding after the dot or a modifier after the @ may follow the language. C,
    // POSIX and an empty value mean English, while ga_IE gives 0 and does not fall back to
    // English.
    const Case cases[] = {
        { "de_DE.UTF-8", kGerman },
        { "ja_JP", kJapanese },
        { "sr_RS@latin", 0x1A },
        { "pt_BR.UTF-8", 0x16 },
        { "C", kEnglish },
        { "POSIX", kEnglish },
        { "", kEnglish },
        { "ga_IE.UTF-8", 0 },
    };
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(userUILanguageId(), c.id) << c.lang;
    }
    unsetenv("LANG");
    EXPECT_EQ(userUILanguageId(), kEnglish);
}

TEST(LocalTime, TodayIsADate)
{
    int year = 0, month = 0, day = 0;
    // Stops here on failure, since the ranges below would then be checked against the initial
    // zeros.
    ASSERT_TRUE(localDate(currentClock(), year, month, day));
    EXPECT_GE(year, 2024);
    EXPECT_GE(month, 1);
    EXPECT_LE(month, 12);
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 31);
}
