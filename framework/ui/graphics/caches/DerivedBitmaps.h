#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class Point;
class Rect;
class UBitmap;
class UColor;

// Bitmaps derived from a source bitmap, made once per source and key text and kept in the
// derived-bitmap cache. Each answers a reference of the caller's, or null for a null source,
// a derivation that fails, or once the module's cache is gone. The key texts:
//   "scale-%d-%d-%d"              width, height, scale mode
//   "weave-%d-%d-%d-%d-%d-%d-%d"  width, height, weave mode, left, top, right, bottom margin
//   "desat-%s-%s"                 gray and alpha factor
//   "color-%lu-%d"                colour as 0xAARRGGBB, colorize mode
//   "tint-%lu-%s"                 colour as 0xAARRGGBB, tint factor
//   "adjust-%d-%d-%d"             hue, saturation, luminance
// where a factor is printed with six decimals less the trailing zeros, one kept.

// The source's createScaled.
OPtr<UBitmap> getScaledBitmap(UBitmap* source, const Point& size, int32 scaleMode);
// A new bitmap of the size with the source woven into it (weaveBitmap).
OPtr<UBitmap> getWovenBitmap(UBitmap* source, const Point& size, int32 weaveMode, const Rect& margins);
OPtr<UBitmap> getDesaturatedBitmap(UBitmap* source, float grayFactor, float alphaFactor);
// The next three work on a copy of the source's underlying bitmap.
OPtr<UBitmap> getColorizedBitmap(UBitmap* source, const UColor& color, int32 mode);
OPtr<UBitmap> getTintedBitmap(UBitmap* source, const UColor& color, float factor);
// Hue in degrees, saturation and luminance in percent.
OPtr<UBitmap> getAdjustedBitmap(UBitmap* source, int32 hue, int32 saturation, int32 luminance);

// The size of a tiled background that covers target: flag bit 2 makes the tile edge 16,
// else bit 3 32, else bit 4 64, else 32. Bit 0 rounds the width up past the next multiple
// of the edge and takes the source's height; bit 1 does so for the height and takes the
// source's width; both round both.
void getTiledSize(int32 flags, const Point& sourceSize, Point& target);

} // namespace Quillmark
