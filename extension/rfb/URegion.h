#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/templates/TArray.h"

#include <vector>

namespace Quillmark::RFB {

// A set of pixels as non-overlapping, non-empty rectangles in bands: a band is a run of
// rectangles with the same top and bottom, bands are sorted by top and do not overlap,
// and within a band the rectangles are sorted by left and neither touch nor overlap.
// A band that an operation builds merges with the band above it when it continues it with
// the same edges, except the bands copied from the part of one region below the other's
// last band. The extents bound every rectangle (all zero for an empty region). The
// rectangles are kept in one array, in band order.
//
// Uniting a single rectangle is deferred: the rectangles united one by one since the bands
// were last read wait in order, and the first read that needs the bands brings them all in
// with one sweep down the rows. A read sees the bands that uniting them one at a time gives.
// So a read, though const, may write the region: a region that two threads read at once
// needs a lock, as one that they write does.
class URegion {
public:
    URegion();
    // The empty region for an empty rectangle.
    explicit URegion(const Rect& rect);
    URegion(const URegion& other);
    URegion& operator=(const URegion& other);
    ~URegion();

    const Rect& extents() const { return m_extents; }
    bool isEmpty() const { return m_pending.rects.empty() && m_rects.isEmpty(); }
    int32 count() const;
    const Rect& operator[](int32 index) const;
    const Rect* begin() const;
    const Rect* end() const;

    void clear();
    // Takes the rectangle by value: it may be one of the region's own, which clearing ends.
    void setRect(Rect rect);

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

    // The rectangles united one by one and not yet in the bands, with what their unions
    // would have done to the bands' edges.
    struct Pending {
        Rects rects;
        // The row at which each union's band walk ended, where its bands stay apart from the
        // ones below even where they are alike, while no later walk passes it; the topmost
        // last. The first is the bottommost row a walk ended at, as no walk passed it: the
        // settled bands' own edges above it merge where alike.
        std::vector<int32> splits;
        // Whether the region is one rectangle.
        bool single = false;

        // Keeps the room of the lists, for the next unions.
        void reset()
        {
            rects.clear();
            splits.clear();
            single = false;
        }
    };

    bool isSingle() const;
    void uniteWithRect(const Rect& rect);
    // A part of the extents that the settled bands leave out, or empty when they have none.
    Rect findHole() const;
    // Brings the pending rectangles into the bands.
    void settle() const
    {
        if (!m_pending.rects.empty()) [[unlikely]]
            sweep();
    }
    void sweep() const;
    // Makes the rectangles of the operation on a and b result's (which may be a); the
    // extents and the hole are the caller's to set.
    static void bandWalk(const URegion& a, const URegion& b, OverlapOp overlap, NonOverlapOp nonOverlapA,
        NonOverlapOp nonOverlapB, const URegion& result);
    // Unites the settled bands with other's by the band walk.
    void walkUnion(const URegion& other);
    // Make result the intersection or the difference of a and b; result may be a.
    static void intersection(const URegion& a, const URegion& b, URegion& result);
    static void difference(const URegion& a, const URegion& b, URegion& result);
    // Takes the n rectangles as the region's, keeping room that they use at least half of.
    void takeRects(const Rect* rects, int32 n) const;
    // Gives the array's room to the store, leaving it without room.
    void giveRoom() const;
    // Sets the extents from the rectangles; no hole is known then.
    void computeExtents();

    mutable TArray<Rect> m_rects;
    mutable Pending m_pending;
    Rect m_extents;
    // A part of the extents that the region leaves out, where one is known (else empty):
    // while it is there, the region is not one rectangle.
    Rect m_hole;
};

} // namespace Quillmark::RFB
