#pragma once

#include "base/core/object/Types.h"

// Conversions of one B, G, R, A pixel between straight and premultiplied alpha.
namespace Quillmark::Graphics {

// Each colour byte c becomes c * a / 255; a pixel of alpha 0 becomes 0.
inline void premultiplyPixel(uint8* pixel)
{
    uint32 a = pixel[3];
    if (a == 255)
        return;
    for (int32 c = 0; c < 3; ++c)
        pixel[c] = uint8(pixel[c] * a / 255);
}

// Each colour byte c becomes c * 255 / a rounded up, so that premultiplying again gives
// c back; pixels of alpha 0 stay as they are.
inline void unpremultiplyPixel(uint8* pixel)
{
    uint32 a = pixel[3];
    if (a == 0 || a == 255)
        return;
    for (int32 c = 0; c < 3; ++c) {
        uint32 value = (pixel[c] * 255 + a - 1) / a;
        pixel[c] = uint8(value > 255 ? 255 : value);
    }
}

} // namespace Quillmark::Graphics
