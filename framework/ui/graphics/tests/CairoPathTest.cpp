/*
 * Checks the paths built by sinks and by the arc and round rectangle helpers, by reading back the
 * raw cairo elements and comparing points, counts and bounds. One helper splits a path's data into
 * elements, and a second one takes an arc's figure apart on top of it. The shape tests share one
 * box and its centre, so their expected coordinates can be worked out by hand. Some tests use the
 * process-wide factory, which may already exist when they start, so none of them expects it to be
 * absent.
 */
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/interfaces/IGraphicsPath.h"
#include "ui/graphics/interfaces/IPathSink.h"
#include "ui/graphics/cairo/paths/CairoGraphicsPath.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "ui/graphics/shapes/ShapePaths.h"
#include "base/core/object/OPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

using Quillmark::int32;
using Quillmark::kResultFalse;
using Quillmark::kResultOk;
using Quillmark::OPtr;
using namespace Quillmark::Graphics;

namespace {

// One element of a path: its kind and its points.
struct Element {
    cairo_path_data_type_t type;
    std::vector<Quillmark::Graphics::Point> points;
};

// Cairo stores a path as a flat array in which a header is followed by its points. The header's
// length counts the header itself: a move or line has length 2, a curve 4 and a close 1, so a
// close yields an element with no points.
std::vector<Element> elementsOf(IGraphicsPath* path)
{
    CairoGraphicsPath* cairo = CairoGraphicsPath::fromInterface(path);
    EXPECT_TRUE(cairo);
    std::vector<Element> elements;
    const auto& data = cairo->data();
    // Stepping by the header's length lands on the next header. A step of one would read point
    // data as a header.
    for (size_t i = 0; i < data.size(); i += size_t(data[i].header.length)) {
        Element element { data[i].header.type, {} };
        for (int32 k = 1; k < data[i].header.length; ++k)
            element.points.push_back({ data[i + k].point.x, data[i + k].point.y });
        elements.push_back(element);
    }
    return elements;
}

// The default tolerance suits coordinates that are computed exactly. Arc points pass a wider one,
// because their angles arrive as floats.
void expectPoint(const Quillmark::Graphics::Point& actual, double x, double y, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

// The figure of an arc: move to the centre, lines, close.
struct Arc {
    // Holds the start on the curve first, then the arc points, and last the line back to the
    // centre, so its size is the number of arc points plus two.
    std::vector<Quillmark::Graphics::Point> lines;
    bool closed = false;
};

// Needs at least four elements: the move to the centre, the line to the start, the line back and
// the close. The count is only an EXPECT, since a function that returns a value cannot use ASSERT.
Arc arcOf(IGraphicsPath* path, Quillmark::Graphics::Point centre)
{
    std::vector<Element> elements = elementsOf(path);
    Arc arc;
    EXPECT_GE(elements.size(), 4u);
    EXPECT_EQ(elements.front().type, CAIRO_PATH_MOVE_TO);
    expectPoint(elements.front().points[0], centre.x, centre.y);
    // Stops before the last element, which is judged separately as the close and has no point to
    // read.
    for (size_t i = 1; i + 1 < elements.size(); ++i) {
        EXPECT_EQ(elements[i].type, CAIRO_PATH_LINE_TO);
        arc.lines.push_back(elements[i].points[0]);
    }
    arc.closed = elements.back().type == CAIRO_PATH_CLOSE_PATH;
    expectPoint(arc.lines.back(), centre.x, centre.y);
    return arc;
}

// Left, top, right and bottom. The box is 100 wide and 50 high, so its ellipse has the radii 50
// and 25 around the centre (60, 45).
constexpr Quillmark::Rect kBox { 10, 20, 110, 70 };
constexpr Quillmark::Graphics::Point kCentre { 60, 45 };

} // namespace

TEST(CairoPathTest, SinksAppendFiguresAndBoundsCoverThem)
{
    OPtr<IGraphicsFactory> factory = adoptRef(createGraphicsFactory("GDI+"));
    OPtr<IGraphicsPath> path = adoptRef(factory->createPath());
    Quillmark::Graphics::Rect bounds;
    // A path without figures has no bounds and answers kResultFalse, which callers have to tell
    // apart from an empty rectangle.
    EXPECT_EQ(path->getBounds(bounds), kResultFalse);
    {
        OPtr<IPathSink> sink = adoptRef(path->openSink());
        sink->beginFigure({ 1, 2 }, true);
        sink->addLine({ 11, 7 });
        sink->endFigure(false);
    }
    ASSERT_EQ(path->getBounds(bounds), kResultOk);
    EXPECT_EQ(bounds.left, 1);
    EXPECT_EQ(bounds.top, 2);
    EXPECT_EQ(bounds.width, 10);
    EXPECT_EQ(bounds.height, 5);
    // An open figure stays open; the next figure starts anew.
    OPtr<IPathSink> sink = adoptRef(path->openSink());
    // This sink is still held when the path is read below, so ending a figure must be enough for
    // its elements to show up.
    sink->beginFigure({ 20, 20 }, false);
    sink->addBezier({ 30, 20 }, { 30, 30 }, { 20, 30 });
    sink->endFigure(true);
    std::vector<Element> elements = elementsOf(path);
    // Move and line from the first figure, then move, curve and close from the second. A close
    // after the line would make it six.
    ASSERT_EQ(elements.size(), 5u);
    EXPECT_EQ(elements[2].type, CAIRO_PATH_MOVE_TO);
    EXPECT_EQ(elements[3].type, CAIRO_PATH_CURVE_TO);
    EXPECT_EQ(elements[4].type, CAIRO_PATH_CLOSE_PATH);
    ASSERT_EQ(path->getBounds(bounds), kResultOk);
    // The bounds follow the curve, not its control points. Halfway along, x is (20 + 3 x 30 + 3 x
    // 30 + 20) / 8 = 27.5, and the first figure starts at 1, which gives 26.5. The control points
    // would give 29.
    EXPECT_NEAR(bounds.width, 26.5, 0.1);
}

TEST(CairoPathTest, BoundsComeFromThePathsOwnCoordinates)
{
    struct Case {
        const char* what;
        std::vector<std::vector<Quillmark::Graphics::Point>> figures; // a start, then lines or (three points) curves
        Quillmark::Graphics::Rect bounds;
    };
    // Cairo's own extents go through fixed point numbers with 1/256 steps, so the second case
    // fails if the bounds are taken from there. For the curve bulging up, the top is (0 - 30 - 30
    // + 0) / 8 = -7.5. The two figures span x from -3.25 to 6, a width of 9.25.
    const std::vector<Case> cases {
        { "a line", { { { 1, 2 }, { 11, 7 } } }, { 1, 2, 10, 5 } },
        { "off the 1/256 grid", { { { 0.1, 0.2 }, { 44.5638, 7.0001 } } }, { 0.1, 0.2, 44.4638, 6.8001 } },
        { "a curve bulging right", { { { 20, 20 }, { 30, 20 }, { 30, 30 }, { 20, 30 } } }, { 20, 20, 7.5, 10 } },
        { "a curve bulging up", { { { 0, 0 }, { 0, -10 }, { 10, -10 }, { 10, 0 } } }, { 0, -7.5, 10, 7.5 } },
        { "two figures", { { { 5, 5 }, { 6, 6 } }, { { -3.25, 9.125 }, { -1, 9.5 } } }, { -3.25, 5, 9.25, 4.5 } },
    };
    OPtr<IGraphicsFactory> factory = adoptRef(createGraphicsFactory("GDI+"));
    for (const Case& c : cases) {
        OPtr<IGraphicsPath> path = adoptRef(factory->createPath());
        {
            OPtr<IPathSink> sink = adoptRef(path->openSink());
            for (const auto& figure : c.figures) {
                sink->beginFigure(figure[0], true);
                // Four points are a start and the three points of a curve; a figure of two points
                // is a line.
                if (figure.size() == 4)
                    sink->addBezier(figure[1], figure[2], figure[3]);
                else
                    sink->addLine(figure[1]);
                sink->endFigure(true);
            }
        }
        Quillmark::Graphics::Rect bounds;
        ASSERT_EQ(path->getBounds(bounds), kResultOk) << c.what;
        EXPECT_DOUBLE_EQ(bounds.left, c.bounds.left) << c.what;
        EXPECT_DOUBLE_EQ(bounds.top, c.bounds.top) << c.what;
        EXPECT_DOUBLE_EQ(bounds.width, c.bounds.width) << c.what;
        EXPECT_DOUBLE_EQ(bounds.height, c.bounds.height) << c.what;
    }

    // An arc's lines: its bounds are those of its own points.
    OPtr<IGraphicsPath> arc = adoptRef(createArcPath({ 10, 20, 99, 67 }, 0.1f, 2.2f));
    ASSERT_TRUE(arc);
    // Seeded far outside the box the wrong way round, so that the first point replaces all four
    // values.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    // The elements include the move to the centre, so the centre counts towards the bounds as well
    // as the curve.
    for (const Element& element : elementsOf(arc))
        for (const Quillmark::Graphics::Point& point : element.points) {
            left = std::min(left, point.x);
            top = std::min(top, point.y);
            right = std::max(right, point.x);
            bottom = std::max(bottom, point.y);
        }
    Quillmark::Graphics::Rect bounds;
    ASSERT_EQ(arc->getBounds(bounds), kResultOk);
    EXPECT_DOUBLE_EQ(bounds.left, left);
    EXPECT_DOUBLE_EQ(bounds.top, top);
    EXPECT_DOUBLE_EQ(bounds.width, right - left);
    EXPECT_DOUBLE_EQ(bounds.height, bottom - top);
}

TEST(ShapePathTest, AQuarterArcHasOneLinePerDegree)
{
    // Angles are in radians from the right-hand side, and a positive sweep goes towards larger y:
    // the quarter runs from (110, 45) to (60, 70).
    OPtr<IGraphicsPath> path = adoptRef(createArcPath(kBox, 0, float(std::numbers::pi / 2)));
    ASSERT_TRUE(path);
    Arc arc = arcOf(path, kCentre);
    EXPECT_TRUE(arc.closed);
    // The start, 90 arc points and the centre.
    ASSERT_EQ(arc.lines.size(), 92u);
    expectPoint(arc.lines[0], 110, 45);
    // Index 0 is the start, so index 90 is the last arc point and index 91 the return to the
    // centre.
    expectPoint(arc.lines[90], 60, 70, 1e-4);
}

TEST(ShapePathTest, ArcPointsFollowTheSingleRemainingSweep)
{
    struct Case {
        float sweep;
        // Points after the start, without the line back to the centre; the check below adds those
        // two.
        size_t arcPoints;
    };
    const float pi = float(std::numbers::pi);
    // Half a degree and one degree both give a single point, and half a turn gives 181, not 180. A
    // sweep of a million radians stops at the 361 points of a full turn, so the size of a path
    // stays bounded whatever sweep is passed.
    for (Case c : { Case { pi / 360, 1 }, Case { pi / 180, 1 }, Case { pi, 181 }, Case { 2 * pi, 361 },
             Case { 1e6f, 361 } }) {
        OPtr<IGraphicsPath> path = adoptRef(createArcPath(kBox, 1, c.sweep));
        ASSERT_TRUE(path) << c.sweep;
        EXPECT_EQ(arcOf(path, kCentre).lines.size(), c.arcPoints + 2) << c.sweep;
    }
    // Half a degree lies one whole degree past the start.
    OPtr<IGraphicsPath> half = adoptRef(createArcPath(kBox, 0, pi / 360));
    Quillmark::Graphics::Point end = arcOf(half, kCentre).lines[1];
    // One degree along the ellipse is about (109.99, 45.44), where half a degree would be about
    // (110.00, 45.22).
    expectPoint(end, 60 + 50 * std::cos(std::numbers::pi / 180), 45 + 25 * std::sin(std::numbers::pi / 180), 1e-5);
}

// A negative sweep is not drawn backwards. It adds no arc points, so only the line to the start
// and the line back are left.
TEST(ShapePathTest, NegativeSweepsGiveOnlyTheStartAndUnboundedOnesNothing)
{
    OPtr<IGraphicsPath> path = adoptRef(createArcPath(kBox, float(std::numbers::pi), -1));
    ASSERT_TRUE(path);
    Arc arc = arcOf(path, kCentre);
    ASSERT_EQ(arc.lines.size(), 2u);
    // The start angle of pi is the middle of the left side.
    expectPoint(arc.lines[0], 10, 45, 1e-5);
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A sweep that is infinite or not a number has no usable count of points, so there is no path
    // at all. An infinite start is refused in the same way.
    EXPECT_EQ(createArcPath(kBox, 0, infinity), nullptr);
    EXPECT_EQ(createArcPath(kBox, 0, nan), nullptr);
    EXPECT_EQ(createArcPath(kBox, infinity, 1), nullptr);
}

TEST(ShapePathTest, AZeroSweepAsksForNoFactory)
{
    // Passing false only asks for the present factory and does not make one. The pointer is
    // compared with its earlier value, not with null, because another test may have made the
    // factory already.
    IGraphicsFactory* before = getGraphicsFactory(false);
    EXPECT_EQ(createArcPath(kBox, 0, 0), nullptr);
    // Negative zero compares equal to zero and has to take the same way out.
    EXPECT_EQ(createArcPath(kBox, 0, -0.0f), nullptr);
    EXPECT_EQ(getGraphicsFactory(false), before);
}

TEST(ShapePathTest, RoundRectanglesHaveFourLinesAndFourCorners)
{
    OPtr<IGraphicsPath> path = adoptRef(createRoundRectPath(kBox, 5));
    ASSERT_TRUE(path);
    std::vector<Element> e = elementsOf(path);
    // One move, four sides, four corners and one close. The corners sit at the even indices 2 to 8
    // and the sides at the odd indices 1 to 7.
    ASSERT_EQ(e.size(), 10u);
    expectPoint(e[0].points[0], 15, 20);
    expectPoint(e[1].points[0], 105, 20);
    // For a corner, the box's own corner and then the point where the curve ends. Both control
    // points of the curve lie on the box's corner, as the two equal checks below demand.
    const double corners[4][4] = { { 110, 20, 110, 25 }, { 110, 70, 105, 70 }, { 10, 70, 10, 65 }, { 10, 20, 15, 20 } };
    // Ends of the right, bottom and left sides, which stop 5 short of the next corner. The top
    // side was checked above.
    const double sides[3][2] = { { 110, 65 }, { 15, 70 }, { 10, 25 } };
    for (int32 i = 0; i < 4; ++i) {
        const Element& corner = e[size_t(2 + 2 * i)];
        ASSERT_EQ(corner.type, CAIRO_PATH_CURVE_TO);
        expectPoint(corner.points[0], corners[i][0], corners[i][1]);
        expectPoint(corner.points[1], corners[i][0], corners[i][1]);
        expectPoint(corner.points[2], corners[i][2], corners[i][3]);
        // The last corner ends where the figure began, so the close follows it and there is no
        // fourth side to look for here.
        if (i < 3)
            expectPoint(e[size_t(3 + 2 * i)].points[0], sides[i][0], sides[i][1]);
    }
    EXPECT_EQ(e[9].type, CAIRO_PATH_CLOSE_PATH);
}

TEST(ShapePathTest, TheDefaultRadiusIsATenthOfTheWidthAndNoneIsClamped)
{
    OPtr<IGraphicsPath> byDefault = adoptRef(createRoundRectPath(kBox, -1));
    // A negative radius asks for the default: the box is 100 wide, so the radius is 10 and the
    // figure starts at 10 + 10 = 20.
    expectPoint(elementsOf(byDefault)[0].points[0], 20, 20);
    OPtr<IGraphicsPath> large = adoptRef(createRoundRectPath(kBox, 30));
    std::vector<Element> e = elementsOf(large);
    // A radius of 30 is more than half the height of 50 and is still used as given. The first
    // corner ends at 20 + 30 = 50, and the right side then runs back up to 70 - 30 = 40.
    expectPoint(e[2].points[2], 110, 50);
    expectPoint(e[3].points[0], 110, 40);
    OPtr<IGraphicsPath> square = adoptRef(createRoundRectPath(kBox, 0));
    // A radius of 0 starts on the box's corner itself.
    expectPoint(elementsOf(square)[0].points[0], 10, 20);
}

TEST(ShapePathTest, AnEmptyPathComesFromTheProcessFactory)
{
    OPtr<IGraphicsPath> path = adoptRef(createGraphicsPath());
    ASSERT_TRUE(path);
    Quillmark::Graphics::Rect bounds;
    EXPECT_EQ(path->getBounds(bounds), kResultFalse);
    // Making the path must have left a process-wide factory behind, whether or not there was one
    // before.
    EXPECT_TRUE(getGraphicsFactory(false));
}
