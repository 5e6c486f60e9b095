#pragma once

#include "base/core/geometry/Rect.h"

#include <vector>

namespace Quillmark::RFB {

// The rectangles across one row of a sweep down a set of rectangles, by left edge, and the
// band of the spans they cover there. The sweep calls appendBand at each row where
// rectangles start or end, top to bottom.
class RowCover {
public:
    void clear() { m_rects.clear(); }
    // Drops the rectangles that end at or above top and takes in those of [starting,
    // startingEnd), which start at top, sorted by left. Then appends to out the band of rows
    // from top of the spans that they and those of [first, last) (a band's, sorted by left)
    // cover together: a rectangle for each span, sorted, neither touching nor overlapping,
    // its bottom the caller's to set. Answers the row at which the first of the rectangles
    // across the row ends (the largest int32 when none is).
    int32 appendBand(std::vector<Rect>& out, const Rect* starting, const Rect* startingEnd, const Rect* first,
        const Rect* last, int32 top);

private:
    // Puts the rectangles that go on across top, and those that start there, in m_rects.
    int32 takeIn(const Rect* starting, const Rect* startingEnd, int32 top);
    void appendSpans(std::vector<Rect>& out, int32 top) const;
    void appendSpansWith(std::vector<Rect>& out, const Rect* first, const Rect* last, int32 top) const;

    std::vector<Rect> m_rects;
    // What takeIn builds, then swapped with m_rects.
    std::vector<Rect> m_next;
};

} // namespace Quillmark::RFB
