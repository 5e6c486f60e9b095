// The SCP text: lines, tokens and numbers, the per-channel forms and the conversions
// between the units' numbers and the values.
#include "headamp/scp/PRAM_VoaSCPClient.h"
#include "headamp/scp/ScpLine.h"
#include "headamp/scp/ScpParams.h"

#include <gtest/gtest.h>

#include <optional>

using namespace PRAM;

namespace {

// A taken line is cut from the front of the buffer together with its LF, which is not handed out.
// An incomplete line leaves the buffer as it was, so the caller can append more bytes and try
// again.
TEST(ScpLineTest, LinesEndAtTheirLfAndAreCapped)
{
    std::string buffer = "OK devstatus error nothing\r\nNOTIFY set";
    std::string line;
    ASSERT_EQ(takeScpLine(buffer, line), ScpLineResult::Taken);
    EXPECT_EQ(line, "OK devstatus error nothing\r") << "a CR stays in the line";
    EXPECT_EQ(takeScpLine(buffer, line), ScpLineResult::Incomplete);
    EXPECT_EQ(buffer, "NOTIFY set") << "bytes after the last LF wait";

    // The limit holds with or without an LF: one character over is refused even before the line
    // has ended, so a peer that sends no LF cannot grow the buffer forever. The LF itself is not
    // counted, so exactly kScpLineLimit characters still pass.
    std::string endless(kScpLineLimit + 1, 'x');
    EXPECT_EQ(takeScpLine(endless, line), ScpLineResult::TooLong);
    std::string longLine = std::string(kScpLineLimit + 1, 'x') + "\n";
    EXPECT_EQ(takeScpLine(longLine, line), ScpLineResult::TooLong);
    std::string longest = std::string(kScpLineLimit, 'x') + "\n";
    EXPECT_EQ(takeScpLine(longest, line), ScpLineResult::Taken);
}

TEST(ScpLineTest, TokensAreWordsOrQuotedText)
{
    struct Case {
        const char* text;
        ScpTokenResult result;
        const char* token;
        const char* rest;
    };
    // A plain word leaves the blank after it in place, while a quoted text also takes the blank
    // behind its closing quote. Blanks alone are used up, but an unterminated quote leaves the
    // whole text for the caller.
    const Case cases[] = {
        { "  OK devinfo", ScpTokenResult::Taken, "OK", " devinfo" },
        { "\"Stage Left\" 8", ScpTokenResult::Taken, "Stage Left", "8" },
        { "\"x\"", ScpTokenResult::Taken, "x", "" },
        { "nothing\r", ScpTokenResult::Taken, "nothing\r", "" },
        { "   ", ScpTokenResult::None, "", "" },
        { "\"open ended", ScpTokenResult::Unterminated, "", "\"open ended" },
    };
    for (const Case& c : cases) {
        std::string_view rest = c.text;
        std::string_view token;
        EXPECT_EQ(takeScpToken(rest, token), c.result) << c.text;
        // The token is compared only when one was taken; the rest is checked in every case, as it
        // tells how far the call moved.
        if (c.result == ScpTokenResult::Taken) {
            EXPECT_EQ(token, c.token) << c.text;
        }
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}

TEST(ScpLineTest, NumbersTakeASignAndDigits)
{
    struct Case {
        const char* token;
        std::optional<Quillmark::int32> number;
    };
    // Reading stops at the first character that is no digit, so "12dB" gives 12, but at least one
    // digit is needed. Values outside int32 give nothing instead of wrapping. The smallest is
    // written as -2147483647 - 1 because 2147483648 does not fit an int before the minus applies.
    const Case cases[] = { { "42", 42 }, { "-6", -6 }, { "+3", 3 }, { "5\r", 5 }, { "12dB", 12 }, { "-", std::nullopt },
        { "normal", std::nullopt }, { "2147483647", 2147483647 }, { "2147483648", std::nullopt },
        { "-2147483648", -2147483647 - 1 } };
    for (const Case& c : cases)
        EXPECT_EQ(scpNumberOf(c.token), c.number) << c.token;
}

TEST(ScpLineTest, ConversionsFollowEachKindsRange)
{
    struct Case {
        ScpConversion conversion;
        Quillmark::int32 number;
        std::optional<Quillmark::int32> value;
    };
    // Frequencies become a position in a list, and 315 and 325 share position 8; a number between
    // them is refused, not rounded. OffsetGain adds 6, so -6 to 66 becomes 0 to 72.
    const Case received[] = {
        { ScpConversion::Switch, 1, 1 },
        { ScpConversion::Switch, 2, std::nullopt },
        { ScpConversion::Frequency, 800, 24 },
        { ScpConversion::Frequency, 315, 8 },
        { ScpConversion::Frequency, 325, 8 },
        { ScpConversion::Frequency, 317, std::nullopt },
        { ScpConversion::OffsetGain, -6, 0 },
        { ScpConversion::OffsetGain, 66, 72 },
        { ScpConversion::OffsetGain, 67, std::nullopt },
        { ScpConversion::OffsetGain, -7, std::nullopt },
        { ScpConversion::PlainGain, 60, 60 },
        { ScpConversion::PlainGain, 61, std::nullopt },
    };
    for (const Case& c : received)
        EXPECT_EQ(scpValueFromUnit(c.conversion, c.number), c.value) << c.number;
    // The way back is not always the exact inverse: position 8 is sent as 315, even if 325 was
    // received.
    const Case sent[] = {
        { ScpConversion::Switch, 5, kScpInvalidNumber },
        { ScpConversion::Frequency, 8, 315 },
        { ScpConversion::Frequency, 60, kScpInvalidNumber },
        { ScpConversion::OffsetGain, 0, -6 },
        { ScpConversion::OffsetGain, 73, kScpInvalidNumber },
        { ScpConversion::PlainGain, 0, 0 },
        { ScpConversion::PlainGain, 61, kScpInvalidNumber },
    };
    // The optional is read without a test, so each row of this table must hold a number; refusal
    // is written as kScpInvalidNumber.
    for (const Case& c : sent)
        EXPECT_EQ(scpUnitFromValue(c.conversion, c.number), *c.value) << c.number;
}

// The forms are tried channel by channel, "get" before "set", and the channel's digits
// must be followed by the second index: channel 1 does not take channel 10's line.
TEST(ScpLineTest, ChannelFormsMatchTheirOwnChannel)
{
    const auto kinds = PRAM_VoaSCPClient::kinds();
    std::string_view text = "set IO:Current/InCh/HAGain 10 0 24";
    // 16 is the unit's channel count and true admits "get" forms as well. A match cuts the form
    // from the front of the text, leaving the value.
    const std::optional<ScpChannelMatch> match = takeScpChannelForm(text, kinds, 16, true);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->channel, 10);
    EXPECT_TRUE(match->set);
    EXPECT_EQ(kinds[match->kindIndex].role, ScpRole::HeadAmpGain);
    EXPECT_EQ(text, " 24");

    // Channels count from 0, so ten inputs end at channel 9.
    std::string_view beyond = "get IO:Current/InCh/HAGain 10 0 24";
    EXPECT_FALSE(takeScpChannelForm(beyond, kinds, 10, true)) << "channel 10 of a ten-input unit";
    std::string_view getForm = "get IO:Current/InCh/48VOn 0 0 1";
    EXPECT_FALSE(takeScpChannelForm(getForm, kinds, 1, false)) << "notifications carry set forms only";
    // The form is compared literally: a leading zero, a second index of 1, a longer name, a sign
    // or a doubled blank each prevent a match, and the text then stays untouched.
    for (const char* other : { "set IO:Current/InCh/HAGain 03 0 1", "set IO:Current/InCh/HAGain 3 1 1",
             "set IO:Current/InCh/HAGainX 3 0 1", "set IO:Current/InCh/HAGain +3 0 1", "set  IO:Current/InCh/HAGain 3 0" }) {
        std::string_view line = other;
        EXPECT_FALSE(takeScpChannelForm(line, kinds, 16, true)) << other;
        EXPECT_EQ(line, other);
    }
    // The form ends with the second index 0, so "2 05" matches up to that 0 and leaves "5".
    std::string_view glued = "get IO:Current/InCh/HPFFreq 2 05";
    const std::optional<ScpChannelMatch> prefix = takeScpChannelForm(glued, kinds, 16, true);
    ASSERT_TRUE(prefix) << "a form is a prefix of the line";
    EXPECT_EQ(prefix->channel, 2);
    EXPECT_EQ(glued, "5");
}

} // namespace
