#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

#include <span>
#include <vector>

namespace Quillmark {
class BitmapPixelAccess;
class Point;
class Rect;
class UBitmap;
}

namespace JLU {

// Pixel work of the channel displays' pictures, done on the stored premultiplied pixels
// where a port would blend: a text's rendition over an opaque ground, and such an opaque
// part put in place.

// The bitmap laid over the opaque colour argb as a port lays it: every component c of alpha
// a becomes c + ground * (255 - a) / 255 (the product rounded), and the pixel opaque. A new
// bitmap of the same size.
Quillmark::OPtr<Quillmark::UBitmap> oledLaidOnGround(Quillmark::UBitmap& bitmap, Quillmark::uint32 argb);

// Pixels kept apart from a bitmap, for texts that are only ever copied into pictures: the
// pixels of a rectangle row by row, each as the locked bitmap stores it.

// The pixels of the source rectangle, which lies inside the locked bitmap, into pixels.
void oledReadPixels(const Quillmark::BitmapPixelAccess& access, const Quillmark::Rect& source,
    std::vector<Quillmark::uint32>& pixels);

// The pixels laid over the opaque colour argb as oledLaidOnGround lays a bitmap's, into laid;
// the locked bitmap, which the pixels are copied into later, gives their channel order.
void oledLayOnGround(std::span<const Quillmark::uint32> pixels, const Quillmark::BitmapPixelAccess& format,
    Quillmark::uint32 argb, std::vector<Quillmark::uint32>& laid);

// The pixels, rows of the width, put in place in the locked bitmap (written) with their top
// left at the point, as oledCopyPixels puts them; what falls off the bitmap is left out.
void oledWritePixels(std::span<const Quillmark::uint32> pixels, Quillmark::int32 width,
    Quillmark::BitmapPixelAccess& access, const Quillmark::Point& at);

// The source part of the bitmap put in place in the picture with its top left at the point,
// as a port lays opaque pixels, or any pixels on a clear picture; what falls off either
// bitmap is left out.
void oledCopyPixels(Quillmark::UBitmap& bitmap, const Quillmark::Rect& source, Quillmark::UBitmap& picture,
    const Quillmark::Point& at);

// The smallest rectangle outside which every pixel of the bitmap is clear; empty when all
// are.
Quillmark::Rect oledInkedArea(Quillmark::UBitmap& bitmap);

// Every pixel of the rectangle, clipped to the picture, set to the colour argb (premultiplied,
// as UColor::toArgb gives it), as filling the rectangle with an opaque one sets them; 0 clears
// them.
void oledFillPixels(Quillmark::UBitmap& picture, const Quillmark::Rect& rect, Quillmark::uint32 argb);

// As oledFillPixels, for the pixels of the rectangle that lie outside kept (all of them
// when kept is empty or apart): what a drawing lays over kept later need not be filled first.
void oledFillPixelsOutside(Quillmark::UBitmap& picture, const Quillmark::Rect& rect, const Quillmark::Rect& kept,
    Quillmark::uint32 argb);

} // namespace JLU
