#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class Rect;

// An integer point; y grows downwards. Direction codes: 0 north, 1 north-east, 2 east,
// 3 south-east, 4 south, 5 south-west, 6 west, 7 north-west, 8 centre (equal).
class Point {
public:
    enum Direction : int32 {
        kNorth,
        kNorthEast,
        kEast,
        kSouthEast,
        kSouth,
        kSouthWest,
        kWest,
        kNorthWest,
        kCenter,
    };

    constexpr Point() = default;
    constexpr Point(int32 x, int32 y)
        : x(x)
        , y(y)
    {
    }

    bool operator==(const Point&) const = default;

    bool isInside(const Rect& rect) const;
    double distance(const Point& other) const;
    // The angle of the line to other, in radians; 0 for the same point.
    double angle(const Point& other) const;
    // This point as a vector, projected onto the vector direction.
    void project(const Point& direction, Point& out) const;
    double length() const;
    // Whether this point lies in that direction from other.
    bool isInDirection(int32 code, const Point& other) const;

    int32 x = 0;
    int32 y = 0;
};

} // namespace Quillmark
