/*
 * Finds which blocks of a redrawn rectangle differ from a kept copy of the framebuffer, and
 * refreshes the copy as it goes. compare cuts the rectangle to the framebuffer, then either copies
 * the whole frame, when its size is not the copy's, or hands over to compareBlocks, which walks
 * the rectangle in bands at most one block high. For each band findChangedBlocks sets the flags in
 * m_changed and takeChangedBlocks then reads them, so the two must run in that order.
 */
#include "extension/rfb/ComparingTracker.h"

#include "extension/rfb/FramebufferBitmap.h"

#include "platform/system/Assert.h"

#include <algorithm>
#include <cstring>

namespace Quillmark::RFB {

namespace {

size_t pixelAt(int32 frameWidth, int32 x, int32 y)
{
    // Widened before multiplying, so that the index of a large frame does not overflow int32.
    return size_t(y) * size_t(frameWidth) + size_t(x);
}

size_t bytesOf(int32 pixels)
{
    return size_t(pixels) * sizeof(uint32);
}

} // namespace

ComparingTracker::ComparingTracker(int32 blockSize)
    : m_blockSize(blockSize)
{
    QM_ASSERT(blockSize >= 1, "a block is at least one pixel");
}

void ComparingTracker::clear()
{
    m_width = m_height = 0;
    // The swap gives the memory back, where the vector's own clear would keep its capacity.
    std::vector<uint32>().swap(m_copy);
}

URegion ComparingTracker::compare(FramebufferBitmap* framebuffer, const Rect& rect)
{
    const auto* pixels = framebuffer ? static_cast<const uint32*>(framebuffer->lockPixels().first) : nullptr;
    if (!pixels) {
        clear();
        return URegion(rect);
    }
    int32 width = 0;
    int32 height = 0;
    framebuffer->getSize(width, height);
    Rect area;
    Rect::getIntersection(rect, Rect(0, 0, width, height), area);
    URegion changed;
    if (width == m_width && height == m_height) {
        changed = compareBlocks(pixels, area);
    } else {
        // Index (0, height) is one past the last pixel. A single range covers the frame because
        // its rows have no padding.
        m_copy.assign(pixels, pixels + pixelAt(width, 0, height));
        m_width = width;
        m_height = height;
        changed = URegion(area);
    }
    framebuffer->unlockPixels();
    return changed;
}

URegion ComparingTracker::compareBlocks(const uint32* pixels, const Rect& area)
{
    URegion changed;
    if (area.isEmpty())
        return changed;
    // Counts grid columns touched, cut ones included: with blocks of 8, an area from x 5 to 20
    // gives 19 / 8 - 5 / 8 + 1 = 3, namely 5 to 8, 8 to 16 and 16 to 20.
    const int32 columns = (area.right - 1) / m_blockSize - area.left / m_blockSize + 1;
    m_changed.resize(size_t(columns));
    // Bands start on the grid too: with blocks of 8 and area.top 10, bandTop is 8 and the first
    // band holds rows 10 to 15.
    for (int32 bandTop = area.top - area.top % m_blockSize; bandTop < area.bottom; bandTop += m_blockSize) {
        const int32 top = std::max(bandTop, area.top);
        const int32 bottom = std::min(bandTop + m_blockSize, area.bottom);
        findChangedBlocks(pixels, area, top, bottom);
        takeChangedBlocks(pixels, area, top, bottom, changed);
    }
    return changed;
}

void ComparingTracker::findChangedBlocks(const uint32* pixels, const Rect& area, int32 top, int32 bottom)
{
    // The flags still hold the band before, as resize keeps existing elements.
    std::fill(m_changed.begin(), m_changed.end(), false);
    const auto columns = int32(m_changed.size());
    int32 unchanged = columns;
    // Once every block of the band is marked, its remaining rows need no comparison.
    for (int32 y = top; y < bottom && unchanged > 0; ++y) {
        const uint32* now = pixels + pixelAt(m_width, 0, y);
        const uint32* was = m_copy.data() + pixelAt(m_width, 0, y);
        // Most rows of a redraw are what they were: one comparison across the row finds so.
        if (std::memcmp(now + area.left, was + area.left, bytesOf(width(area))) == 0)
            continue;
        for (int32 column = 0; column < columns; ++column) {
            if (m_changed[size_t(column)])
                continue;
            const int32 left = columnLeft(area, column);
            if (std::memcmp(now + left, was + left, bytesOf(columnRight(area, column) - left)) != 0) {
                m_changed[size_t(column)] = true;
                --unchanged;
            }
        }
    }
}

void ComparingTracker::takeChangedBlocks(
    const uint32* pixels, const Rect& area, int32 top, int32 bottom, URegion& changed)
{
    const auto columns = int32(m_changed.size());
    for (int32 first = 0; first < columns;) {
        if (!m_changed[size_t(first)]) {
            ++first;
            continue;
        }
        // Neighbouring changed blocks are joined into one run, so that the region gets one
        // rectangle for them instead of one each.
        int32 end = first + 1;
        while (end < columns && m_changed[size_t(end)])
            ++end;
        const int32 left = columnLeft(area, first);
        const int32 right = columnRight(area, end - 1);
        // All rows of the run are copied, equal ones too. The blocks skipped already match the
        // copy.
        for (int32 y = top; y < bottom; ++y) {
            const size_t at = pixelAt(m_width, left, y);
            std::memcpy(m_copy.data() + at, pixels + at, bytesOf(right - left));
        }
        changed.uniteWith(URegion(Rect(left, top, right, bottom)));
        first = end;
    }
}

int32 ComparingTracker::columnLeft(const Rect& area, int32 column) const
{
    return std::max(area.left, (area.left / m_blockSize + column) * m_blockSize);
}

int32 ComparingTracker::columnRight(const Rect& area, int32 column) const
{
    return std::min(area.right, (area.left / m_blockSize + column + 1) * m_blockSize);
}

} // namespace Quillmark::RFB
