/*
 * Stores a path as a flat array of cairo_path_data_t, in which each element is a header followed
 * by its points. The drawing methods all append through addElement, which keeps header lengths and
 * points consistent; getBounds and Cairo itself step through the array by those lengths. The
 * bounds are computed here from the stored points, with curves solved for their extreme points.
 */
#include "ui/graphics/cairo/paths/CairoGraphicsPath.h"

#include "ui/graphics/cairo/paths/CairoPathSink.h"

#include <algorithm>
#include <cmath>

namespace Quillmark::Graphics {

tresult CairoGraphicsPath::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IGraphicsPath>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

CairoGraphicsPath* CairoGraphicsPath::fromInterface(FUnknown* object)
{
    FObject* identity = queryInterfaceOf<FObject>(object);
    if (!identity)
        return nullptr;
    bool own = identity->isTypeOf("CairoGraphicsPath", true);
    identity->release();
    return own ? static_cast<CairoGraphicsPath*>(identity) : nullptr;
}

IPathSink* CairoGraphicsPath::openSink()
{
    return new CairoPathSink(*this);
}

tresult CairoGraphicsPath::getBounds(Rect& bounds)
{
    if (m_data.empty())
        return kResultFalse;
    PathBox box;
    Point current;
    // The stride comes from the header: a move takes 2 entries and a curve 4, so a move, a curve
    // and a line start at 0, 2 and 6.
    for (size_t i = 0; i < m_data.size(); i += size_t(m_data[i].header.length)) {
        const cairo_path_data_t* element = &m_data[i];
        auto point = [element](int32 index) { return Point { element[index].point.x, element[index].point.y }; };
        switch (element->header.type) {
        case CAIRO_PATH_MOVE_TO:
        case CAIRO_PATH_LINE_TO:
            current = point(1);
            box.add(current);
            break;
        case CAIRO_PATH_CURVE_TO:
            // A curve element does not store its start, which is why the last point is carried
            // along in current.
            box.addCurve(current, point(1), point(2), point(3));
            current = point(3);
            break;
        case CAIRO_PATH_CLOSE_PATH:
            break;
        }
    }
    // The box starts inverted, at infinite limits, and stays so if no point was added.
    if (box.left > box.right)
        return kResultFalse; // closes alone: no point
    bounds = { box.left, box.top, box.right - box.left, box.bottom - box.top };
    return kResultOk;
}

void CairoGraphicsPath::PathBox::add(Point point)
{
    left = std::min(left, point.x);
    top = std::min(top, point.y);
    right = std::max(right, point.x);
    bottom = std::max(bottom, point.y);
}

// The curve's end points, and its points where the derivative of one coordinate is zero:
// there the curve turns, and lies beyond its end points in that coordinate.
void CairoGraphicsPath::PathBox::addCurve(Point start, Point c1, Point c2, Point end)
{
    // The control points are not added, since the curve need not reach them and the box would come
    // out too large.
    add(start);
    add(end);
    auto at = [&](double t) {
        double u = 1 - t;
        double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        return Point { a * start.x + b * c1.x + c * c2.x + d * end.x, a * start.y + b * c1.y + c * c2.y + d * end.y };
    };
    // Solves the derivative for one coordinate. For y values 0, 10, 10, 0, qa is 0, qb is -20 and
    // qc is 10, so t = 0.5 and the curve peaks at 7.5, not at the control points' 10.
    auto turns = [&](double p0, double p1, double p2, double p3) {
        // B'(t) / 3 = qa t^2 + qb t + qc
        double qa = -p0 + 3 * p1 - 3 * p2 + p3;
        double qb = 2 * (p0 - 2 * p1 + p2);
        double qc = p1 - p0;
        auto addInside = [&](double t) {
            // Other values of t lie off the drawn curve, or are its ends, which are already in the
            // box.
            if (t > 0 && t < 1)
                add(at(t));
        };
        // Without a square term the equation is linear, and dividing by 2 * qa would fail. If qb
        // is zero too, the derivative is constant and there is no turn to add.
        if (qa == 0) {
            if (qb != 0)
                addInside(-qc / qb);
            return;
        }
        double discriminant = qb * qb - 4 * qa * qc;
        // With no real root, the coordinate runs in one direction all along the curve, and the end
        // points suffice.
        if (discriminant < 0)
            return;
        double root = std::sqrt(discriminant);
        addInside((-qb + root) / (2 * qa));
        addInside((-qb - root) / (2 * qa));
    };
    turns(start.x, c1.x, c2.x, end.x);
    turns(start.y, c1.y, c2.y, end.y);
}

void CairoGraphicsPath::moveTo(Point point)
{
    addElement(CAIRO_PATH_MOVE_TO, { point });
}

void CairoGraphicsPath::lineTo(Point point)
{
    addElement(CAIRO_PATH_LINE_TO, { point });
}

void CairoGraphicsPath::curveTo(Point c1, Point c2, Point end)
{
    addElement(CAIRO_PATH_CURVE_TO, { c1, c2, end });
}

void CairoGraphicsPath::closeFigure()
{
    addElement(CAIRO_PATH_CLOSE_PATH, {});
}

cairo_path_t CairoGraphicsPath::asCairoPath()
{
    // Nothing is copied: the result points into m_data, which a later append may reallocate. The
    // count is of array entries, headers and points together, not of path commands.
    return { CAIRO_STATUS_SUCCESS, m_data.data(), int(m_data.size()) };
}

void CairoGraphicsPath::addElement(cairo_path_data_type_t type, std::initializer_list<Point> points)
{
    cairo_path_data_t header;
    header.header.type = type;
    // Cairo's length includes the header itself, so a close has length 1 and a curve 4.
    header.header.length = int(points.size()) + 1;
    m_data.push_back(header);
    for (const Point& p : points) {
        cairo_path_data_t point;
        point.point.x = p.x;
        point.point.y = p.y;
        m_data.push_back(point);
    }
}

} // namespace Quillmark::Graphics
