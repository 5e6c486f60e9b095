/*
 * Scales a level to a count of lit LEDs, truncating to whole steps and clamping to the ring.
 */
#include "extension/device/controls/LevelRing.h"

#include <algorithm>

using namespace Quillmark;

namespace {

// One LED per fourteenth of the range after the first.
constexpr double kLevelRingSteps = 14.0;

} // namespace

LevelRing levelRing(int32 v, int32 maximum, uint8 brightness)
{
    LevelRing ring {};
    if (v == 0)
        return ring;
    // With maximum 127 a step is 9: levels 1 to 9 light one LED, 10 lights two. A maximum of 1
    // would divide by zero.
    const int32 lit = maximum <= 1 ? v : static_cast<int32>((v - 1) / ((maximum - 1) / kLevelRingSteps)) + 1;
    std::fill_n(ring.begin(), std::clamp(lit, 0, kLevelRingLeds), brightness);
    if (v == maximum)
        ring[kLevelRingLeds - 1] = brightness;
    return ring;
}
