/*
 * Treats one strip bitmap as a row or column of equal frames, with getFrameRect as the common way
 * from an index to pixels. Copies go through a transform fixed at construction from the current
 * frame's corner, whereas the drawing methods choose their frame on each call and ignore the
 * current one. Scaling builds a whole new strip, frame by frame. Without a strip, sizes are 0 and
 * copies and drawing do nothing.
 */
#include "ui/graphics/bitmaps/UFilmStrip.h"

#include "ui/graphics/devices/UDrawDevice.h"

#include <algorithm>

namespace Quillmark {

namespace {

int64 g_filmStripScaledCopies = 0;

} // namespace

UFilmStrip::UFilmStrip(UBitmap* strip, int32 frameCount, bool horizontal, int32 interval, int32 currentFrame)
    : m_strip(strip)
    , m_frameCount(std::max(frameCount, 1))
    , m_horizontal(horizontal)
    , m_currentFrame(currentFrame)
    , m_interval(interval)
{
    // getFrameRect reads the strip, count and direction, so those must be set by now. Four frames
    // side by side in a strip 200 wide are 50 wide each, and current frame 2 gives the origin
    // (100, 0).
    Rect current = getFrameRect(currentFrame);
    m_frameTransform = adoptRef(new UTransform2D(Point(current.left, current.top)));
}

CmObject* UFilmStrip::clone() const
{
    auto* copy = new UFilmStrip(m_strip.get(), m_frameCount, m_horizontal, m_interval, m_currentFrame);
    copy->setOpacity(getOpacity());
    return copy;
}

int32 UFilmStrip::getWidth() const
{
    if (!m_strip)
        return 0;
    // The count is at least 1, so the division is defined. It rounds down: 103 pixels in 4 frames
    // give 25 each, and the last 3 pixels belong to no frame.
    return m_horizontal ? m_strip->getWidth() / m_frameCount : m_strip->getWidth();
}

int32 UFilmStrip::getHeight() const
{
    if (!m_strip)
        return 0;
    return m_horizontal ? m_strip->getHeight() : m_strip->getHeight() / m_frameCount;
}

Rect UFilmStrip::getFrameRect(int32 index) const
{
    int32 width = getWidth();
    int32 height = getHeight();
    if (m_horizontal)
        return Rect(index * width, 0, (index + 1) * width, height);
    return Rect(0, index * height, width, (index + 1) * height);
}

void UFilmStrip::makeColorTransparent(const UColor& color)
{
    if (m_strip)
        m_strip->makeColorTransparent(color);
}

bool UFilmStrip::copyFrom(UBitmap& source, const Rect& sourceRect, const Rect& destination, int16 mode)
{
    if (!m_strip)
        return false;
    Rect inFrame = destination;
    m_frameTransform->transform(inFrame);
    return m_strip->copyFrom(source, sourceRect, inFrame, mode);
}

UBitmap* UFilmStrip::copyRegion(const Rect& rect)
{
    if (!m_strip)
        return nullptr;
    Rect inFrame = rect;
    m_frameTransform->transform(inFrame);
    return m_strip->copyRegion(inFrame);
}

UBitmap* UFilmStrip::createScaled(int32 width, int32 height, int32 mode)
{
    if (!m_strip)
        return nullptr;
    ++g_filmStripScaledCopies;
    Point stripSize = m_horizontal ? Point(width * m_frameCount, height) : Point(width, height * m_frameCount);
    OPtr<UBitmap> scaled = adoptRef(new UBitmap(stripSize, 0));
    for (int32 index = m_frameCount - 1; index >= 0; --index) {
        // Each frame is copied out and scaled alone, so pixels of neighbouring frames cannot blend
        // at the seams. A frame that fails to copy or scale is skipped and the rest still go in.
        UBitmap* extracted = m_strip->copyRegion(getFrameRect(index));
        if (!extracted)
            continue;
        OPtr<UBitmap> frame = adoptRef(extracted);
        UBitmap* resized = frame->createScaled(width, height, mode);
        if (!resized)
            continue;
        OPtr<UBitmap> scaledFrame = adoptRef(resized);
        // Frame 2 at a width of 30 lands at x = 60 in a horizontal strip.
        Point at = m_horizontal ? Point(index * width, 0) : Point(0, index * height);
        scaled->copyFrom(*scaledFrame, Rect(0, 0, width, height), Rect(at.x, at.y, at.x + width, at.y + height), 0);
    }
    // The new strip holds its own reference, which keeps the bitmap alive when the local one is
    // released.
    return new UFilmStrip(scaled.get(), m_frameCount, m_horizontal, m_interval, m_currentFrame);
}

int64 UFilmStrip::getScaledCopyCount()
{
    return g_filmStripScaledCopies;
}

void UFilmStrip::drawFrame(UDrawDevice& device, const Point& position, int32 index, int32 mode)
{
    if (!m_strip)
        return;
    Rect destination(position.x, position.y, position.x + getWidth(), position.y + getHeight());
    device.drawBitmap(m_strip.get(), getFrameRect(index), destination, int16(mode));
}

int32 UFilmStrip::frameIndexOf(float value) const
{
    float clamped = std::clamp(value, 0.0f, 1.0f);
    // Adding 0.5 before truncation rounds to the nearest frame. With 5 frames, 0.6 gives 4 x 0.6 +
    // 0.5 = 2.9, so frame 2, and 1.0 gives 4.5, so the last frame, 4.
    return int32(float(m_frameCount - 1) * clamped + 0.5f);
}

void UFilmStrip::drawValue(UDrawDevice& device, const Point& position, float value, int32 mode)
{
    drawFrame(device, position, frameIndexOf(value), mode);
}

void UFilmStrip::drawValue(UDrawDevice& device, const Point& position, const Point& size, float value, int32 mode)
{
    if (!m_strip)
        return;
    Rect destination(position.x, position.y, position.x + size.x, position.y + size.y);
    device.drawBitmap(m_strip.get(), getFrameRect(frameIndexOf(value)), destination, int16(mode));
}

void UFilmStrip::drawLeading(UDrawDevice& device, const Point& position, float fraction)
{
    if (!m_strip)
        return;
    // Partly covered frames are dropped: 10 frames at 0.37 give 3. The fraction is not clamped
    // here, unlike the value in drawValue.
    int32 count = int32(float(m_frameCount) * fraction);
    Rect block = m_horizontal ? Rect(0, 0, count * getWidth(), getHeight()) : Rect(0, 0, getWidth(), count * getHeight());
    // The block starts at (0, 0), so its right and bottom serve as width and height.
    Rect destination(position.x, position.y, position.x + block.right, position.y + block.bottom);
    device.drawBitmap(m_strip.get(), block, destination, 0);
}

} // namespace Quillmark
