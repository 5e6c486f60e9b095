#pragma once

#include "base/objects/streams/IStreamWrapper.h"

namespace Quillmark::Graphics {

class CairoBitmap;

// JPEG images through libjpeg.
namespace JpegImage {

constexpr uint8 kSignature[] { 0xFF, 0xD8, 0xFF };

// Grey, colour and CMYK images as opaque bitmaps (CMYK inks stored inverted, as Adobe
// writes them, the colour being what cyan, magenta, yellow and black leave of white).
// Null for damaged or truncated data, for other colour spaces, and for images beyond the
// size limits.
CairoBitmap* decode(IStreamWrapper& input);
// Baseline colour JPEG of quality 90; pixels with alpha are written as they are stored,
// that is composed over black.
bool encode(CairoBitmap& bitmap, IStreamWrapper& output);

} // namespace JpegImage

} // namespace Quillmark::Graphics
