#include "extension/settings/KIV_SegmentedTime.h"
#include "extension/settings/KnobStepping.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

using namespace Quillmark;

namespace {

// A value held as one number, shown and parsed by functions of the test; its integer view
// is the rounded number. Counts the sets made with and without notification.
class ShownValue : public IValue {
public:
    using Display = std::function<std::string(double)>;
    using Parse = std::function<double(const std::string&)>;

    ShownValue(double current, Display display, Parse parse)
        : m_current(current)
        , m_display(std::move(display))
        , m_parse(std::move(parse))
    {
    }

    double current() const { return m_current; }
    std::string text() const { return m_display(m_current); }
    int quietSets() const { return m_quietSets; }
    int notifiedSets() const { return m_notifiedSets; }

    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    void getText(char16 text[kTextSize]) override
    {
        int32 length = kTextSize;
        getTextBuffer(text, &length);
    }
    void setText(const char16* text) override { setTextNotify(text, true); }
    int32 getValue() override { return int32(std::lround(m_current)); }
    void applyValue(int32 value) override { setValueNotify(value, true); }
    int32 getMin() override { return 0; }
    int32 getMax() override { return kMaximum; }
    void setPlugTarget(IPlugTargetHost*, int32) override { }
    int32 getType() override { return kFloat; }
    int32 getTag() override { return 0; }
    void setNotify(bool) override { }
    void setEnabled(bool) override { }
    bool isEnabled() override { return true; }
    void edit(bool) override { }
    bool isEditing() override { return false; }
    void getTextBuffer(char16* buffer, int32* length) override
    {
        const std::string shown = text();
        int32 i = 0;
        for (; i + 1 < *length && i < int32(shown.size()); ++i)
            buffer[i] = char16(shown[i]);
        buffer[i] = 0;
    }
    void setTextNotify(const char16* text, bool notify) override
    {
        std::string narrow;
        for (; *text; ++text)
            narrow += char(*text);
        set(m_parse(narrow), notify);
    }
    void setValueNotify(int32 value, bool notify) override { set(value, notify); }
    void setMin(int32) override { }
    void setMax(int32) override { }
    float getFloatValue() override { return float(m_current); }
    void setFloatValue(float value, bool notify) override { set(value, notify); }
    float getFloatMin() override { return 0; }
    float getFloatMax() override { return kMaximum; }
    void setFloatMin(float) override { }
    void setFloatMax(float) override { }
    // The number is the position itself for the fraction stepper.
    float getNormalized() override { return float(m_current); }
    void setNormalized(float position, bool notify) override { set(position, notify); }
    CmObject* getTarget() override { return nullptr; }
    bool resetToDefault() override { return false; }
    void setFloatDefault(float) override { }
    bool getFloatDefault(float*) override { return false; }
    bool getFlag(int32) override { return false; }
    void setFlag(int32, bool) override { }

private:
    static constexpr int32 kMaximum = 100000;

    void set(double value, bool notify)
    {
        m_current = value;
        ++(notify ? m_notifiedSets : m_quietSets);
    }

    double m_current;
    Display m_display;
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
    EXPECT_NEAR(value.current(), c.expected, 1e-5) << value.text();
    EXPECT_EQ(value.notifiedSets(), 1);
}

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
        EXPECT_EQ(value.quietSets() + value.notifiedSets(), 0);
    }
}

TEST(KnobSteppingTest, LevelSkipsMinusInfinityWithoutNotification)
{
    ShownValue value(0, levelWithMinusInfinity, parsedNumber);
    stepLevelValue(&value, 1, true);
    EXPECT_EQ(value.quietSets(), 3);
    EXPECT_EQ(value.current(), 4);
}

TEST(SegmentedTime, RefusesCountsAndIndicesOutsideTheSegments)
{
    OPtr<KIV::KIV_SegmentedTime> time = adoptRef(new KIV::KIV_SegmentedTime);
    EXPECT_EQ(time->getTimeFormat(), -1);
    EXPECT_EQ(time->setSegmentCount(7), kInvalidArgument);
    EXPECT_EQ(time->setSegmentCount(-1), kInvalidArgument);
    EXPECT_EQ(time->getSegmentCount(), 0);
    ASSERT_EQ(time->setSegmentCount(3), kResultOk);
    int64 segment = 99;
    EXPECT_EQ(time->getSegment(3, &segment), kInvalidArgument);
    EXPECT_EQ(time->setSegment(-1, 5), kInvalidArgument);
    EXPECT_EQ(segment, 99);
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
    auto* segmented = static_cast<ISegmentedTime*>(face);
    EXPECT_EQ(segmented->setTimeFormat(4), kResultOk);
    EXPECT_EQ(segmented->setFlag(1), kResultOk);
    EXPECT_EQ(time->getTimeFormat(), 4);
    EXPECT_EQ(time->getFlag(), 1);
    segmented->release();
}

} // namespace
