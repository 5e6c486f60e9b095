#include "base/core/geometry/Point.h"

#include "base/core/geometry/Rect.h"

#include <cmath>

namespace Quillmark {

bool Point::isInside(const Rect& rect) const
{
    return rect.pointInside(*this);
}

double Point::distance(const Point& other) const
{
    double dx = double(other.x) - x;
    double dy = double(other.y) - y;
    return std::sqrt(dx * dx + dy * dy);
}

double Point::angle(const Point& other) const
{
    if (other == *this)
        return 0;
    return std::atan((double(other.y) - y) / (double(other.x) - x));
}

void Point::project(const Point& direction, Point& out) const
{
    double dx = direction.x;
    double dy = direction.y;
    double norm = dx * dx + dy * dy;
    if (norm == 0)
        norm = 1;
    double d = (dx * x + dy * y) / norm;
    out = Point(int32(dx * d), int32(dy * d));
}

double Point::length() const
{
    return std::sqrt(double(x) * x + double(y) * y);
}

bool Point::isInDirection(int32 code, const Point& other) const
{
    switch (code) {
    case kNorth:
        return y < other.y;
    case kNorthEast:
        return y < other.y && x > other.x;
    case kEast:
        return x > other.x;
    case kSouthEast:
        return y > other.y && x > other.x;
    case kSouth:
        return y > other.y;
    case kSouthWest:
        return y > other.y && x < other.x;
    case kWest:
        return x < other.x;
    case kNorthWest:
        return y < other.y && x < other.x;
    case kCenter:
        return *this == other;
    default:
        return false;
    }
}

} // namespace Quillmark
