#pragma once

#include "base/core/geometry/Rect.h"

// Laying one part of a bitmap side by side into a span, as the nine-part bitmap tiles its
// edges and centre. place(source, destination) receives each tile.
namespace Quillmark::PartTiling {

inline Rect transposed(const Rect& r)
{
    return Rect(r.top, r.left, r.bottom, r.right);
}

// Lays part side by side from the left of span: a first tile narrowed by the offset (the
// remainder keeps the offset's sign), whole tiles, and a last one cut at span's right.
// Tiles are as high as the part, or as span when fullHeight. place(source, destination)
// receives each tile.
template<class Place>
inline void tileHorizontally(const Rect& part, const Rect& span, int32 offset, bool fullHeight, Place place)
{
    int32 width = part.right - part.left;
    if (width <= 0)
        return;
    int32 top = span.top;
    int32 bottom = top + (fullHeight ? span.bottom - span.top : part.bottom - part.top);
    int32 x = span.left;
    int32 skip = offset % width;
    if (skip != 0) {
        place(Rect(part.left + skip, part.top, part.right, part.bottom), Rect(x, top, x + width - skip, bottom));
        x += width - skip;
    }
    for (; x + width <= span.right; x += width)
        place(part, Rect(x, top, x + width, bottom));
    if (span.right >= x)
        place(Rect(part.left, part.top, part.right - (x + width - span.right), part.bottom), Rect(x, top, span.right, bottom));
}

// The same from the top of span downwards; tiles as wide as the part, or as span.
template<class Place>
inline void tileVertically(const Rect& part, const Rect& span, int32 offset, bool fullWidth, Place place)
{
    tileHorizontally(transposed(part), transposed(span), offset, fullWidth,
        [&place](const Rect& source, const Rect& destination) { place(transposed(source), transposed(destination)); });
}

} // namespace Quillmark::PartTiling
