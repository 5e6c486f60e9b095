/*
 * Turns cap slider events into a finger position or a flick. While a finger is down, each event
 * pushes a position onto a newest-first history; an event without a peak pad measures the speed
 * over that history, then empties it.
 */
#include "extension/device/controls/CapSliderMotion.h"

#include "extension/device/decode/KIV_DecodeCapSlider.h"

#include <algorithm>
#include <cmath>

using namespace Quillmark;

bool CapSliderMotion::update(const KIV_DecodeCapSlider* event)
{
    gesture = kNone;
    flickVelocity = 0.0;
    if (!event)
        return false;
    const int32 a = event->firstReading();
    const int32 b = event->secondReading();
    const int32 peakPad = a > b ? event->firstPad() : event->secondPad();
    if (peakPad != -1) {
        lastPeakPad = peakPad;
        std::copy_backward(timeStamps.begin(), timeStamps.end() - 1, timeStamps.end());
        std::copy_backward(positions.begin(), positions.end() - 1, positions.end());
        timeStamps[0] = event->timeStamp();
        // The second pad's share of both readings is the fraction: first pad 3 with readings 30
        // and 10 gives 3.25.
        positions[0] = event->firstPad() + double(b) / double(a + b);
        gesture = kFingerPosition;
        return true;
    }
    const double velocity = liftVelocity();
    if (velocity != 0.0 && std::fabs(velocity) >= kMinimumFlickVelocity) {
        flickVelocity = velocity;
        gesture = kFlick;
    }
    // Leaves gesture and flickVelocity as they are, so the result outlives the history.
    resetHistory();
    return true;
}

double CapSliderMotion::liftVelocity() const
{
    if (positions[0] == -1.0)
        return 0.0;
    double velocity = 0.0;
    for (int index = 1; index < kHistory && positions[size_t(index)] != -1.0; ++index) {
        const int32 difference = timeStamps[0] - timeStamps[size_t(index)];
        if (difference == 0)
            continue;
        // Each older entry replaces the result: with differences of 40 and 120 the one at 120
        // counts, and 2.4 pads over it give 0.02.
        velocity = (positions[0] - positions[size_t(index)]) / difference;
        if (difference > kFlickWindow)
            break;
    }
    return velocity;
}

void CapSliderMotion::resetHistory()
{
    timeStamps.fill(-1);
    positions.fill(-1.0);
    lastPeakPad = -1;
    controlMark = -1;
    controlCount = 0;
    controlFlag = 0;
}
