#include "extension/settings/ValueStepping.h"

#include "base/core/string/CharClasses.h"
#include "base/runtime/valueobjects/IValue.h"
#include "extension/settings/SteppingText.h"

#include <algorithm>
#include <limits>

namespace Quillmark {

namespace {

constexpr int32 kSteppingProbes = 16;

bool jumpedOverZero(int32 steps, double before, double after)
{
    return (steps > 0 && before < 0 && after > 0) || (steps < 0 && before > 0 && after < 0);
}

bool crossedCentre(int32 steps, double before, double after)
{
    return steps >= 0 ? before < 0.5 && 0.5 < after : after < 0.5 && 0.5 < before;
}

// Held within the integer view's reach.
int32 clampToInt32(int64 number)
{
    return int32(std::clamp<int64>(number, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

// c + steps * h
int32 steppedInt(int32 c, int32 steps, int64 h)
{
    return clampToInt32(int64(c) + int64(steps) * h);
}

// The fallback for a value whose text does not change: half a 24th of its range per step.
void stepByHalfTwentyFourths(IValue& value, double position, int32 steps)
{
    value.setNormalized(float(position + steps * (1.0 / 24) * 0.5), true);
}

void stepIntCoarsely(IValue& value, int32 steps, int32 range)
{
    const int32 step = range > 24 ? range / 24 : 1;
    value.setValueNotify(steppedInt(value.getValue(), steps, step), true);
}

// After a probe jumped over zero: the first value from half the probe's distance on whose
// text changed and does not lie beyond zero; the probe itself when none does.
int32 intBeforeZero(IValue& value, int32 steps, int32 c, int64 h, int32 probe, const SteppingText& before)
{
    const int32 last = steppedInt(c, steps, h - 1);
    const int32 direction = steps > 0 ? 1 : -1;
    for (int64 candidate = steppedInt(c, steps, h / 2); candidate * direction <= int64(last) * direction;
         candidate += direction) {
        value.setValueNotify(int32(candidate), false);
        const SteppingText text = steppingTextOf(value);
        const double number = leadingNumberOf(text);
        if (steppingTextsDiffer(text, before) && (steps > 0 ? number >= 0 : number <= 0))
            return int32(candidate);
    }
    return probe;
}

void stepIntByDisplay(IValue& value, int32 steps, bool fine, int32 range)
{
    const double position = value.getNormalized();
    const int32 c = value.getValue();
    const SteppingText before = steppingTextOf(value);
    int64 h = 1;
    if (!fine && value.getType() == IValue::kInteger && range / 1024 > 1)
        h = range / 1024;
    for (int32 probes = 0; probes < kSteppingProbes; ++probes, h *= 2) {
        const int32 probe = steppedInt(c, steps, h);
        value.setValueNotify(probe, false);
        const SteppingText after = steppingTextOf(value);
        if (!steppingTextsDiffer(after, before))
            continue;
        int32 result = probe;
        if (jumpedOverZero(steps, leadingNumberOf(before), leadingNumberOf(after)))
            result = intBeforeZero(value, steps, c, h, probe, before);
        value.setValueNotify(result, true);
        return;
    }
    stepByHalfTwentyFourths(value, position, steps);
}

void stepFloatCoarsely(IValue& value, int32 steps, double position, double range)
{
    const double m = value.getFloatValue();
    const double stepped = range > 24 ? m + steps * range / 24 : m + steps;
    value.setFloatValue(float(stepped), false);
    if (crossedCentre(steps, position, value.getNormalized()))
        value.setNormalized(0.5f, true);
    else
        value.setFloatValue(float(stepped), true);
}

// True when the text's first character (0 for none) is a plain character but no letter.
bool startsLikeNumber(const SteppingText& text)
{
    const auto first = uint8(narrowSteppingText(text)[0]);
    return first < 128 && !isCharAlpha8(char8(first));
}

void stepFloatByDisplay(IValue& value, int32 steps, bool fine, double position, double range)
{
    const double m = value.getFloatValue();
    const SteppingText before = steppingTextOf(value);
    const double base = fine ? range / 524288 : range / 1024;
    double o = base > 0 ? base : 1;
    for (int32 probes = 0; probes < kSteppingProbes; ++probes) {
        o *= 2;
        double stepped = m + steps * o;
        value.setFloatValue(float(stepped), false);
        const SteppingText after = steppingTextOf(value);
        if (!steppingTextsDiffer(after, before))
            continue;
        if (crossedCentre(steps, position, value.getNormalized())) {
            value.setNormalized(0.5f, true);
            return;
        }
        if (startsLikeNumber(before) && startsLikeNumber(after)) {
            const double number = leadingNumberOf(after);
            if (jumpedOverZero(steps, leadingNumberOf(before), number) || number == 0) {
                value.setTextNotify(u"0.0", false);
                const double zero = value.getFloatValue();
                if ((steps > 0 && zero > m) || (steps < 0 && zero < m))
                    stepped = zero;
            }
        }
        value.setFloatValue(float(stepped), true);
        return;
    }
    stepByHalfTwentyFourths(value, position, steps);
}

} // namespace

int32 stepValue(IValue* value, int32 steps, bool coarse, bool fine)
{
    if (value->getType() == IValue::kFloat) {
        stepFloatValue(value, steps, coarse, fine);
        return 0;
    }
    const int32 range = clampToInt32(int64(value->getMax()) - value->getMin());
    if (coarse || range < 24)
        stepIntCoarsely(*value, steps, range);
    else
        stepIntByDisplay(*value, steps, fine, range);
    return 0;
}

void stepFloatValue(IValue* value, int32 steps, bool coarse, bool fine)
{
    const double position = value->getNormalized();
    const double range = double(value->getFloatMax()) - value->getFloatMin();
    if (coarse || range < 24)
        stepFloatCoarsely(*value, steps, position, range);
    else
        stepFloatByDisplay(*value, steps, fine, position, range);
}

} // namespace Quillmark
