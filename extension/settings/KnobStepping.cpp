/*
 * Turns knob detents into new parameter values. Each stepper works out a target from the value's
 * normalized position or from the number in its display text, using the helpers of the unnamed
 * namespace, and writes it back with notification. Two of them also write the value silently on
 * the way: the fraction stepper to find the zero point, the level stepper to leave the "-oo"
 * settings.
 */
#include "extension/settings/KnobStepping.h"

#include "base/runtime/valueobjects/IValue.h"
#include "extension/settings/SteppingText.h"
#include "platform/system/Assert.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Quillmark {

namespace {

constexpr int32 kFractionCoarseSteps = 24;
constexpr int32 kFractionFineSteps = 240;
// Positions that agree to this many places show the same.
constexpr double kVisiblePositionScale = 100000;

constexpr int32 kAngleCoarseStep = 6;
constexpr int32 kAngleMaximum = 360;

constexpr double kLevelFineStep = 0.1;

// Has to stay a multiple of kFrequencyCoarseStride: the coarse search visits indices 0, 4, 8 and
// so on, and 124 = 31 * 4 lets it reach the closing 0 entry.
constexpr int32 kFrequencyCount = 124;
constexpr int32 kFrequencyCoarseStride = 4;
constexpr double kKilo = 1000;

// Descending; the entry past the last frequency (0) ends the search for values below 20 Hz.
constexpr std::array<double, kFrequencyCount + 1> kFrequencies { 20000, 19000, 18000, 17000, 16000,
    15100, 14300, 13500, 12700, 12000, 11300, 10700, 10000, 9510, 8980, 8480, 8000, 7550, 7130, 6730,
    6400, 5990, 5660, 5340, 5000, 4760, 4490, 4240, 4000, 3780, 3560, 3360, 3200, 3000, 2830, 2670,
    2500, 2380, 2240, 2120, 2000, 1890, 1780, 1680, 1600, 1500, 1410, 1330, 1300, 1190, 1120, 1060,
    1000, 943.9, 890.9, 840.9, 800, 749.2, 707.1, 667.4, 630, 594.6, 561.2, 529.7, 500, 471.9, 445.4,
    420.4, 400, 374.6, 353.6, 333.7, 315, 297.3, 280.6, 264.9, 250, 236, 222.7, 210.2, 200, 187.3,
    176.8, 166.9, 158, 148.7, 140.3, 132.4, 125, 118, 111.4, 105.1, 100, 93.6, 88.4, 83.4, 79, 74.3,
    70.2, 66.2, 63, 59, 55.7, 52.6, 50, 46.8, 44.2, 41.7, 39, 37.2, 35.1, 33.1, 31, 29.5, 29, 27.8, 27,
    26.3, 24.8, 24, 23, 22.1, 20.9, 20, 0 };

// The next multiple of the step (its sign the direction) beyond v: above trunc(v) going up,
// below v going down. Integer division truncates toward zero.
int64 snappedToStep(double v, int64 step)
{
    QM_ASSERT(step != 0, "a snapping step is not 0");
    const auto whole = int64(std::trunc(v));
    if (step > 0)
        return whole / step * step + step;
    // Going down, v is rounded up to the grid and then lowered by one step. A whole v gives up 1
    // first so that a grid value is not rounded past itself: with step -6, 12 gives 17 / -6 * -6 =
    // 12 and then 6, while 12.5 gives 18 and then 12.
    const int64 magnitude = -step;
    if (double(whole) == v)
        return (magnitude + whole - 1) / step * step + step;
    return (magnitude + whole) / step * step + step;
}

// The step that applies from a threshold on: at it going up, only beyond it going down.
bool fromThreshold(double v, double threshold, int32 steps)
{
    return (steps > 0 && v >= threshold) || (steps < 0 && v > threshold);
}

float fractionTarget(float c, float z, float d, float u, int32 steps)
{
    // Going up, the distance to z is taken one step longer, so that truncation ends on the grid
    // line beneath c. With z 0.5, d 0.1 and c 0.33, up gives 0.27, hence 0.3 and then 0.4; down
    // gives 0.17, hence 0.4 and then 0.3.
    if (c < z) {
        const float below = steps > 0 ? z - c + d : z - c;
        return z - std::trunc(below / d) * d + float(steps) * d;
    }
    // Mirrored above the zero point: here the longer distance belongs to turning down.
    if (c > z) {
        const float above = steps < 0 ? c - z + u : c - z;
        return z + std::trunc(above / u) * u + float(steps) * u;
    }
    return steps < 0 ? z + float(steps) * d : z + float(steps) * u;
}

bool showsTheSame(float m, float c)
{
    return std::trunc(double(m) * kVisiblePositionScale) == std::trunc(double(c) * kVisiblePositionScale);
}

int64 smallRangeCoarseStep(double t, int32 steps)
{
    // The higher threshold is tested first, since a value beyond 30 is beyond 10 too. At exactly
    // 30 one detent up leads to 35, one down to 28.
    if (fromThreshold(t, 30, steps))
        return 5 * int64(steps);
    if (fromThreshold(t, 10, steps))
        return 2 * int64(steps);
    return steps;
}

float smallRangeFineStep(double v, int32 steps)
{
    // The size is picked once, from the starting value, and holds for the whole call: 11.9 with
    // two detents up becomes 12.1.
    if (fromThreshold(v, 35, steps))
        return 0.5f * float(steps);
    if (fromThreshold(v, 12, steps))
        return 0.2f * float(steps);
    return 0.1f * float(steps);
}

int64 largeRangeCoarseStep(double t, int32 steps)
{
    if (fromThreshold(t, 200, steps))
        return 50 * int64(steps);
    if (fromThreshold(t, 100, steps))
        return 20 * int64(steps);
    if (fromThreshold(t, 50, steps))
        return 10 * int64(steps);
    return 5 * int64(steps);
}

// Moves an integer value up from its "-oo" settings to the first that shows a number.
SteppingText skipMinusInfinity(IValue& value)
{
    SteppingText text = steppingTextOf(value);
    const int32 maximum = value.getMax();
    // The 64-bit counter can pass a maximum at the top of int32 without overflow. If even the
    // maximum shows "-oo", the value stays there.
    for (int64 step = int64(value.getValue()) + 1; steppingTextContains(text, u"-oo") && step <= maximum; ++step) {
        value.setValueNotify(int32(step), false);
        text = steppingTextOf(value);
    }
    return text;
}

// The frequency the text shows, in Hz.
double frequencyOf(SteppingText text)
{
    const std::u16string_view shown(text.data());
    const auto kilo = shown.find(u'k');
    if (kilo == std::u16string_view::npos)
        return leadingNumberOf(text);
    // Ending the text at the "k" leaves the bare number: "1.2k" is read as 1.2 and gives 1200.
    text[kilo] = 0;
    return leadingNumberOf(text) * kKilo;
}

// The first index on the stride's grid whose entry is at most v, or -1.
int32 frequencyPosition(double v, int32 stride)
{
    for (int32 i = 0; i <= kFrequencyCount; i += stride) {
        if (kFrequencies[size_t(i)] <= v)
            return i;
    }
    return -1;
}

double steppedFrequency(double v, int32 steps, bool coarse)
{
    const int32 stride = coarse ? kFrequencyCoarseStride : 1;
    int32 i = frequencyPosition(v, stride);
    if (i < 0)
        return kFrequencies.front();
    // Between two grid entries the first step down lands on the lower one.
    if (steps < 0 && i > 0 && v > kFrequencies[size_t(i)] && kFrequencies[size_t(i - stride)] > v)
        i -= stride;
    // Indices grow as frequencies fall, so steps are subtracted. Coarse from 900 finds index 56
    // (800): up gives 52, which is 1000; down first goes back to 52 and then lands on 56. The
    // clamp keeps the closing 0 from becoming a result.
    const int64 h = std::clamp<int64>(int64(i) - int64(stride) * steps, 0, kFrequencyCount - 1);
    return kFrequencies[size_t(h)];
}

} // namespace

