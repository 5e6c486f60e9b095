#include "base/core/geometry/Rect.h"

#include <algorithm>

namespace Quillmark {

bool Rect::rectOverlap(const Rect& other) const
{
    return overlapsH(other) && overlapsV(other);
}

bool Rect::overlapsH(const Rect& other) const
{
    return std::max(left, other.left) <= std::min(right, other.right);
}

bool Rect::overlapsV(const Rect& other) const
{
    return std::max(top, other.top) <= std::min(bottom, other.bottom);
}

int32 Rect::overlapWidth(const Rect& other) const
{
    return std::max(0, std::min(right, other.right) - std::max(left, other.left));
}

int32 Rect::overlapHeight(const Rect& other) const
{
    return std::max(0, std::min(bottom, other.bottom) - std::max(top, other.top));
}

bool Rect::lineInside(const Point& p1, const Point& p2) const
{
    return pointInside(p1) && pointInside(p2);
}

void Rect::moveTo(const Point& point)
{
    right += point.x - left;
    bottom += point.y - top;
    left = point.x;
    top = point.y;
}

void Rect::inset(int32 d)
{
    inset(d, d, d, d);
}

void Rect::inset(int32 dx, int32 dy)
{
    inset(dx, dy, dx, dy);
}

void Rect::inset(int32 l, int32 t, int32 r, int32 b)
{
    left += l;
    top += t;
    right -= r;
    bottom -= b;
}

bool Rect::moveInside(const Rect& bounds)
{
    if (right - left > bounds.right - bounds.left || bottom - top > bounds.bottom - bounds.top)
        return false;
    if (left < bounds.left)
        moveTo(Point(bounds.left, top));
    else if (right > bounds.right)
        moveTo(Point(bounds.right - (right - left), top));
    if (top < bounds.top)
        moveTo(Point(left, bounds.top));
    else if (bottom > bounds.bottom)
        moveTo(Point(left, bounds.bottom - (bottom - top)));
    return true;
}

void Rect::centerH(const Rect& other)
{
    moveTo(Point(other.left + ((other.right - other.left) - (right - left)) / 2, top));
}

void Rect::centerV(const Rect& other)
{
    moveTo(Point(left, other.top + ((other.bottom - other.top) - (bottom - top)) / 2));
}

void Rect::center(const Rect& other)
{
    centerH(other);
    centerV(other);
}

bool Rect::getIntersection(const Rect& a, const Rect& b, Rect& out)
{
    out = Rect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom));
    if (out.right >= out.left && out.bottom >= out.top)
        return true;
    out = Rect();
    return false;
}

bool Rect::join(const Rect& other)
{
    if (other.isEmpty())
        return false;
    if (isEmpty()) {
        *this = other;
        return true;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
    return true;
}

bool Rect::subtract(const Rect& other)
{
    if (other.rectInside(*this)) {
        *this = Rect();
        return false;
    }
    int32 overlapLeft = std::max(left, other.left);
    int32 overlapTop = std::max(top, other.top);
    int32 overlapRight = std::min(right, other.right);
    int32 overlapBottom = std::max(std::min(bottom, other.bottom), overlapTop);
    if (overlapRight > overlapLeft && overlapBottom > overlapTop) {
        if (overlapRight - overlapLeft >= right - left) {
            if (overlapTop > top)
                bottom = overlapTop;
            else if (overlapBottom < bottom)
                top = overlapBottom;
        }
        if (overlapBottom - overlapTop >= bottom - top) {
            if (overlapLeft > left)
                right = overlapLeft;
            else if (overlapRight < right)
                left = overlapRight;
        }
    }
    return !isEmpty();
}

void Rect::bound(Point& point) const
{
    point.x = std::min(std::max(point.x, left), right);
    point.y = std::min(std::max(point.y, top), bottom);
}

bool Rect::clipTest(double p, double q, double& t0, double& t1)
{
    if (p == 0)
        return q >= 0;
    double r = q / p;
    if (p < 0) {
        if (r > t1)
            return false;
        t0 = std::max(t0, r);
    } else {
        if (r < t0)
            return false;
        t1 = std::min(t1, r);
    }
    return true;
}

bool Rect::clipLine(Point& p1, Point& p2) const
{
    if (lineInside(p1, p2))
        return true;
    double dx = double(p2.x) - p1.x;
    double dy = double(p2.y) - p1.y;
    double t0 = 0;
    double t1 = 1;
    if (!clipTest(-dx, double(p1.x) - left, t0, t1) || !clipTest(dx, double(right) - p1.x, t0, t1)
        || !clipTest(-dy, double(p1.y) - top, t0, t1) || !clipTest(dy, double(bottom) - p1.y, t0, t1))
        return false;
    Point start = p1;
    if (t1 < 1)
        p2 = Point(start.x + int32(dx * t1), start.y + int32(dy * t1));
    if (t0 > 0)
        p1 = Point(start.x + int32(dx * t0), start.y + int32(dy * t0));
    return true;
}

bool Rect::clipLine(const Point& p1, const Point& p2) const
{
    Point a = p1;
    Point b = p2;
    return clipLine(a, b);
}

void Rect::getPoint(int32 code, Point& out) const
{
    int32 centerX = left + (right - left) / 2;
    int32 centerY = top + (bottom - top) / 2;
    switch (code) {
    case Point::kNorth:
        out = Point(centerX, top);
        break;
    case Point::kNorthEast:
        out = Point(right, top);
        break;
    case Point::kEast:
        out = Point(right, centerY);
        break;
    case Point::kSouthEast:
        out = Point(right, bottom);
        break;
    case Point::kSouth:
        out = Point(centerX, bottom);
        break;
    case Point::kSouthWest:
        out = Point(left, bottom);
        break;
    case Point::kWest:
        out = Point(left, centerY);
        break;
    case Point::kNorthWest:
        out = Point(left, top);
        break;
    case Point::kCenter:
        out = Point(centerX, centerY);
        break;
    default:
        break;
    }
}

} // namespace Quillmark
