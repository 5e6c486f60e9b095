/*
 * Tests the functions that turn knob steps into a new value, and the container for segmented
 * times. Each stepper works on a ShownValue, whose display and parse functions imitate one kind of
 * host parameter, and every set ends in its store method, where it is counted as quiet or
 * notified. The table of cases checks the final number and that listeners are told once, and
 * separate tests cover zero steps and the quiet sets. The segmented time is tested for its bounds
 * and through its interface.
 */
#include "extension/settings/KIV_SegmentedTime.h"
#include "extension/settings/KnobStepping.h"
#include "extension/settings/tests/NumberValueDouble.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

using namespace Quillmark;

namespace {

// A value held as one number, shown and parsed by functions of the test, whose normalised
// view is the number itself (the fraction stepper's position). Counts the sets made with and
// without notification.
class ShownValue final : public NumberValueDouble {
public:
    using Parse = std::function<double(const std::string&)>;

    ShownValue(double current, Display display, Parse parse)
        : NumberValueDouble(kFloat, 0, kMaximum, current, std::move(display))
        , m_parse(std::move(parse))
    {
    }

    int quietSets() const { return m_quietSets; }
    int notifiedSets() const { return m_notifiedSets; }

    void setTextNotify(const char16* text, bool notify) override
    {
        std::string narrow;
        // Narrowing each character is enough for the digits, signs and ASCII letters used here.
        for (; *text; ++text)
            narrow += char(*text);
        store(m_parse(narrow), notify);
    }
    // The base class would divide by the range and turn 0.5 into 0.000005. The fraction cases need
    // the position unscaled.
    float getNormalized() override { return float(current()); }
    void setNormalized(float position, bool notify) override { store(position, notify); }

private:
    static constexpr int32 kMaximum = 100000;

    void store(double value, bool notify) override
    {
        NumberValueDouble::store(value, notify);
        // Counts a set even if the number stays the same, so a value held at its limit still shows
        // one notified set.
        ++(notify ? m_notifiedSets : m_quietSets);
    }

