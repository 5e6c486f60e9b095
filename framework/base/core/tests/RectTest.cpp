#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

namespace Quillmark {

void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

void PrintTo(const Point& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

} // namespace Quillmark

using namespace Quillmark;

TEST(Rect, PointTestsExcludeRightAndBottom)
{
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.pointInside({ 9, 9 }));
    EXPECT_FALSE(r.pointInside({ 10, 5 }));
    EXPECT_TRUE(Point(0, 0).isInside(r));
    EXPECT_TRUE(r.lineInside({ 0, 0 }, { 9, 9 }));
    EXPECT_FALSE(r.lineInside({ 0, 0 }, { 9, 10 }));
    EXPECT_TRUE(Rect(5, 5, 5, 9).isEmpty());
}

TEST(Rect, TouchingRectanglesOverlap)
{
    Rect a(0, 0, 10, 10);
    Rect b(10, 0, 20, 10);
    EXPECT_TRUE(a.rectOverlap(b));
    EXPECT_EQ(a.overlapWidth(b), 0);
    EXPECT_EQ(a.overlapHeight(b), 10);
    Rect out(1, 1, 1, 1);
    EXPECT_TRUE(Rect::getIntersection(a, b, out));
    EXPECT_EQ(out, Rect(10, 0, 10, 10));

    Rect far(11, 20, 30, 30);
    EXPECT_FALSE(a.rectOverlap(far));
    EXPECT_FALSE(a.overlapsH(far));
    EXPECT_FALSE(a.overlapsV(far));
    EXPECT_FALSE(Rect::getIntersection(a, far, out));
    EXPECT_EQ(out, Rect());

    EXPECT_TRUE(a.rectInside(Rect(0, 0, 10, 10)));
    EXPECT_FALSE(a.rectInside(Rect(0, 0, 11, 10)));
}

TEST(Rect, Subtract)
{
    struct Case {
        Rect cut;
        Rect left;
        bool result;
    };
    const Case cases[] = {
        { { 0, 5, 10, 20 }, { 0, 0, 10, 5 }, true },
        { { -5, -5, 20, 20 }, { 0, 0, 0, 0 }, false },
        { { 3, 3, 6, 6 }, { 0, 0, 10, 10 }, true },
        { { -1, -5, 11, 4 }, { 0, 4, 10, 10 }, true },
        { { 6, -1, 12, 11 }, { 0, 0, 6, 10 }, true },
        { { -2, 0, 4, 10 }, { 4, 0, 10, 10 }, true },
        { { 20, 20, 30, 30 }, { 0, 0, 10, 10 }, true },
    };
    for (const Case& c : cases) {
        Rect r(0, 0, 10, 10);
        EXPECT_EQ(r.subtract(c.cut), c.result);
        EXPECT_EQ(r, c.left);
    }
}

TEST(Rect, ClipLine)
{
    struct Case {
        Point p1, p2;
        bool visible;
        Point clipped1, clipped2;
    };
    const Case cases[] = {
        { { -5, 5 }, { 15, 5 }, true, { 0, 5 }, { 10, 5 } },
        { { 5, -5 }, { 5, 5 }, true, { 5, 0 }, { 5, 5 } },
        { { 2, 2 }, { 3, 3 }, true, { 2, 2 }, { 3, 3 } },
        { { -5, -5 }, { -1, 20 }, false, { -5, -5 }, { -1, 20 } },
        { { -10, 0 }, { 0, -10 }, false, { -10, 0 }, { 0, -10 } },
        { { 15, 7 }, { -5, 7 }, true, { 10, 7 }, { 0, 7 } },
    };
    Rect r(0, 0, 10, 10);
    for (const Case& c : cases) {
        Point p1 = c.p1;
        Point p2 = c.p2;
        EXPECT_EQ(r.clipLine(p1, p2), c.visible);
        EXPECT_EQ(p1, c.clipped1);
        EXPECT_EQ(p2, c.clipped2);
        const Point q1 = c.p1;
        const Point q2 = c.p2;
        EXPECT_EQ(r.clipLine(q1, q2), c.visible);
    }
}

