#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/UPolygon.h"
#include "ui/views/host/IHostPolygon.h"

namespace Quillmark {

// A polygon that code outside the framework fills point by point (IHostPolygon) and draws
// through IHostDrawContext. Made by either of its class ids.
class UHostPolygon : public CmObject, public IHostPolygon {
    QM_CLASS(UHostPolygon, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    static constexpr int16 kInitialCapacity = 48;

    UHostPolygon();
    UHostPolygon(const UHostPolygon& other);
    UHostPolygon& operator=(const UHostPolygon&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UHostPolygon(*this); }
    tresult queryInterface(const FUID& iid, void** obj) override;

    void addPoint(const Point& point) override;
    void clear() override { m_polygon.clear(); }
    void addPointF(double x, double y) override;

    const UPolygon& getPolygon() const { return m_polygon; }
    // Does nothing; a caller keeps the class, which is made by its ids only, linked.
    static void linkClass();

private:
    UPolygon m_polygon;
};

} // namespace Quillmark