    Parse m_parse;
    int m_quietSets = 0;
    int m_notifiedSets = 0;
};

std::string printed(const char* format, double number)
{
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// Reads the leading number and ignores what follows, so "12 deg" gives 12 but "1.06 k" gives 1.06.
// A text without a number, such as "-oo", throws.
double parsedNumber(const std::string& text) { return std::stod(text); }

std::string plainNumber(double number) { return printed("%g", number); }

// Whole degrees with a sign after them.
std::string degrees(double number) { return printed("%.0f deg", number); }

// The host's frequency display: kHz with two places from 1000 Hz on.
std::string frequency(double hertz) { return hertz >= 1000 ? printed("%.2f k", hertz / 1000) : printed("%g", hertz); }

// Integer steps below 3 show "-oo"; from there the number itself.
std::string levelWithMinusInfinity(double number) { return number < 3 ? "-oo" : printed("%.1f", number); }

// A position whose zero point (the text "0") lies at 0.75.
double zeroAtThreeQuarters(const std::string& text) { return text == "0" ? 0.75 : std::stod(text); }

using Stepper = void (*)(IValue*, int32, bool);

struct KnobStepCase {
    const char* name;
    Stepper stepper;
    double start;
    ShownValue::Display display;
    ShownValue::Parse parse;
    // The sign gives the direction, and a case may ask for several steps in one call.
    int32 steps;
    bool coarse;
    double expected;
};

class KnobStepping : public ::testing::TestWithParam<KnobStepCase> { };

TEST_P(KnobStepping, EndsAtTheExpectedValueWithOneNotifiedSet)
{
    const KnobStepCase& c = GetParam();
    ShownValue value(c.start, c.display, c.parse);
    c.stepper(&value, c.steps, c.coarse);
    // The tolerance absorbs the rounding of values that pass through float, and is still far below
    // the smallest step tested, 0.25 / 240 or about 0.001.
    EXPECT_NEAR(value.current(), c.expected, 1e-5) << value.text();
    // One notification is due however many steps are asked for. Sets made on the way must be
    // quiet.
    EXPECT_EQ(value.notifiedSets(), 1);
}

// Fractions step from the zero point: below 0.75 a coarse step is 0.75 / 24 = 0.03125, so 0.5 goes
// to 0.53125, and no case crosses zero in one call. Angles snap to multiples of six and wrap
// between 0 and 360. Step sizes can depend on direction at a boundary: 200 goes up by 50 but down
// by 20. Frequencies move along a table from 20 to 20000, so 1010 goes down to the entry 1000, and
// a start of 5 ends at 20 even when stepping down.
INSTANTIATE_TEST_SUITE_P(Cases, KnobStepping,
    ::testing::Values(
        KnobStepCase { "FractionSnapsThenSteps", stepValueFraction, 0.5, plainNumber, zeroAtThreeQuarters, 1, true, 0.53125 },
        KnobStepCase { "FractionStopsAtZero", stepValueFraction, 0.7, plainNumber, zeroAtThreeQuarters, 3, true, 0.75 },
        KnobStepCase { "FractionStopsAtZeroFromAbove", stepValueFraction, 0.8, plainNumber, zeroAtThreeQuarters, -6, true, 0.75 },
        KnobStepCase { "FractionFineAbove", stepValueFraction, 0.75, plainNumber, zeroAtThreeQuarters, 2, false, 0.75 + 2 * 0.25 / 240 },
        KnobStepCase { "AngleCoarseDownFromZeroWraps", stepAngleValue, 0, degrees, parsedNumber, -1, true, 360 },
        KnobStepCase { "AngleFineUpFrom360Wraps", stepAngleValue, 360, degrees, parsedNumber, 1, false, 0 },
        KnobStepCase { "AngleCoarseSnapsToSix", stepAngleValue, 7, degrees, parsedNumber, 1, true, 12 },
        KnobStepCase { "SmallRangeCoarseByTwo", stepValueSmallRange, 12.5, plainNumber, parsedNumber, 1, true, 14 },
        KnobStepCase { "SmallRangeCoarseDownAtThirty", stepValueSmallRange, 30, plainNumber, parsedNumber, -1, true, 28 },
        KnobStepCase { "SmallRangeFineByHalf", stepValueSmallRange, 35, plainNumber, parsedNumber, 1, false, 35.5 },
        KnobStepCase { "SmallRangeFineByTenth", stepValueSmallRange, 3, plainNumber, parsedNumber, -2, false, 2.8 },
        KnobStepCase { "LargeRangeCoarseUp", stepValueLargeRange, 200, plainNumber, parsedNumber, 1, true, 250 },
        KnobStepCase { "LargeRangeCoarseDown", stepValueLargeRange, 200, plainNumber, parsedNumber, -1, true, 180 },
        KnobStepCase { "LargeRangeFine", stepValueLargeRange, 57, plainNumber, parsedNumber, -3, false, 54 },
        KnobStepCase { "LevelFineFromMinusInfinity", stepLevelValue, 0, levelWithMinusInfinity, parsedNumber, 1, false, 3.1 },
        KnobStepCase { "LevelCoarse", stepLevelValue, 7.5, levelWithMinusInfinity, parsedNumber, -1, true, 6 },
        KnobStepCase { "FrequencyFineFromKilohertz", stepFrequencyValue, 1000, frequency, parsedNumber, 1, false, 1060 },
        KnobStepCase { "FrequencyCoarse", stepFrequencyValue, 1000, frequency, parsedNumber, 1, true, 1300 },
        KnobStepCase { "FrequencyDownBetweenEntries", stepFrequencyValue, 1010, frequency, parsedNumber, -1, false, 1000 },
        KnobStepCase { "FrequencyTopHolds", stepFrequencyValue, 20000, frequency, parsedNumber, 3, true, 20000 },
        KnobStepCase { "FrequencyBottomHolds", stepFrequencyValue, 20, frequency, parsedNumber, -1, false, 20 },
        KnobStepCase { "FrequencyBelowTheTable", stepFrequencyValue, 5, frequency, parsedNumber, -1, true, 20 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KnobSteppingTest, NoStepsChangeNothing)
{
    for (Stepper stepper : { stepValueFraction, stepAngleValue, stepValueSmallRange, stepValueLargeRange,
             stepLevelValue, stepFrequencyValue }) {
        ShownValue value(0.5, plainNumber, parsedNumber);
        stepper(&value, 0, true);
        // Both counters must stay at zero, since even a quiet set of the same number would be a
        // change made for no movement.
        EXPECT_EQ(value.quietSets() + value.notifiedSets(), 0);
    }
}

TEST(KnobSteppingTest, LevelSkipsMinusInfinityWithoutNotification)
{
    ShownValue value(0, levelWithMinusInfinity, parsedNumber);
    stepLevelValue(&value, 1, true);
    // Numbers below 3 show "-oo", so three quiet sets lead from 0 to 3, the first number with a
    // readable text. The coarse step then ends at 4.
    EXPECT_EQ(value.quietSets(), 3);
    EXPECT_EQ(value.current(), 4);
}

TEST(SegmentedTime, RefusesCountsAndIndicesOutsideTheSegments)
{
    OPtr<KIV::KIV_SegmentedTime> time = adoptRef(new KIV::KIV_SegmentedTime);
    EXPECT_EQ(time->getTimeFormat(), -1);
    // Refused counts must leave the old one in place, which is checked here at 0 and again at the
    // end with 3.
    EXPECT_EQ(time->setSegmentCount(7), kInvalidArgument);
    EXPECT_EQ(time->setSegmentCount(-1), kInvalidArgument);
    EXPECT_EQ(time->getSegmentCount(), 0);
    ASSERT_EQ(time->setSegmentCount(3), kResultOk);
    int64 segment = 99;
    // With three segments the last index is 2, so 3 is the first one refused. The 99 shows that a
    // refused read does not touch the output.
    EXPECT_EQ(time->getSegment(3, &segment), kInvalidArgument);
    EXPECT_EQ(time->setSegment(-1, 5), kInvalidArgument);
    EXPECT_EQ(segment, 99);
    // The number needs more than 32 bits, so a segment cut to an int32 on the way would come back
    // changed.
    EXPECT_EQ(time->setSegment(2, 1234567890123), kResultOk);
    EXPECT_EQ(time->getSegment(2, &segment), kResultOk);
    EXPECT_EQ(segment, 1234567890123);
    EXPECT_EQ(time->setSegmentCount(7), kInvalidArgument);
    EXPECT_EQ(time->getSegmentCount(), 3);
}

TEST(SegmentedTime, AnswersItsInterfaceAndKeepsFormatAndFlag)
{
    OPtr<KIV::KIV_SegmentedTime> time = adoptRef(new KIV::KIV_SegmentedTime);
    void* face = nullptr;
    ASSERT_EQ(time->queryInterface(ISegmentedTime::iid, &face), kResultOk);
    // The void pointer has to be cast to the very interface that was asked for, as another base
    // could lie at another address.
    auto* segmented = static_cast<ISegmentedTime*>(face);
    EXPECT_EQ(segmented->setTimeFormat(4), kResultOk);
    EXPECT_EQ(segmented->setFlag(1), kResultOk);
    // Written through the interface and read through the object, which shows that both reach the
    // same state.
    EXPECT_EQ(time->getTimeFormat(), 4);
    EXPECT_EQ(time->getFlag(), 1);
    // The query's reference is held by a raw pointer and must be released by hand. The object
    // lives on through time until the test ends.
    segmented->release();
}

} // namespace