TEST(Rect, MovingAndCentring)
{
    Rect r(90, 0, 110, 10);
    EXPECT_TRUE(r.moveInside({ 0, 0, 100, 100 }));
    EXPECT_EQ(r, Rect(80, 0, 100, 10));
    r = Rect(-3, -4, 7, 6);
    EXPECT_TRUE(r.moveInside({ 0, 0, 100, 100 }));
    EXPECT_EQ(r, Rect(0, 0, 10, 10));
    EXPECT_FALSE(Rect(0, 0, 101, 5).moveInside({ 0, 0, 100, 100 }));

    r.center({ 0, 0, 21, 31 });
    EXPECT_EQ(r, Rect(5, 10, 15, 20));
    r.centerH({ 100, 0, 110, 0 });
    EXPECT_EQ(r, Rect(100, 10, 110, 20));
    r.moveTo({ 1, 2 });
    EXPECT_EQ(r, Rect(1, 2, 11, 12));

    r.inset(1);
    EXPECT_EQ(r, Rect(2, 3, 10, 11));
    r.inset(-2, 1);
    EXPECT_EQ(r, Rect(0, 4, 12, 10));
    r.inset(1, 2, 3, 4);
    EXPECT_EQ(r, Rect(1, 6, 9, 6));
}

TEST(Rect, Join)
{
    Rect r;
    EXPECT_TRUE(r.join({ 1, 2, 3, 4 }));
    EXPECT_EQ(r, Rect(1, 2, 3, 4));
    EXPECT_TRUE(r.join({ -1, 3, 2, 8 }));
    EXPECT_EQ(r, Rect(-1, 2, 3, 8));
    EXPECT_FALSE(r.join({ 50, 50, 50, 60 }));
    EXPECT_EQ(r, Rect(-1, 2, 3, 8));
}

TEST(Rect, ReferencePointsAndBounds)
{
    const Point expected[] = { { 4, 0 }, { 9, 0 }, { 9, 4 }, { 9, 9 }, { 4, 9 }, { 0, 9 }, { 0, 4 }, { 0, 0 }, { 4, 4 } };
    Rect r(0, 0, 9, 9);
    for (int32 code = 0; code < 9; ++code) {
        Point p(-1, -1);
        r.getPoint(code, p);
        EXPECT_EQ(p, expected[code]) << "code " << code;
    }
    Point untouched(7, 7);
    r.getPoint(9, untouched);
    EXPECT_EQ(untouched, Point(7, 7));

    Point p(20, -3);
    r.bound(p);
    EXPECT_EQ(p, Point(9, 0));
}

TEST(Point, Geometry)
{
    EXPECT_DOUBLE_EQ(Point(0, 0).distance({ 3, 4 }), 5.0);
    EXPECT_DOUBLE_EQ(Point(3, 4).length(), 5.0);
    EXPECT_DOUBLE_EQ(Point(0, 0).angle({ 1, 1 }), std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(Point(0, 0).angle({ 0, -5 }), -std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(Point(2, 2).angle({ 2, 2 }), 0.0);

    Point out;
    Point(3, 5).project({ 1, 0 }, out);
    EXPECT_EQ(out, Point(3, 0));
    Point(4, 0).project({ 1, 1 }, out);
    EXPECT_EQ(out, Point(2, 2));
    Point(4, 0).project({ 0, 0 }, out);
    EXPECT_EQ(out, Point(0, 0));
    Point(3, 0).project({ -2, -2 }, out);
    EXPECT_EQ(out, Point(1, 1));
}

TEST(Point, Directions)
{
    const Point other(5, 5);
    struct Case {
        Point p;
        int32 trueCodes; // bit n set when the point lies in direction n from other
    };
    const Case cases[] = {
        { { 5, 0 }, 1 << Point::kNorth },
        { { 9, 0 }, 1 << Point::kNorth | 1 << Point::kNorthEast | 1 << Point::kEast },
        { { 9, 9 }, 1 << Point::kEast | 1 << Point::kSouthEast | 1 << Point::kSouth },
        { { 0, 9 }, 1 << Point::kSouth | 1 << Point::kSouthWest | 1 << Point::kWest },
        { { 0, 0 }, 1 << Point::kWest | 1 << Point::kNorthWest | 1 << Point::kNorth },
        { { 5, 5 }, 1 << Point::kCenter },
    };
    for (const Case& c : cases) {
        for (int32 code = 0; code < 10; ++code)
            EXPECT_EQ(c.p.isInDirection(code, other), ((c.trueCodes >> code) & 1) != 0)
                << "(" << c.p.x << ", " << c.p.y << ") code " << code;
    }
}
