#pragma once

#include "base/core/object/OPtr.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/UBitmap.h"

#include <functional>

// Framebuffer pictures for the server's tests: colours as ARGB, and a bitmap painted pixel
// by pixel.
namespace RFBTest {

constexpr Quillmark::uint32 kWhite = 0xFFFFFFFF;
constexpr Quillmark::uint32 kRed = 0xFFFF0000;

// A bitmap of the size with each pixel's ARGB colour from paint(x, y).
inline Quillmark::OPtr<Quillmark::UBitmap> paintedBitmap(Quillmark::int32 width, Quillmark::int32 height,
    const std::function<Quillmark::uint32(Quillmark::int32, Quillmark::int32)>& paint)
{
    using namespace Quillmark;
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(width, height), 0));
    BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockWrite | Graphics::kLockPremultiplied);
    for (int32 y = 0; y < height; ++y)
        for (int32 x = 0; x < width; ++x)
            access.setArgb(access.row(y) + x * 4, paint(x, y));
    return bitmap;
}

} // namespace RFBTest
