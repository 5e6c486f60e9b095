#pragma once

#include "base/core/object/Types.h"

namespace Quillmark::RFB {

// The pixel format of the framebuffer protocol (RFC 6143): bits per pixel, depth, byte
// order, true colour or colour map, and for true colour each component's maximum and
// shift. A new format is 8 bits of 3-3-2 true colour (maxima 7, 7, 3, shifts 0, 3, 6).
struct PixelFormat {
    int32 bitsPerPixel = 8;
    int32 depth = 8;
    bool bigEndian = false;
    bool trueColour = true;
    int32 redMax = 7;
    int32 greenMax = 7;
    int32 blueMax = 3;
    int32 redShift = 0;
    int32 greenShift = 3;
    int32 blueShift = 6;

    int32 bytesPerPixel() const { return bitsPerPixel / 8; }
    // Whether the format can be served: 8, 16 or 32 bits per pixel, a colour map only at 8
    // bits, a depth of 1 to the bits per pixel, and for true colour each component's
    // maximum above 0 and, shifted, within the pixel.
    bool isServable() const;

    // Byte order counts only above 8 bits per pixel, maxima and shifts only for true colour.
    bool operator==(const PixelFormat& other) const;
};

} // namespace Quillmark::RFB
