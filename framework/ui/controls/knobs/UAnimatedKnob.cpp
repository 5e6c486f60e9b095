/*
 * Draws a knob by copying the film-strip frame for the value, while UKnob keeps the drag and the
 * value. The press test and the drawing both ask the holder for the strip at its current size, so
 * a press is judged by the pixels of the strip as drawn. On a resize the frame size and the
 * circle's radius change together, before the base class handles the new size.
 */
#include "ui/controls/knobs/UAnimatedKnob.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

UAnimatedKnob::UAnimatedKnob(const URect& frame, uint32 style, UValue* value, UBitmap* strip)
    : UKnob(frame, style, value)
    , m_strip(strip)
{
}

UAnimatedKnob::UAnimatedKnob(const UAnimatedKnob& other)
    : UKnob(other)
    , m_strip(other.m_strip)
{
}

bool UAnimatedKnob::onMouseDown(UPoint& p)
{
    if (hasStyle(kShaped) && !isOpaqueAt(p))
        return false;
    return UKnob::onMouseDown(p);
}

// The pixel under p in the first frame, wherever the strip lies in its image.
bool UAnimatedKnob::isOpaqueAt(const UPoint& p)
{
    UBitmap* bitmap = getStrip();
    // A film strip is unwrapped to the bitmap under it, whose offset and image the test reads.
    if (bitmap && bitmap->isTypeOf("UFilmStrip", true))
        bitmap = static_cast<UFilmStrip*>(bitmap)->getStrip();
    if (!bitmap)
        return false;
    Point offset;
    bitmap->getOffset(offset);
    // With an offset of (40, 0) a press at (3, 5) reads column 43 of row 5.
    int32 column = p.x + offset.x;
    int32 row = p.y + offset.y;
    BitmapPixelAccess access(bitmap->getImage(), 0);
    if (column < 0 || row < 0 || column >= access.width() || row >= access.height())
        return false;
    const uint8* pixels = access.row(row);
    return pixels && pixels[column * 4 + access.alpha()] >= kShapeAlpha;
}

// The circle follows the new width too, so that drags keep turning around its centre.
void UAnimatedKnob::onSize(const URect& oldClient)
{
    if (hasStyle(kSizable)) {
        setBitmapSize(Point(getWidth(), getWidth()));
        setRadius(getWidth() / 2);
    }
    UKnob::onSize(oldClient);
}

void UAnimatedKnob::setBitmapSize(const Point& size)
{
    m_strip.setSize(size);
}

void UAnimatedKnob::drawIndicator(UDrawPort& port, const Point& point)
{
    UBitmap* bitmap = getStrip();
    // A plain bitmap has no frames and draws nothing, but the point is still recorded below.
    if (bitmap && bitmap->isTypeOf("UFilmStrip", true))
        static_cast<UFilmStrip*>(bitmap)->drawValue(port, Point(0, 0), displayPosition(), 0);
    setLastIndicatorPoint(point);
}

} // namespace Quillmark
