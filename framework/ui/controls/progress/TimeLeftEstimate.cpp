/*
 * Extrapolates the time left linearly from the time elapsed and the fraction done, then steadies
 * it through roundedEstimate and isNewEstimate before it becomes text. No progress state lives
 * here: the caller passes the same startTick and lastShown on each call.
 */
#include "ui/controls/progress/TimeLeftEstimate.h"

#include "base/core/string/String.h"
#include "base/objects/text/TranslatableText.h"
#include "base/runtime/idle/IIdleClock.h"
#include "ui/application/controller/UController.h"

#include <algorithm>

namespace Quillmark {

namespace {

TranslatableText timeLeftLabelText { u"Estimated Time Remaining:" };
TranslatableText timeLeftHourText { u"hour" };
TranslatableText timeLeftMinutesText { u"minutes" };
TranslatableText timeLeftSecondsText { u"sec" };

// Estimates are cut to this many seconds (about 136 years).
constexpr uint32 kLongestEstimate = 0xFFFFFFFE;
// Above this many seconds an estimate from a tiny fraction is rounded down.
constexpr uint32 kRoundingFloor = 60;

// Early fractions magnify small timing errors, so low digits are dropped: 1238 s becomes 1230
// below 1 % and 1235 below 3 %.
uint32 roundedEstimate(uint32 left, float fraction)
{
    if (left <= kRoundingFloor)
        return left;
    if (fraction < 0.01f)
        return left - left % 10;
    if (fraction < 0.03f)
        return left - left % 5;
    return left;
}

// A larger estimate within max(5, left / 100) seconds of the shown one is not shown.
bool isNewEstimate(uint32 left, uint32 lastShown)
{
    if (left == lastShown)
        return false;
    if (left < lastShown)
        return true;
    // With 990 shown, 1000 is held back (10 is not above 10) but 1001 is shown (11 is).
    return left - lastShown > std::max<uint32>(5, left / 100);
}

} // namespace

int32 currentProgressTicks()
{
    if (UController* controller = UController::instance())
        return controller->ticks();
    return IIdleClock::system().ticks();
}

bool estimateTimeLeft(float fraction, int32& startTick, uint32& lastShown, String& text)
{
    int32 now = currentProgressTicks();
    if (fraction == 0.f) {
        startTick = now;
        return false;
    }
    // The negated test turns away NaN as well as negative fractions.
    if (!(fraction > 0.f))
        return false;
    fraction = std::min(fraction, 1.f);
    // The tick count wraps around in 32 bits.
    auto ticks = static_cast<int32>(static_cast<uint32>(now) - static_cast<uint32>(startTick));
    float elapsed = float(ticks) / 1000.f;
    if (elapsed < 0.5f)
        return false;
    // The 0.5 rounds to the nearest second: 10 s at 0.25 give 40 + 0.5 - 10 = 30.5, cut to 30.
    double estimate = double(elapsed) / double(fraction) + 0.5 - double(elapsed);
    // Clamped first, since casting a double outside the range of uint32 is undefined. The cap is
    // one below a lastShown of -1, so the first estimate counts as smaller and is shown.
    auto left = static_cast<uint32>(std::clamp(estimate, 0.0, double(kLongestEstimate)));
    left = roundedEstimate(left, fraction);
    if (!isNewEstimate(left, lastShown))
        return false;
    lastShown = left;
    // 3725 s split into 1, 2 and 5 and print as "1hour 02minutes"; with hours the seconds are
    // dropped.
    uint32 hours = left / 3600, minutes = left % 3600 / 60, seconds = left % 60;
    if (hours > 0)
        text.printf(u"%s %d%s %02d%s", timeLeftLabelText.get(), int32(hours), timeLeftHourText.get(), int32(minutes),
            timeLeftMinutesText.get());
    else if (minutes > 0)
        text.printf(u"%s %d%s %02d%s", timeLeftLabelText.get(), int32(minutes), timeLeftMinutesText.get(),
            int32(seconds), timeLeftSecondsText.get());
    else
        text.printf(u"%s %d%s", timeLeftLabelText.get(), int32(seconds), timeLeftSecondsText.get());
    return true;
}

} // namespace Quillmark
