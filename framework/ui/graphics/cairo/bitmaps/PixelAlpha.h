#pragma once

#include "base/core/object/Types.h"

// Conversions of one B, G, R, A pixel between straight and premultiplied alpha, through
// tables of every colour and alpha value.
namespace Quillmark::Graphics {

namespace PixelAlpha {

// [alpha][colour]: colour * alpha / 255, and colour * 255 / alpha rounded up (at most 255).
using Table = uint8[256][256];
const Table& premultiplied();
const Table& straight();

} // namespace PixelAlpha

// Each colour byte c becomes c * a / 255; a pixel of alpha 0 becomes 0.
inline void premultiplyPixel(uint8* pixel)
{
    uint32 a = pixel[3];
    if (a == 255)
        return;
    const uint8* row = PixelAlpha::premultiplied()[a];
    pixel[0] = row[pixel[0]];
    pixel[1] = row[pixel[1]];
    pixel[2] = row[pixel[2]];
}

// Each colour byte c becomes c * 255 / a rounded up, so that premultiplying again gives
// c back; pixels of alpha 0 stay as they are.
inline void unpremultiplyPixel(uint8* pixel)
{
    uint32 a = pixel[3];
    if (a == 0 || a == 255)
        return;
    const uint8* row = PixelAlpha::straight()[a];
    pixel[0] = row[pixel[0]];
    pixel[1] = row[pixel[1]];
    pixel[2] = row[pixel[2]];
}

} // namespace Quillmark::Graphics
