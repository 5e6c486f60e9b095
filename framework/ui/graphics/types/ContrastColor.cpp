/*
 * Derives a contrasting colour by converting to hue, saturation and lightness, mirroring the
 * lightness and handing the result to UColor::setHSL. The alpha is carried over by the copy.
 */
#include "ui/graphics/types/ContrastColor.h"

#include "ui/graphics/types/UColor.h"

#include <algorithm>

namespace Quillmark {

namespace {

struct Hsl {
    double hue;
    double saturation;
    double lightness;
};

// Hue, saturation and lightness from 0 to 1.
Hsl toHsl(uint32 argb)
{
    double r = ((argb >> 16) & 0xFF) / 255.0, g = ((argb >> 8) & 0xFF) / 255.0, b = (argb & 0xFF) / 255.0;
    double high = std::max({ r, g, b }), low = std::min({ r, g, b });
    double lightness = (high + low) / 2;
    // Greys leave here, since span would be 0 and is a divisor below.
    if (high == low)
        return { 0, 0, lightness };
    double span = high - low;
    double saturation = lightness > 0.5 ? span / (2 - high - low) : span / (high + low);
    double hue = high == r ? (g - b) / span + (g < b ? 6 : 0) : high == g ? (b - r) / span + 2
                                                                          : (r - g) / span + 4;
    return { hue / 6, saturation, lightness };
}

} // namespace

UColor getContrastColor(const UColor& color)
{
    Hsl hsl = toHsl(color.getArgb());
    int32 hue = std::clamp(static_cast<int32>(hsl.hue * 255), 0, 255);
    int32 l = static_cast<int32>(hsl.lightness * 255);
    // l lies in 0..255, so the divisor 256 - l is at least 1. For RGB (0, 0, 128), l is 64: the
    // lightness becomes 192 and the saturation 64 * 255 / 192 = 85.
    int32 lightness = std::clamp(256 - l, 5, 250);
    int32 saturation = std::clamp(l * static_cast<int32>(hsl.saturation * 255) / (256 - l), 5, 250);
    UColor contrast(color);
    contrast.setHSL(hue, saturation, lightness);
    return contrast;
}

} // namespace Quillmark
