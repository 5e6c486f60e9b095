#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The points of a polygon that code outside the framework hands to IHostDrawContext.
class IHostPolygon : public FUnknown {
public:
    static constexpr FUID iid { 0x5C208435, 0xB7864DC6, 0xBD23ED67, 0x324F04E1 };
    // The second id that the same interface answers.
    static constexpr FUID kSecondIid { 0x6A193D38, 0xC39C4CA7, 0x862CB9CC, 0x6D95E92A };

    virtual void addPoint(const Point& point) = 0;
    // No points, bounds reset.
    virtual void clear() = 0;
    virtual void addPointF(double x, double y) = 0;

protected:
    ~IHostPolygon() = default;
};

} // namespace Quillmark
