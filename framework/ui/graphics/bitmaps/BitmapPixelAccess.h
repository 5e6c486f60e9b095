#pragma once

#include "ui/graphics/interfaces/IBitmap.h"
#include "ui/graphics/interfaces/IBitmapAccessor.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {

// Locked pixels of a back-end bitmap, walked row by row: the current pixel's 4 bytes, its
// position, and the byte offsets of red, green, blue and alpha within a pixel for the
// back end's pixel format. The lock (a LockMode value) is held while the record lives;
// nothing may draw into the bitmap meanwhile.
//
// Without a bitmap, without a lock or for an empty bitmap the current pixel is null from
// the start.
class BitmapPixelAccess {
public:
    BitmapPixelAccess(Graphics::IBitmap* image, int32 mode);
    BitmapPixelAccess(const BitmapPixelAccess&) = delete;
    BitmapPixelAccess& operator=(const BitmapPixelAccess&) = delete;

    int32 width() const { return m_width; }
    int32 height() const { return m_height; }
    int32 x() const { return m_x; }
    int32 y() const { return m_y; }
    // The current pixel; null once the walk has ended.
    uint8* pixel() const { return m_pixel; }
    // Moves to the next pixel in row order, asking the lock for a row only when one starts.
    void advance();

    // Row y of the lock, or null (no lock, or y outside the bitmap).
    uint8* row(int32 y) const;
    int32 rowBytes() const;
    bool isLocked() const { return m_lock; }

    uint8 red() const { return m_red; }
    uint8 green() const { return m_green; }
    uint8 blue() const { return m_blue; }
    uint8 alpha() const { return m_alpha; }

    // A pixel's bytes as 0xAARRGGBB and back, through the channel offsets.
    uint32 argb(const uint8* pixel) const
    {
        return uint32(pixel[m_alpha]) << 24 | uint32(pixel[m_red]) << 16 | uint32(pixel[m_green]) << 8 | pixel[m_blue];
    }
    void setArgb(uint8* pixel, uint32 argb) const
    {
        pixel[m_alpha] = uint8(argb >> 24);
        pixel[m_red] = uint8(argb >> 16);
        pixel[m_green] = uint8(argb >> 8);
        pixel[m_blue] = uint8(argb);
    }

private:
    void setChannelOffsets(int32 pixelFormat);

    // Declared first so that the lock ends before the bitmap is released.
    IPtr<Graphics::IBitmap> m_image;
    OPtr<Graphics::IBitmapAccessor> m_lock;
    int32 m_width = 0;
    int32 m_height = 0;
    int32 m_x = 0;
    int32 m_y = 0;
    uint8* m_pixel = nullptr;
    uint8 m_red = 2;
    uint8 m_green = 1;
    uint8 m_blue = 0;
    uint8 m_alpha = 3;
};

} // namespace Quillmark
