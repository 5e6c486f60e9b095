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
    paint(m_fillColor);
    setOpacity(opacity);
}

UBitmapFill::UBitmapFill(const UBitmapFill& other)
    : UBitmap(other)
    , m_fillColor(other.m_fillColor)
{
    // The copy carries the source's opacity in its pixels: paint them plain again and keep
    // the opacity apart, as the source does.
    paint(m_fillColor);
    UBitmap::setOpacity(other.getOpacity());
}

void UBitmapFill::drawOver(UDrawDevice& device, const Rect& rect)
{
    tileBitmap(device, this, rect);
}

void UBitmapFill::setColor(const UColor& colour)
{
    if (colour == m_fillColor)
        return;
    m_fillColor = colour;
    paint(m_fillColor);
}

void UBitmapFill::setOpacity(float opacity)
{
    UBitmap::setOpacity(std::clamp(double(opacity), 0.0, 1.0));
}

void UBitmapFill::paint(const UColor& colour)
{
    colorize(colour, kPaintEveryPixel);
}

void tileBitmap(UDrawDevice& device, UBitmap* bitmap, const Rect& rect, const Rect& clip)
{
    drawImageTiled(device, bitmap, rect, clip);
}

void tileBitmap(UDrawDevice& device, UBitmap* bitmap, const Rect& rect)
{
    tileBitmap(device, bitmap, rect, rect);
}

} // namespace Quillmark