void stepValueFraction(IValue* value, int32 steps, bool coarse)
{
    QM_ASSERT(value, "a value to step");
    if (steps == 0)
        return;
    // Has to be read before the next line, which overwrites the value to find its zero point.
    const float c = value->getNormalized();
    value->setTextNotify(u"0", false);
    const float z = value->getNormalized();
    // Each side has its own step size: with z at 0.25 a coarse step is 0.25 / 24 below and 0.75 /
    // 24 = 0.03125 above.
    const float d = coarse ? z / float(kFractionCoarseSteps) : float(double(z) / kFractionFineSteps);
    const float u = coarse ? (1 - z) / float(kFractionCoarseSteps) : float((1 - double(z)) / kFractionFineSteps);
    float m = fractionTarget(c, z, d, u, steps);
    // A c already on the grid can come back unchanged, as 0.3 does turning up with z 0.5 and d
    // 0.1; the extra step makes the detent count.
    if (m != z && showsTheSame(m, c))
        m += float(steps) * (c < z ? d : u);
    if ((m < z && c > z) || (m > z && c < z))
        m = z;
    value->setNormalized(m, true);
}

void stepAngleValue(IValue* value, int32 steps, bool coarse)
{
    QM_ASSERT(value, "a value to step");
    if (steps == 0)
        return;
    const double v = std::trunc(leadingNumberOf(steppingTextOf(*value)));
    int64 angle = coarse ? snappedToStep(v, int64(kAngleCoarseStep) * steps) : int64(v) + steps;
    // The surplus is dropped when wrapping: 359 with five fine steps up gives 0, not 4.
    if (angle < 0)
        angle = kAngleMaximum;
    else if (angle > kAngleMaximum)
        angle = 0;
    setSteppedNumberText(*value, double(angle), true);
}

void stepValueSmallRange(IValue* value, int32 steps, bool coarse)
{
    QM_ASSERT(value, "a value to step");
    if (steps == 0)
        return;
    const double v = leadingNumberOf(steppingTextOf(*value));
    const double result = coarse ? double(snappedToStep(v, smallRangeCoarseStep(std::trunc(v), steps)))
                                 : v + double(smallRangeFineStep(v, steps));
    setSteppedNumberText(*value, result, true);
}

void stepValueLargeRange(IValue* value, int32 steps, bool coarse)
{
    QM_ASSERT(value, "a value to step");
    if (steps == 0)
        return;
    const double v = leadingNumberOf(steppingTextOf(*value));
    const double result = coarse ? double(snappedToStep(v, largeRangeCoarseStep(std::trunc(v), steps))) : v + steps;
    setSteppedNumberText(*value, result, true);
}

void stepLevelValue(IValue* value, int32 steps, bool coarse)
{
    QM_ASSERT(value, "a value to step");
    if (steps == 0)
        return;
    const double v = leadingNumberOf(skipMinusInfinity(*value));
    // Truncation is toward zero: -3.4 goes to -2 on a detent up and to -4 on one down.
    const double result = coarse ? std::trunc(steps + v) : v + steps * kLevelFineStep;
    setSteppedNumberText(*value, result, true);
}

void stepFrequencyValue(IValue* value, int32 steps, bool coarse)
{
    QM_ASSERT(value, "a value to step");
    if (steps == 0)
        return;
    setSteppedNumberText(*value, steppedFrequency(frequencyOf(steppingTextOf(*value)), steps, coarse), true);
}

} // namespace Quillmark
