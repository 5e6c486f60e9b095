#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/object/Types.h"

namespace Quillmark {

// An integer rectangle. Right and bottom are exclusive for point tests; the rectangle is
// empty when right <= left or bottom <= top.
class Rect {
public:
    constexpr Rect() = default;
    constexpr Rect(int32 left, int32 top, int32 right, int32 bottom)
        : left(left)
        , top(top)
        , right(right)
        , bottom(bottom)
    {
    }

    bool operator==(const Rect&) const = default;
    void copyTo(Rect& out) const { out = *this; }

    bool isEmpty() const { return right <= left || bottom <= top; }
    bool pointInside(const Point& point) const
    {
        return left <= point.x && point.x < right && top <= point.y && point.y < bottom;
    }
    // Other lies completely inside this one; edges may coincide.
    bool rectInside(const Rect& other) const
    {
        return other.left >= left && other.top >= top && other.right <= right && other.bottom <= bottom;
    }
    // Rectangles that only touch overlap.
    bool rectOverlap(const Rect& other) const;
    // The rectangles share at least one pixel; ones that only touch do not.
    bool intersects(const Rect& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool overlapsH(const Rect& other) const;
    bool overlapsV(const Rect& other) const;
    int32 overlapWidth(const Rect& other) const;
    int32 overlapHeight(const Rect& other) const;
    bool lineInside(const Point& p1, const Point& p2) const;

    // Top left to point, size kept.
    void moveTo(const Point& point);
    // Edges move inwards; negative amounts grow.
    void inset(int32 d);
    void inset(int32 dx, int32 dy);
    void inset(int32 l, int32 t, int32 r, int32 b);
    // Shifts this rectangle into bounds; false when it is too large to fit.
    bool moveInside(const Rect& bounds);
    void centerH(const Rect& other);
    void centerV(const Rect& other);
    void center(const Rect& other);

    // out = the overlap of a and b; true when it has no negative extent, so touching
    // rectangles answer an empty intersection and true. Otherwise out is all zero.
    static bool getIntersection(const Rect& a, const Rect& b, Rect& out);
    // Grows to include other; an empty rectangle becomes other. False when other is empty.
    bool join(const Rect& other);
    // Cuts away what other covers where one edge can move; false when nothing is left.
    bool subtract(const Rect& other);
    // Clamps point into this rectangle, right and bottom inclusive.
    void bound(Point& point) const;
    // Clips the segment to this rectangle (right and bottom inclusive); false, with the
    // points unchanged, when no part of it is visible.
    bool clipLine(Point& p1, Point& p2) const;
    // Only whether some part of the segment is visible.
    bool clipLine(const Point& p1, const Point& p2) const;
    // out = the reference point of a direction code (see Point); other codes leave it.
    void getPoint(int32 code, Point& out) const;

    int32 left = 0;
    int32 top = 0;
    int32 right = 0;
    int32 bottom = 0;

private:
    static bool clipTest(double p, double q, double& t0, double& t1);
};

inline int32 width(const Rect& r)
{
    return r.right - r.left;
}

inline int32 height(const Rect& r)
{
    return r.bottom - r.top;
}

} // namespace Quillmark
