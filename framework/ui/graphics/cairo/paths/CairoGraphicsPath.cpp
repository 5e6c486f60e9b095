#include "ui/graphics/cairo/paths/CairoGraphicsPath.h"

#include "ui/graphics/cairo/paths/CairoPathSink.h"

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
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* context = cairo_create(surface);
    cairo_path_t path = asCairoPath();
    cairo_append_path(context, &path);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_path_extents(context, &x1, &y1, &x2, &y2);
    cairo_status_t status = cairo_status(context);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return kResultFalse;
    bounds = { x1, y1, x2 - x1, y2 - y1 };
    return kResultOk;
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
    return { CAIRO_STATUS_SUCCESS, m_data.data(), int(m_data.size()) };
}

void CairoGraphicsPath::addElement(cairo_path_data_type_t type, std::initializer_list<Point> points)
{
    cairo_path_data_t header;
    header.header.type = type;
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
