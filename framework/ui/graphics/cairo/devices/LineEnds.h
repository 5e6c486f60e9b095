#pragma once

#include "ui/graphics/interfaces/GraphicsTypes.h"

namespace Quillmark::Graphics {

// The end points of a line as the device draws it, left (or upper) point first. In aliased
// drawing, pixel centres lie on whole coordinates: the points are floored, a horizontal
// or vertical solid line ends half a pixel before the pixel that holds its far end (a
// dashed one on that pixel's centre), and an even-width line moves one pixel down or right
// so that its width covers the same rows or columns as the odd width below it.
struct LineEnds {
    double x1;
    double y1;
    double x2;
    double y2;

    static LineEnds align(bool antialias, bool dashed, int32 penWidth, Point from, Point to);

    bool isHorizontal() const { return y1 == y2; }
    bool isVertical() const { return x1 == x2; }
};

} // namespace Quillmark::Graphics
