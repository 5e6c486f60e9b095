/*
 * Collects points from code outside the framework in one framework polygon and lets the object be
 * created and queried under two ids. Both class entries share one factory, and whole-number and
 * fractional points end up in the same list of doubles.
 */
#include "ui/views/host/UHostPolygon.h"

#include "base/core/object/MetaClass.h"

namespace Quillmark {

namespace {

FUnknown* createHostPolygon()
{
    // The cast fixes the base through which the FUnknown pointer is formed.
    return static_cast<IHostPolygon*>(new UHostPolygon);
}

MetaClass hostPolygonClass { nullptr, createHostPolygon, &IHostPolygon::iid };
MetaClass hostPolygonSecondClass { nullptr, createHostPolygon, &IHostPolygon::kSecondIid };

} // namespace

UHostPolygon::UHostPolygon()
    : m_polygon(kInitialCapacity)
{
}

UHostPolygon::UHostPolygon(const UHostPolygon& other)
    : CmObject(other)
    , IHostPolygon()
    , m_polygon(other.m_polygon)
{
}

tresult UHostPolygon::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostPolygon>(iid, this, obj))
        return kResultOk;
    // The second id gets the same pointer as the first, with a reference the caller has to
    // release.
    if (iid == IHostPolygon::kSecondIid && obj) {
        addRef();
        *obj = static_cast<IHostPolygon*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(iid, obj);
}

void UHostPolygon::linkClass()
{
}

void UHostPolygon::addPoint(const Point& point)
{
    m_polygon.addPoint(Graphics::Point { double(point.x), double(point.y) });
}

void UHostPolygon::addPointF(double x, double y)
{
    m_polygon.addPoint(Graphics::Point { x, y });
}

} // namespace Quillmark
