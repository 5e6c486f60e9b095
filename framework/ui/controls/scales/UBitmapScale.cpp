/*
 * Draws a level bar by copying matching parts of a lit and an unlit bitmap, with the level, its
 * rounding and the peak taken from the base class. sizeBitmaps gives both derived bitmaps the
 * view's size when the style asks for it, and draw and getLevelPosition fetch the results and
 * measure the bar by the lit one.
 */
#include "ui/controls/scales/UBitmapScale.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"

#include <algorithm>

namespace Quillmark {

namespace {

std::unique_ptr<DerivedBitmap> scaledOn(UBitmap* bitmap)
{
    return bitmap ? std::make_unique<DerivedBitmap>(bitmap, DerivedBitmap::kScale) : nullptr;
}

std::unique_ptr<DerivedBitmap> scaledLike(const std::unique_ptr<DerivedBitmap>& other)
{
    if (!other)
        return nullptr;
    // Only the source and the size are taken over, so the two scales share no derived bitmap and
    // each can be resized alone.
    auto copy = std::make_unique<DerivedBitmap>(other->getSource(), DerivedBitmap::kScale);
    copy->width = other->width;
    copy->height = other->height;
    return copy;
}

URect shiftedBy(const URect& rect, const UPoint& offset)
{
    return URect(rect.left + offset.x, rect.top + offset.y, rect.right + offset.x, rect.bottom + offset.y);
}

} // namespace

UBitmapScale::UBitmapScale(const URect& frame, UValue* value, UValue* peakValue, uint32 style, UBitmap* lit,
    UBitmap* unlit, const UPoint& unlitOffset)
    : UDrawnScale(frame, value, peakValue, style)
    , m_lit(scaledOn(lit))
    , m_unlit(scaledOn(unlit))
    , m_unlitOffset(unlitOffset)
{
    // draw does not set sizes itself, so the first ones have to be set here.
    sizeBitmaps();
}

UBitmapScale::UBitmapScale(const UBitmapScale& other)
    : UDrawnScale(other)
    , m_lit(scaledLike(other.m_lit))
    , m_unlit(scaledLike(other.m_unlit))
    , m_unlitOffset(other.m_unlitOffset)
{
}

void UBitmapScale::sizeBitmaps()
{
    if (!(getStyle() & kScaleToView))
        return;
    for (DerivedBitmap* bitmap : { m_lit.get(), m_unlit.get() }) {
        if (!bitmap)
            continue;
        bitmap->width = getWidth();
        bitmap->height = getHeight();
        // Clearing the mark makes the next getBitmap build the bitmap at the new size.
        bitmap->made = false;
    }
}

void UBitmapScale::onSize(const URect& oldClient)
{
    // The sizes are set before the base reacts, so a redraw it causes finds them right.
    sizeBitmaps();
    UDrawnScale::onSize(oldClient);
}

int32 UBitmapScale::getLevelPosition()
{
    // The lit bitmap is measured as in draw, so the answer matches the drawn edge. With a height
    // of 100, a level of 0.25 and a step of 1 it is 100 - 25 = 75.
    UBitmap* lit = m_lit ? m_lit->getBitmap() : nullptr;
    int32 width = lit ? lit->getWidth() : getWidth();
    int32 height = lit ? lit->getHeight() : getHeight();
    float level = getLevel();
    return isVertical() ? height - levelLength(level, height) : levelLength(level, width);
}

bool UBitmapScale::draw(const URect& update)
{
    UBitmap* lit = m_lit ? m_lit->getBitmap() : nullptr;
    if (!lit)
        return UDrawnScale::draw(update);
    {
        // The inner block closes the port before the base class draws.
        UDrawPort port(this);
        int32 width = lit->getWidth();
        int32 height = lit->getHeight();
        float level = getLevel();
        URect litPart;
        URect unlitPart;
        if (isVertical()) {
            // A vertical bar fills from the bottom. With a height of 100, a level of 0.3 and a
            // step of 8, the length 30 is cut to 24, so the lit part runs from 76 to 100.
            int32 top = height - levelLength(level, height);
            litPart = URect(0, top, width, height);
            unlitPart = URect(0, 0, width, top);
        } else {
            int32 right = levelLength(level, width);
            litPart = URect(0, 0, right, height);
            unlitPart = URect(right, 0, getWidth(), height);
        }
        if (!litPart.isEmpty())
            port.drawBitmap(lit, litPart, litPart, 0);
        UBitmap* unlit = m_unlit ? m_unlit->getBitmap() : nullptr;
        // The offset moves only the place read in the unlit bitmap, not the place drawn to.
        if (!unlitPart.isEmpty() && unlit)
            port.drawBitmap(unlit, shiftedBy(unlitPart, m_unlitOffset), unlitPart, 0);
        // The peak comes last, since it usually lies over the unlit part.
        float peak = takePeakLevel();
        if (peak > 0) {
            URect segment = peakSegment(peak, width, height);
            port.drawBitmap(lit, segment, segment, 0);
        }
    }
    // This passes over UDrawnScale::draw, which would paint its coloured bar on top of the
    // bitmaps.
    return UControl::draw(update);
}

} // namespace Quillmark
