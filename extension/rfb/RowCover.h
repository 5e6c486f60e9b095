#pragma once

#include "base/core/geometry/Rect.h"

#include <vector>

namespace Quillmark::RFB {

// The rectangles across one row of a sweep down a set of rectangles, by left edge, and the
// spans they cover there. The sweep calls takeIn at each row where rectangles start or end,
// top to bottom.
class RowCover {
public:
    void clear() { m_rects.clear(); }
    // Drops the rectangles that end at or above top and takes in those of [starting,
    // startingEnd), which start at top, sorted by left. Answers the row at which the first
    // of the rectangles across the row ends (the largest int32 when none is).
    int32 takeIn(const Rect* starting, const Rect* startingEnd, int32 top);
    // The rectangles across the row, sorted by left.
    const std::vector<Rect>& rects() const { return m_rects; }
    // Appends to out the spans that the rectangles across the row cover, as rectangles of
    // the rows top to bottom: sorted, neither touching nor overlapping.
    void appendSpans(std::vector<Rect>& out, int32 top, int32 bottom) const;

private:
    std::vector<Rect> m_rects;
    // What takeIn builds, then swapped with m_rects.
    std::vector<Rect> m_next;
};

} // namespace Quillmark::RFB
