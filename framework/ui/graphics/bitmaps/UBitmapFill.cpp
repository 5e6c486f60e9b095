#include "ui/graphics/bitmaps/UBitmapFill.h"

#include "ui/graphics/bitmaps/ImageFitting.h"

#include <algorithm>

namespace Quillmark {

namespace {

// UBitmap::colorize's mode that makes every pixel the colour.
constexpr int32 kPaintEveryPixel = 0;

} // namespace

UBitmapFill::UBitmapFill(int32 width, int32 height, const UColor& colour, float opacity)
    : UBitmap(Point(width, height), 0)
    , m_fillColor(colour)
{
    colorize(m_fillColor, kPaintEveryPixel);
    setOpacity(std::clamp(double(opacity), 0.0, 1.0));
}

UBitmapFill::UBitmapFill(const UBitmapFill& other)
    : UBitmap(other)
    , m_fillColor(other.m_fillColor)
{
    // The copy carries the source's opacity in its pixels: paint them plain again and keep
    // the opacity apart, as the source does.
    colorize(m_fillColor, kPaintEveryPixel);
    setOpacity(other.getOpacity());
}

void UBitmapFill::drawOver(UDrawDevice& device, const Rect& rect)
{
    drawImageTiled(device, this, rect, rect);
}

} // namespace Quillmark
