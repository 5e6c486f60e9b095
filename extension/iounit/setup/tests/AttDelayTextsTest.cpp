/*
 * Checks the conversions between the page's texts and its numbers: formatting, the choice lists,
 * and the reading of typed or stored texts. Typed texts give an optional, empty when the text is
 * no number, while the level functions return a number for whatever they are given. Attenuations
 * go in steps of 0.1, and typed delays are held at half their value.
 */
#include "extension/iounit/setup/AttDelayTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Quillmark;
using RUX_HardwareSetup::AttDelayTexts;

namespace {

std::string narrow(const String& text)
{
    // The cast keeps the low byte of a unit, which is enough for the ASCII texts compared here.
    std::string out;
    for (int32 index = 0; index < text.length(); ++index)
        out.push_back(char(text.getChar16(uint32(index))));
    return out;
}

} // namespace

// One decimal is a minimum and not a rounding: 12 becomes "12.0", while 0.125 keeps its three.
TEST(AttDelayTexts, NumberTextsKeepOneDecimalAtLeast)
{
    const struct {
        double value;
        const char* text;
    } cases[] { { -3.5, "-3.5" }, { 0, "0.0" }, { 1.25, "1.25" }, { 12, "12.0" }, { -12.1, "-12.1" }, { 0.125, "0.125" } };
    for (const auto& test : cases)
        EXPECT_EQ(narrow(AttDelayTexts::numberText(test.value)), test.text) << test.value;
}

TEST(AttDelayTexts, TheChoiceListsRunOverTheWholeRanges)
{
    const auto& attenuations = AttDelayTexts::attenuationChoices();
    // "-oo" comes first, then 241 steps of 0.1 from -12.0 to 12.0. So 0.0 stands at 1 + 120 = 121.
    ASSERT_EQ(attenuations.size(), 242u);
    EXPECT_EQ(narrow(attenuations[0]), "-oo");
    EXPECT_EQ(narrow(attenuations[1]), "-12.0");
    EXPECT_EQ(narrow(attenuations[2]), "-11.9");
    EXPECT_EQ(narrow(attenuations[121]), "0.0");
    EXPECT_EQ(narrow(attenuations[241]), "12.0");
    const auto& delays = AttDelayTexts::delayChoices();
    // Steps of 0.02 from 0 to 30 give 1501 entries, and a delay stands at its value divided by
    // 0.02: 1.0 at 50.
    ASSERT_EQ(delays.size(), 1501u);
    EXPECT_EQ(narrow(delays[0]), "0.0");
    EXPECT_EQ(narrow(delays[1]), "0.02");
    EXPECT_EQ(narrow(delays[5]), "0.1");
    EXPECT_EQ(narrow(delays[6]), "0.12");
    EXPECT_EQ(narrow(delays[50]), "1.0");
    EXPECT_EQ(narrow(delays[1500]), "30.0");
}

// A typed attenuation is clamped, "-oo" stands for the floor, and a text that is no number
// changes nothing; the row shows the floor as "-oo".
TEST(AttDelayTexts, TypedAttenuationsAreClampedAndShown)
{
    // The floor -12.1 lies one step below the lowest number of the list. "3.14" is rounded to 3.1,
    // and "-0.04" to a zero shown without a minus sign.
    const struct {
        const char* typed;
        std::optional<double> held;
        const char* shown;
    } cases[] {
        { "-12.3", -12.1, "-oo" },
        { "-12.1", -12.1, "-oo" },
        { "13", 12.0, "12.0" },
        { "-oo", -12.1, "-oo" },
        { "3.14", 3.1, "3.1" },
        { "-0.04", 0.0, "0.0" },
        { "loud", std::nullopt, nullptr },
        { "", std::nullopt, nullptr },
    };
    for (const auto& test : cases) {
        const std::optional<double> held = AttDelayTexts::attenuationOfText(String(test.typed));
        // Both sides must agree before either is dereferenced below.
        ASSERT_EQ(held.has_value(), test.held.has_value()) << test.typed;
        if (!held)
            continue;
        EXPECT_NEAR(*held, *test.held, 1e-9) << test.typed;
        EXPECT_EQ(narrow(AttDelayTexts::attenuationShown(*held)), test.shown) << test.typed;
    }
    // Unlike attenuationOfText this has no way to refuse: it reads the number in front of "dB" and
    // takes an empty text as 0.
    EXPECT_DOUBLE_EQ(AttDelayTexts::attenuationLevel(String("-oo")), -12.1);
    EXPECT_DOUBLE_EQ(AttDelayTexts::attenuationLevel(String("20")), 12.0);
    EXPECT_DOUBLE_EQ(AttDelayTexts::attenuationLevel(String("-3.5dB")), -3.5);
    EXPECT_DOUBLE_EQ(AttDelayTexts::attenuationLevel(String("")), 0.0);
}

// A typed delay in ms is held halved on an even hundredth of a millisecond, and shown
// doubled.
TEST(AttDelayTexts, TypedDelaysAreHeldHalvedOnEvenHundredths)
{
    // Half of 1.23 is 0.615, held as 0.62 and shown as 1.24. 45 is first limited to 30 and so held
    // as 15.
    const struct {
        const char* typed;
        std::optional<double> held;
        const char* shown;
    } cases[] {
        { "1.23", 0.62, "1.24" },
        { "1.22", 0.61, "1.22" },
        { "0", 0.0, "0.00" },
        { "30", 15.0, "30.00" },
        { "45", 15.0, "30.00" },
        { "-2", 0.0, "0.00" },
        { "soon", std::nullopt, nullptr },
    };
    for (const auto& test : cases) {
        const std::optional<double> held = AttDelayTexts::heldDelayOfText(String(test.typed));
        ASSERT_EQ(held.has_value(), test.held.has_value()) << test.typed;
        if (!held)
            continue;
        EXPECT_NEAR(*held, *test.held, 1e-6) << test.typed;
        // Shown delays have two decimals, so 0 reads "0.00" here but "0.0" in the choice list.
        EXPECT_EQ(narrow(AttDelayTexts::delayShown(*held)), test.shown) << test.typed;
    }
    EXPECT_DOUBLE_EQ(AttDelayTexts::delayLevel(String("31.5")), 31.5) << "a shown delay is not clamped";
}
