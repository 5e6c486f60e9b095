#pragma once

#include "base/objects/streams/IStreamWrapper.h"

namespace Quillmark::Graphics {

class CairoBitmap;

// Windows bitmap files (BMP), read and written here.
namespace BmpImage {

constexpr uint8 kSignature[] { 'B', 'M' };

// Uncompressed images of 1, 4, 8, 16, 24 and 32 bits, bottom-up or top-down, with the
// core, info and later headers and with bit-field masks, and run-length compressed ones
// of 8 and 4 bits (BmpRle), bottom-up. 32-bit pixels carry alpha only through an alpha
// mask; without one they are opaque. Embedded images are refused. Null for damaged or truncated data and for images beyond the size limits.
CairoBitmap* decode(IStreamWrapper& input);
// An opaque bitmap as 24 bits; one with alpha as 32 bits with straight alpha and
// bit-field masks that name the alpha byte. Rows bottom-up.
bool encode(CairoBitmap& bitmap, IStreamWrapper& output);

} // namespace BmpImage

} // namespace Quillmark::Graphics
