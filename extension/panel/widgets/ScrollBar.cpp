/*
 * Draws the thumb of a scrolled list from the numbers handed in with each call, keeping no scroll
 * state in between. drawInt widens its item index to double and leaves the work to drawFraction,
 * which narrows the clip, computes the thumb's length and top, fills the grey body, lays the
 * bitmaps over it and puts the clip back. Both constructors load the bitmaps, whose heights set
 * the thumb's least length.
 */
#include "extension/panel/widgets/ScrollBar.h"

#include "platform/system/Assert.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"

#include <algorithm>

using namespace Quillmark;

namespace {

int32 bitmapHeight(const IPtr<UBitmap>& bitmap)
{
    // A missing bitmap counts as zero high, so the body extends over the place its cap would take.
    return bitmap ? bitmap->getHeight() : 0;
}

// The overlap of two rectangles; an empty one at the edge where they do not meet.
Rect overlap(const Rect& a, const Rect& b)
{
    Rect result(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom));
    // Spans 0 to 10 and 20 to 30 give left 20 and right 10; raising right to 20 makes the result
    // empty instead of inverted.
    result.right = std::max(result.right, result.left);
    result.bottom = std::max(result.bottom, result.top);
    return result;
}

void fillColumns(UDrawDevice& port, uint16 grey, int32 left, int32 top, int32 right, int32 bottom)
{
    if (right <= left || bottom <= top)
        return;
    port.setBrush(UBrush(UColor(grey, grey, grey, 0xFFFF)));
    port.fillRect(Rect(left, top, right, bottom));
}

void drawAt(UDrawDevice& port, const IPtr<UBitmap>& bitmap, int32 left, int32 top)
{
    if (bitmap)
        port.drawBitmapAt(bitmap.get(), Point(left, top), 0);
}

} // namespace

ScrollBar::ScrollBar(const URect& frame)
    : m_frame(frame)
{
    loadBitmaps();
}

ScrollBar::ScrollBar()
{
    loadBitmaps();
}

ScrollBar::~ScrollBar() = default;

void ScrollBar::loadBitmaps()
{
    m_topBitmap = getPanelBitmap(*this, "scroll_top");
    m_midBitmap = getPanelBitmap(*this, "scroll_mid");
    m_bottomBitmap = getPanelBitmap(*this, "scroll_bottom");
}

void ScrollBar::drawInt(UDrawDevice& port, int32 first, int32 count, int32 visible, bool clipToPort)
{
    drawFraction(port, double(first), count, visible, clipToPort);
}

void ScrollBar::drawFraction(UDrawDevice& port, double position, int32 count, int32 visible, bool clipToPort)
{
    QM_ASSERT(visible >= 0, "a scroll bar shows a count of visible items that is not negative");
    if (count <= visible)
        return;
    Rect savedClip;
    port.getClipRect(savedClip);
    port.setClipRect(clipToPort ? overlap(m_frame, savedClip) : Rect(m_frame));

    const int32 height = m_frame.bottom - m_frame.top;
    const int32 capsHeight = bitmapHeight(m_topBitmap) + bitmapHeight(m_midBitmap) + bitmapHeight(m_bottomBitmap);
    // The product is taken in 64 bits because height times visible can exceed int32. A strip 200
    // high showing 10 of 40 items gets a thumb of 50, unless the caps and grip together need more.
    const int32 length = std::max(int32(int64(height) * visible / count), capsHeight);
    // The thumb travels height - length while the position runs from 0 to count - visible: with
    // 200, 50, 40 and 10, position 15 gives 150 * 15 / 30 = 75 below the strip's top.
    const int32 top = m_frame.top + int32(double(height - length) * position / double(count - visible) + 0.5);
    const int32 bodyTop = top + bitmapHeight(m_topBitmap);
    const int32 bodyBottom = top + length - bitmapHeight(m_bottomBitmap);
    fillColumns(port, kLeftEdgeGrey, m_frame.left, bodyTop, m_frame.left + 1, bodyBottom);
    fillColumns(port, kMiddleGrey, m_frame.left + 1, bodyTop, m_frame.right - 1, bodyBottom);
    fillColumns(port, kRightEdgeGrey, m_frame.right - 1, bodyTop, m_frame.right, bodyBottom);

    drawAt(port, m_topBitmap, m_frame.left, top);
    drawAt(port, m_midBitmap, m_frame.left, top + int32(double(length - bitmapHeight(m_midBitmap)) * 0.5 + 0.5));
    drawAt(port, m_bottomBitmap, m_frame.left, top + length - bitmapHeight(m_bottomBitmap));

    port.setClipRect(savedClip);
}
