#pragma once

#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

// Appends figures to a path. Each operation moves the current point to its last point.
class IPathSink : public FUnknown {
public:
    static constexpr FUID iid { 0x10C17573, 0x2E0148E7, 0xBD17D92A, 0x35B1E04A };

    // filled = false asks for a figure that is outlined but not filled, where the back end
    // can make one.
    virtual tresult beginFigure(Point start, bool filled) = 0;
    virtual tresult endFigure(bool close) = 0;
    virtual tresult addLine(Point to) = 0;
    // A cubic Bezier segment from the current point.
    virtual tresult addBezier(Point c1, Point c2, Point end) = 0;

protected:
    ~IPathSink() = default;
};

} // namespace Quillmark::Graphics
