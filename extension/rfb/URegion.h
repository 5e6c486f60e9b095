#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/templates/TArray.h"

#include <vector>

namespace Quillmark::RFB {

// A set of pixels as non-overlapping, non-empty rectangles in bands: a band is a run of
// rectangles with the same top and bottom, bands are sorted by top and do not overlap,
// and within a band the rectangles are sorted by left and neither touch nor overlap.
// Bands that an operation builds where both regions have rows merge with the band above
// them when they continue it with the same edges. The extents bound every rectangle (all
// zero for an empty region). The rectangles are the array's elements, in band order.
class URegion : public TArray<Rect> {
public:
    URegion();
    // The empty region for an empty rectangle.
    explicit URegion(const Rect& rect);
    URegion(const URegion& other);
    URegion& operator=(const URegion& other);

    const Rect& extents() const { return m_extents; }
    void clear();
    void setRect(const Rect& rect);

    URegion unite(const URegion& other) const;
    void uniteWith(const URegion& other);
    URegion intersect(const URegion& other) const;
    void intersectWith(const URegion& other);
    // This region minus other.
    URegion subtract(const URegion& other) const;
    void subtractFrom(const URegion& other);

    // Appends the rectangles to out, bands top to bottom or bottom to top and each band's
    // rectangles left to right or right to left; with maxArea above 0 each is cut into
    // strips of at most maxArea / width rows (its full height when that is 0). True when
    // out holds rectangles.
    bool getRects(TArray<Rect>& out, bool leftToRight, bool topToBottom, int32 maxArea) const;

    bool operator==(const URegion& other) const;
    bool containsPoint(const Point& point) const;
    // Whether every pixel of rect is in the region.
    bool containsRect(const Rect& rect) const;
    void translate(int32 dx, int32 dy);

    // The band walk's pieces: what a callback is given and what it appends to.
    using Rects = std::vector<Rect>;
    struct Band {
        const Rect* begin;
        const Rect* end;
    };

private:
    using OverlapOp = void (*)(Rects& out, Band a, Band b, int32 top, int32 bottom);
    using NonOverlapOp = void (*)(Rects& out, Band band, int32 top, int32 bottom);

    // Puts the rectangles of the operation in out.
    static void bandWalk(const URegion& a, const URegion& b, OverlapOp overlap, NonOverlapOp nonOverlapA,
        NonOverlapOp nonOverlapB, Rects& out);
    // Takes the rectangles as the region's, keeping room that they use at least half of.
    void assign(const Rects& rects);
    void computeExtents();

    Rect m_extents;
    // The band walk's output for the operations on this region, kept between them so that
    // they allocate nothing; never copied.
    Rects m_walk;
};

} // namespace Quillmark::RFB
