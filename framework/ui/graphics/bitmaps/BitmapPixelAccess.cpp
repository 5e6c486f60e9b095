/*
 * Locks a bitmap and steps through its 4-byte pixels, with the channel order taken from the lock's
 * pixel format.
 */
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"

namespace Quillmark {

BitmapPixelAccess::BitmapPixelAccess(Graphics::IBitmap* image, int32 mode)
    : m_image(image)
{
    if (!m_image)
        return;
    Graphics::Point size = m_image->getSize();
    m_width = int32(size.x);
    m_height = int32(size.y);
    m_lock = adoptRef(m_image->lock(mode));
    if (!m_lock)
        return;
    setChannelOffsets(m_lock->getPixelFormat());
    if (m_width > 0 && m_height > 0)
        m_pixel = m_lock->getRow(0);
}

void BitmapPixelAccess::setChannelOffsets(int32 pixelFormat)
{
    // Offsets of red, green, blue and alpha; format 3 (B, G, R, A) is the default.
    static constexpr uint8 kOffsets[4][4] = {
        { 1, 2, 3, 0 },
        { 0, 1, 2, 3 },
        { 3, 2, 1, 0 },
        { 2, 1, 0, 3 },
    };
    // An unknown format leaves the member defaults, which equal the row for format 3.
    if (pixelFormat < 0 || pixelFormat > 3)
        return;
    const uint8* offsets = kOffsets[pixelFormat];
    m_red = offsets[0];
    m_green = offsets[1];
    m_blue = offsets[2];
    m_alpha = offsets[3];
}

void BitmapPixelAccess::advance()
{
    if (!m_pixel)
        return;
    if (++m_x < m_width) {
        m_pixel += 4;
        return;
    }
    // Rows are fetched from the lock because they need not follow each other directly in memory.
    // In a bitmap 2 pixels wide, the second advance sets x to 0 and fetches row 1.
    m_x = 0;
    if (++m_y >= m_height) {
        // The null pixel ends the walk and turns further calls into no-ops.
        m_pixel = nullptr;
        return;
    }
    m_pixel = m_lock->getRow(m_y);
}

uint8* BitmapPixelAccess::row(int32 y) const
{
    if (!m_lock || y < 0 || y >= m_height)
        return nullptr;
    return m_lock->getRow(y);
}

int32 BitmapPixelAccess::rowBytes() const
{
    return m_lock ? m_lock->getRowBytes() : 0;
}

} // namespace Quillmark
