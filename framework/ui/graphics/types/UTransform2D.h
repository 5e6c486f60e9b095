#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// An integer coordinate transform: every coordinate is multiplied by its axis's factor,
// then the axis's offset is added. Integer arithmetic throughout; the inverse truncates
// toward zero.
class UTransform2D : public CmObject {
    QM_CMOBJECT_CLASS(UTransform2D, CmObject)
public:
    UTransform2D() = default;
    explicit UTransform2D(const Point& offset)
        : m_offsetX(offset.x)
        , m_offsetY(offset.y)
    {
    }

    [[nodiscard]] CmObject* clone() const override { return new UTransform2D(*this); }

    void reset();
    void translate(const Point& delta);
    void scale(const Point& factors);

    void transform(Point& point) const;
    // Both corners as points.
    void transform(Rect& rect) const;
    void inverseTransform(Point& point) const;
    void inverseTransform(Rect& rect) const;

    Point getOffset() const { return Point(m_offsetX, m_offsetY); }
    Point getScale() const { return Point(m_scaleX, m_scaleY); }

private:
    UTransform2D(const UTransform2D&) = default;

    int32 m_offsetX = 0;
    int32 m_offsetY = 0;
    int32 m_scaleX = 1;
    int32 m_scaleY = 1;
};

} // namespace Quillmark
