/*
 * Orders a line's two points and, for aliased drawing, snaps them to the pixel grid; oblique lines
 * are only floored.
 */
#include "ui/graphics/cairo/devices/LineEnds.h"

#include <cmath>
#include <utility>

namespace Quillmark::Graphics {

LineEnds LineEnds::align(bool antialias, bool dashed, int32 penWidth, Point from, Point to)
{
    // Done ahead of the antialias return, so both modes get ordered ends.
    if (from.x > to.x || (from.x == to.x && from.y > to.y))
        std::swap(from, to);
    if (antialias)
        return { from.x, from.y, to.x, to.y };
    LineEnds ends { std::floor(from.x), std::floor(from.y), std::floor(to.x), std::floor(to.y) };
    bool even = penWidth % 2 == 0;
    if (ends.y1 == ends.y2) {
        // Works from the unfloored end: for to.x = 10 a solid line ends at ceil(9) + 0.5 = 9.5, a
        // dashed one at 10.
        ends.x2 = dashed ? std::ceil(to.x) : std::ceil(to.x - 1) + 0.5;
        if (even) {
            ends.y1 += 1;
            ends.y2 += 1;
        }
    } else if (ends.x1 == ends.x2) {
        ends.y2 = dashed ? std::ceil(to.y) : std::ceil(to.y - 1) + 0.5;
        if (even) {
            ends.x1 += 1;
            ends.x2 += 1;
        }
    }
    return ends;
}

} // namespace Quillmark::Graphics
