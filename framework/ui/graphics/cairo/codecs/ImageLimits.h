#pragma once

#include "base/core/object/Types.h"

namespace Quillmark::Graphics {

// The largest image a decoder makes: sizes come from the file and are checked before any
// pixel memory is taken.
constexpr uint32 kMaxImageSide = 16384;
constexpr uint64 kMaxImageBytes = uint64(256) << 20;

// True for a width and height of at least one pixel within the limits.
constexpr bool isImageSizeAllowed(uint64 width, uint64 height)
{
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide
        && width * height * 4 <= kMaxImageBytes;
}

} // namespace Quillmark::Graphics
