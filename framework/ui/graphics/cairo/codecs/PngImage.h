#pragma once

#include "base/objects/streams/IStreamWrapper.h"

namespace Quillmark::Graphics {

class CairoBitmap;

// PNG images through libpng.
namespace PngImage {

constexpr uint8 kSignature[] { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

// Every colour type, bit depth and interlacing; 16-bit samples keep their high byte. The
// bitmap has alpha when the file has an alpha channel or a transparent colour. Null for
// damaged or truncated data and for images beyond the size limits.
CairoBitmap* decode(IStreamWrapper& input);
// 8-bit RGBA, or RGB for an opaque bitmap.
bool encode(CairoBitmap& bitmap, IStreamWrapper& output);

} // namespace PngImage

} // namespace Quillmark::Graphics
