#include "extension/settings/ValueStepping.h"
#include "extension/settings/tests/NumberValueDouble.h"

#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// A value that shows its number through a display function, keeps it within its range and
// records the sets made: quiet ones are probes, notified ones settle.
class SteppedValue final : public NumberValueDouble {
public:
    using NumberValueDouble::NumberValueDouble;

    int probes() const { return m_probes; }
    int settles() const { return m_settles; }
    bool textWasSet() const { return m_textWasSet; }

    // Only the text "0.0" is needed here.
    void setTextNotify(const char16* text, bool notify) override
    {
        ASSERT_EQ(std::u16string(text), u"0.0");
        m_textWasSet = true;
        store(0.0, notify);
    }

private:
    void store(double value, bool notify) override
    {
        NumberValueDouble::store(std::fmin(std::fmax(value, minimum()), maximum()), notify);
        ++(notify ? m_settles : m_probes);
    }

    int m_probes = 0;
    int m_settles = 0;
    bool m_textWasSet = false;
};

std::string printed(const char* format, double number)
{
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// A fader level: raw units of a tenth of a dB around 500, shown in whole dB.
std::string wholeDecibels(double raw) { return std::to_string(std::lround((raw - 500) / 10)) + " dB"; }

std::string rawNumber(double raw) { return printed("%.0f", raw); }

// Shows -1.5 below 500, 0.0 from 500 to 503 and 2.0 above: a step from below jumps zero.
std::string coarseAroundZero(double raw)
{
    if (raw < 500)
        return "-1.5";
    return raw < 504 ? "0.0" : "2.0";
}

std::string unchangingText(double) { return "same"; }

// Shows "-inf" below 500 and " +2" above: no number to jump over zero from.
std::string wordBelowNumber(double raw) { return raw < 500 ? "-inf" : " +2"; }

struct IntegerStepCase {
    const char* name;
    int32 type;
    double maximum;
    double start;
    SteppedValue::Display display;
    int32 steps;
    bool coarse;
    bool fine;
    double expected;
};

class IntegerStepping : public ::testing::TestWithParam<IntegerStepCase> { };

TEST_P(IntegerStepping, EndsAtTheExpectedValueWithOneSettlingSet)
{
    const IntegerStepCase& c = GetParam();
    SteppedValue value(c.type, 0, c.maximum, c.start, c.display);
    EXPECT_EQ(stepValue(&value, c.steps, c.coarse, c.fine), 0);
    EXPECT_NEAR(value.current(), c.expected, 1e-3) << value.text();
    EXPECT_EQ(value.settles(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntegerStepping,
    ::testing::Values(IntegerStepCase { "SmallRangeIgnoresFlags", IValue::kInteger, 10, 5, rawNumber, 1, false, false, 6 },
        IntegerStepCase { "SmallRangeCoarseAndFine", IValue::kInteger, 10, 5, rawNumber, -1, true, true, 4 },
        IntegerStepCase { "RangeOf24MovesByOne", IValue::kInteger, 24, 5, rawNumber, 2, true, false, 7 },
        IntegerStepCase { "CoarseMovesBy24ths", IValue::kInteger, 120, 10, rawNumber, 1, true, false, 15 },
        IntegerStepCase { "CoarseMovesBy24thsDown", IValue::kInteger, 120, 60, rawNumber, -2, true, false, 50 },
        IntegerStepCase { "LargeIntegerRangeStartsAt1024th", IValue::kInteger, 4096, 100, rawNumber, 1, false, false, 104 },
        IntegerStepCase { "FineStartsAtOne", IValue::kInteger, 4096, 100, rawNumber, 1, false, true, 101 },
        IntegerStepCase { "OtherKindsStartAtOne", IValue::kOnOff, 4096, 100, rawNumber, 1, false, false, 101 },
        IntegerStepCase { "OneVisibleDecibelUp", IValue::kInteger, 1000, 500, wholeDecibels, 1, false, false, 508 },
        IntegerStepCase { "OneVisibleDecibelDown", IValue::kInteger, 1000, 500, wholeDecibels, -1, false, false, 492 },
        IntegerStepCase { "StopsAtZeroGoingUp", IValue::kInteger, 1000, 490, coarseAroundZero, 1, false, false, 500 },
        IntegerStepCase { "WordIsNoNumber", IValue::kInteger, 1000, 490, wordBelowNumber, 1, false, false, 506 },
        IntegerStepCase { "StopsAtZeroGoingDown", IValue::kInteger, 1000, 520, coarseAroundZero, -1, false, false, 503 },
        IntegerStepCase { "UnchangingTextMovesBy48th", IValue::kInteger, 960, 480, unchangingText, 2, false, false, 520 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IntegerStepping, ProbesAtMost16TimesBeforeFallingBack)
{
    SteppedValue value(IValue::kInteger, 0, 960, 480, unchangingText);
    stepValue(&value, 1, false, false);
    EXPECT_EQ(value.probes(), 16);
}

TEST(IntegerStepping, KeepsExtremeStepsWithinTheIntegerRange)
{
    SteppedValue value(IValue::kInteger, 0, 1000, 500, unchangingText);
    stepValue(&value, std::numeric_limits<int32>::max(), false, false);
    EXPECT_EQ(value.current(), 1000);
}

// A level in dB from -100 to +20, "Off" at the bottom, shown in whole dB.
std::string levelInWholeDecibels(double level) { return level <= -100 ? "Off" : printed("%.0f", level); }

struct FloatStepCase {
    const char* name;
    double minimum;
    double maximum;
    double start;
    SteppedValue::Display display;
    int32 steps;
    bool coarse;
    double expected;
    bool textSet;
};

class FloatStepping : public ::testing::TestWithParam<FloatStepCase> { };

TEST_P(FloatStepping, EndsAtTheExpectedValue)
{
    const FloatStepCase& c = GetParam();
    SteppedValue value(IValue::kFloat, c.minimum, c.maximum, c.start, c.display);
    EXPECT_EQ(stepValue(&value, c.steps, c.coarse, false), 0);
    EXPECT_NEAR(value.current(), c.expected, 1e-5) << value.text();
    EXPECT_EQ(value.textWasSet(), c.textSet);
    EXPECT_EQ(value.settles(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatStepping,
    ::testing::Values(FloatStepCase { "CoarseMovesBy24ths", 0, 48, 10, levelInWholeDecibels, 3, true, 16, false },
        FloatStepCase { "SmallRangeMovesByOne", 0, 10, 5, levelInWholeDecibels, -1, false, 4, false },
        FloatStepCase { "CoarseStopsAtTheCentre", -60, 60, -1.2, levelInWholeDecibels, 1, true, 0, false },
        FloatStepCase { "CoarseStopsAtTheCentreDown", -90, 30, -28, levelInWholeDecibels, -1, true, -30, false },
        FloatStepCase { "ProbeFromOffIsTaken", -100, 20, -100, levelInWholeDecibels, 1, false, -99.765625, false },
        FloatStepCase { "ProbeReachingZeroSnapsToZero", -90, 30, -1, levelInWholeDecibels, 1, false, 0, true },
        FloatStepCase { "UnchangingTextMovesBy48th", -90, 30, -30, unchangingText, 1, false, -27.5, false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
