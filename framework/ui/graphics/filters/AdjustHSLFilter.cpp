/*
 * Turns three parameters into a hue angle, a saturation factor and a 256-entry lightness table,
 * then converts each pixel to HSL, applies them and converts back. The table is built once per
 * run, so the costly powers are not taken per pixel.
 */
#include "ui/graphics/filters/AdjustHSLFilter.h"

#include <algorithm>
#include <cmath>

namespace Quillmark::Graphics {

namespace {

// One channel of the HSL to RGB conversion at hue x degrees.
double channel(double x, double m1, double m2)
{
    // fmod keeps the sign, so -120 stays -120 and needs the added turn to become 240. The value
    // rises from m1 to m2 over the first 60 degrees, holds to 180 and falls back by 240.
    x = std::fmod(x, 360.0);
    if (x < 0)
        x += 360;
    if (x < 60)
        return m1 + (m2 - m1) * x / 60;
    if (x < 180)
        return m2;
    if (x < 240)
        return m1 + (m2 - m1) * (240 - x) / 60;
    return m1;
}

} // namespace

void AdjustHSLFilter::declareParameters()
{
    addParameter("hueOffset", 0.5);
    addParameter("saturationShift", 0.5);
    addParameter("luminanceShift", 0.5);
}

IPtr<IBitmap> AdjustHSLFilter::process()
{
    double hue = (doubleParameter("hueOffset") - 0.5) * 360;
    double luminance = (doubleParameter("luminanceShift") - 0.5) * 200;
    double saturation = (doubleParameter("saturationShift") - 0.5) * 200;
    // The default 0.5 gives exactly 0, so untouched parameters skip the pixel pass.
    if (hue == 0 && luminance == 0 && saturation == 0)
        return inputBitmap();
    // adjust reads the table and factor set here, so this must come before mapPixels.
    prepare(luminance, saturation);
    return mapPixels(0, kLockWrite, [this, hue](uint32 argb) { return adjust(argb, hue); });
}

void AdjustHSLFilter::prepare(double luminance, double saturation)
{
    // The factor runs from 0, which gives grey, to 2; a shift of -50 gives 0.5.
    m_satFactor = std::clamp(saturation / 100, -1.0, 1.0) + 1;
    // A luminance shift of less than one percent counts as none: sign 0 makes the exponent 1, and
    // the table becomes the identity.
    double whole = std::trunc(luminance);
    double sign = whole == 0 ? 0 : luminance < 0 ? -1
                                                 : 1;
    double h = std::clamp(sign * luminance / 100, 0.0, 1.0);
    double exponent = (h * 0.5 + 1) * (h * 0.5 + 1);
    for (int32 i = 0; i < 256; ++i) {
        double m = i / 255.0;
        if (sign < 0) {
            double o = (1 - m) * 0.9 + 0.1;
            m_lumTable[i] = m + (o - std::pow(o, 1 / exponent));
        } else {
            // Brightening: at a shift of 100 the exponent is 2.25, and 0.5 rises to about 0.79.
            // Both ends stay fixed.
            m_lumTable[i] = m + ((1 - m) - std::pow(1 - m, exponent));
        }
    }
}

uint32 AdjustHSLFilter::adjust(uint32 argb, double hue) const
{
    if (argb == 0)
        return 0;
    double r = (argb >> 16 & 0xFF) * 0.00392156862745098;
    double g = (argb >> 8 & 0xFF) * 0.00392156862745098;
    double b = (argb & 0xFF) * 0.00392156862745098;
    double max = std::max({ r, g, b });
    double min = std::min({ r, g, b });
    double lightness = (max + min) * 0.5;
    double saturation = 0;
    double h = 0;
    if (max != min) {
        double d = max - min;
        saturation = lightness <= 0.5 ? d / (max + min) : d / (2 - max - min);
        h = r == max ? (g - b) / d : g == max ? (b - r) / d + 2
                                              : (r - g) / d + 4;
        // Sixths of the circle become a fraction of a turn; reds leaning to blue come out negative
        // and wrap, as -0.083 to 0.917.
        h *= 0.16666666667;
        if (h < 0)
            h += 1;
    }
    double hueDegrees = h * 360 + hue;
    double lt = m_lumTable[filterByte(lightness * 255)];
    double s = std::clamp(saturation * m_satFactor, 0.0, 1.0);
    double m2 = lt < 0.5 ? lt * (1 + s) : lt + s - lt * s;
    double m1 = 2 * lt - m2;
    double r1 = lt;
    double g1 = lt;
    double b1 = lt;
    if (s != 0) {
        r1 = channel(hueDegrees + 120, m1, m2);
        g1 = channel(hueDegrees, m1, m2);
        b1 = channel(hueDegrees - 120, m1, m2);
    }
    return (argb & 0xFF000000) | uint32(filterByte(r1 * 255)) << 16 | uint32(filterByte(g1 * 255)) << 8 | filterByte(b1 * 255);
}

} // namespace Quillmark::Graphics
