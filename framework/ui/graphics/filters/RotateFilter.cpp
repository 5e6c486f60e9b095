/*
 * Turns a bitmap by walking the output and computing for each pixel the input position it comes
 * from, so the result has no holes. process() turns the angle into a cosine and sine, picks the
 * output size, with extendedSize() when "extend" is set, and then copies the pixel at that
 * position or lets blend() mix four neighbours. Output pixels whose position lies outside the
 * input keep the transparency of the new bitmap.
 */
#include "ui/graphics/filters/RotateFilter.h"

#include "ui/graphics/filters/Vector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quillmark::Graphics {

namespace {

// The size of a W x H bitmap turned by the rotation (cos, sin), on whole pixels.
Point extendedSize(Point size, double cosine, double sine)
{
    const Point corners[4] = { { 0, 0 }, { size.x, 0 }, { 0, size.y }, { size.x, size.y } };
    double minX = INFINITY, minY = INFINITY;
    Point mapped[4];
    for (int32 i = 0; i < 4; ++i) {
        mapped[i] = { cosine * corners[i].x + sine * corners[i].y, -sine * corners[i].x + cosine * corners[i].y };
        minX = std::min(minX, mapped[i].x);
        minY = std::min(minY, mapped[i].y);
    }
    // At 45 degrees a 100 x 100 bitmap has x from -70.71 to 70.71, so the width is floor(70.71 +
    // 70) = 140; y runs from 0 to 141.42, so the height is 141.
    double offX = std::ceil(minX), offY = std::ceil(minY);
    double maxX = -INFINITY, maxY = -INFINITY;
    for (const Point& point : mapped) {
        maxX = std::max(maxX, point.x - offX);
        maxY = std::max(maxY, point.y - offY);
    }
    return { std::floor(maxX), std::floor(maxY) };
}

// The input pixel at (x, y), or null outside the input.
const uint8* sourcePixel(const BitmapPixelAccess& source, int64 x, int64 y)
{
    if (x < 0 || y < 0 || x >= source.width() || y >= source.height())
        return nullptr;
    return source.row(int32(y)) + x * 4;
}

// The four-neighbour blend at (sx, sy): weights 1 - (fx + fy) / 2, fx / 4, fy / 4 and
// (fx + fy) / 4, which sum to 1; neighbours outside the input count as 0.
void blend(const BitmapPixelAccess& source, double sx, double sy, uint8* out)
{
    // floor, not truncation, so that -0.4 lies between columns -1 and 0.
    double x0 = std::floor(sx), y0 = std::floor(sy);
    double fx = sx - x0, fy = sy - y0;
    const uint8* neighbours[4] = {
        sourcePixel(source, int64(x0), int64(y0)),
        sourcePixel(source, int64(x0) + 1, int64(y0)),
        sourcePixel(source, int64(x0), int64(y0) + 1),
        sourcePixel(source, int64(x0) + 1, int64(y0) + 1),
    };
    // At fx = fy = 0.5 the weights are 0.5, 0.125, 0.125 and 0.25. As they sum to 1, the wrapping
    // in filterByte() does not come into play.
    const double weights[4] = { 1 - (fx + fy) / 2, fx / 4, fy / 4, (fx + fy) / 4 };
    for (int32 c = 0; c < 4; ++c) {
        double value = 0;
        for (int32 n = 0; n < 4; ++n)
            if (neighbours[n])
                value += neighbours[n][c] * weights[n];
        out[c] = filterByte(value);
    }
}

} // namespace

void RotateFilter::declareParameters()
{
    addParameter("angle", 0.0);
    addParameter("center", adoptRef<IVector>(new Vector(0.5, 0.5)));
    addParameter("interpolation", 0.0);
    addParameter("extend", 0.0);
}

IPtr<IBitmap> RotateFilter::process()
{
    bool extend = doubleParameter("extend") > 0.5;
    bool interpolate = doubleParameter("interpolation") > 0.5;
    // "angle" is a fraction of a full turn: 0.25 gives -pi / 2.
    double theta = -360 * doubleParameter("angle") * std::numbers::pi / 180;
    IPtr<IVector> center = vectorParameter("center");
    IBitmap* input = inputBitmap();
    if (!center || !input)
        return {};
    double cosine = std::cos(theta), sine = std::sin(theta);
    Point inputSize = input->getSize();
    Point outputSize = extend ? extendedSize(inputSize, cosine, sine) : inputSize;
    // With "extend", a NaN angle leaves infinities in the size and ends here.
    if (!std::isfinite(outputSize.x) || !std::isfinite(outputSize.y))
        return {};
    // The centre is a fraction of the size, taken separately for input and output so that the two
    // centre points coincide.
    double cxIn = center->getX() * inputSize.x, cyIn = center->getY() * inputSize.y;
    double cxOut = center->getX() * outputSize.x, cyOut = center->getY() * outputSize.y;
    OPtr<IBitmap> output = createOutputBitmap(&outputSize);
    if (!output)
        return {};
    BitmapPixelAccess source(input, kLockPremultiplied);
    BitmapPixelAccess target(output, kLockPremultiplied | kLockWrite);
    if (!source.isLocked())
        return output;
    for (; target.pixel(); target.advance()) {
        double dx = target.x() - cxOut, dy = target.y() - cyOut;
        // For 100 x 50 extended at angle 0.25 the output is 50 x 100 with centres (50, 25) and
        // (25, 50); output pixel (10, 50) then reads input (50, 10).
        double sx = cosine * dx + sine * dy + cxIn;
        double sy = -sine * dx + cosine * dy + cyIn;
        // Far outside the input (or not a number): stays transparent.
        if (!(std::fabs(sx) < 0x1p40) || !(std::fabs(sy) < 0x1p40))
            continue;
        if (interpolate) {
            blend(source, sx, sy, target.pixel());
            continue;
        }
        // The cast below truncates toward zero, so -0.4 would otherwise pick column 0.
        if (sx < 0 || sy < 0)
            continue;
        if (const uint8* pixel = sourcePixel(source, int64(sx), int64(sy)))
            std::copy(pixel, pixel + 4, target.pixel());
    }
    return output;
}

} // namespace Quillmark::Graphics
