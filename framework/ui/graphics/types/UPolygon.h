#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "ui/graphics/types/URect.h"

#include <memory>

namespace Quillmark {

// The point list that devices outline, fill or draw as an open polyline: x and y of each
// point as doubles, in a buffer that grows in steps of kGrowth doubles and never shrinks,
// with the integer bounding box of the points added.
class UPolygon : public CmObject {
    QM_CLASS(UPolygon, CmObject)
public:
    static constexpr int32 kGrowth = 512;

    // Empty, with room for capacity doubles.
    explicit UPolygon(int16 capacity = 0);
    // A copy with the same capacity; empty when the memory cannot be had.
    UPolygon(const UPolygon& other);
    UPolygon& operator=(const UPolygon&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UPolygon(*this); }

    // No points and empty bounds; the buffer stays.
    void clear();
    // Restarts the list with this one point.
    void moveTo(Graphics::Point point);
    void addPoint(Graphics::Point point);
    // Widens the bounds without adding the point.
    void includeInBounds(Graphics::Point point);
    // kGrowth more doubles; false without memory.
    bool grow();
    // Moves every point; the bounds stay.
    void offset(double dx, double dy);

    // x and y of each point, alternating.
    const double* getPoints() const { return m_points.get(); }
    // The doubles in use, two per point.
    int32 count() const { return m_count; }
    int32 pointCount() const { return m_count / 2; }
    int32 capacity() const { return m_capacity; }
    // Left 32000, top 32000, right -32000, bottom -32000 while empty; sides truncated
    // toward zero.
    const URect& getBounds() const { return m_bounds; }

private:
    void resetBounds();
    // Room for two more doubles.
    bool reserveTwo();

    std::unique_ptr<double[]> m_points;
    int32 m_count = 0;
    int32 m_capacity = 0;
    URect m_bounds;
};

} // namespace Quillmark
