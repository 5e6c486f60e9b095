/*
 * Reads both factors once, then passes each pixel through one lambda on the walk that mapPixels()
 * provides.
 */
#include "ui/graphics/filters/DesaturateFilter.h"

#include <algorithm>

namespace Quillmark::Graphics {

namespace {

// x truncated and limited to a byte; factors above 1 would otherwise wrap.
uint32 clampedByte(double x)
{
    // The negated test also sends a NaN product to 0.
    if (!(x > 0))
        return 0;
    return uint32(std::min(x, 255.0));
}

} // namespace

void DesaturateFilter::declareParameters()
{
    addParameter("grayFactor", 1.0);
    addParameter("alphaFactor", 1.0);
}

IPtr<IBitmap> DesaturateFilter::process()
{
    double grayFactor = doubleParameter("grayFactor") / 3;
    double alphaFactor = doubleParameter("alphaFactor");
    return mapPixels(0, kLockWrite, [grayFactor, alphaFactor](uint32 argb) {
        uint32 sum = (argb >> 16 & 0xFF) + (argb >> 8 & 0xFF) + (argb & 0xFF);
        // With factor 1, channels 200, 150 and 101 sum to 451 and give 150.33, stored as 150.
        uint32 gray = clampedByte(sum * grayFactor);
        uint32 alpha = clampedByte((argb >> 24) * alphaFactor);
        return alpha << 24 | gray << 16 | gray << 8 | gray;
    });
}

} // namespace Quillmark::Graphics
