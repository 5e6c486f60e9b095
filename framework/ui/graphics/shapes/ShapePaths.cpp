#include "ui/graphics/shapes/ShapePaths.h"

#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/interfaces/IGraphicsPath.h"
#include "ui/graphics/interfaces/IPathSink.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "base/core/object/OPtr.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace Quillmark::Graphics {

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr float kFullTurn = float(2 * std::numbers::pi);

// The common frame: a new path of the process-wide factory, its figure written by
// write through a sink, then closed. The sink is released on every way out.
IGraphicsPath* buildFigure(const std::function<void(IPathSink&)>& write)
{
    IGraphicsFactory* factory = getGraphicsFactory(true);
    if (!factory)
        return nullptr;
    OPtr<IGraphicsPath> path = adoptRef(factory->createPath());
    if (!path)
        return nullptr;
    OPtr<IPathSink> sink = adoptRef(path->openSink());
    if (!sink)
        return nullptr;
    write(*sink);
    sink->endFigure(true);
    path->addRef();
    return path;
}

} // namespace

IGraphicsPath* createGraphicsPath()
{
    IGraphicsFactory* factory = getGraphicsFactory(true);
    return factory ? factory->createPath() : nullptr;
}

IGraphicsPath* createArcPath(const Quillmark::Rect& rect, float startAngle, float sweep)
{
    if (sweep == 0 || !std::isfinite(sweep) || !std::isfinite(startAngle))
        return nullptr;
    // Beyond one turn the arc only runs over itself again.
    if (sweep > kFullTurn)
        sweep = kFullTurn;
    double left = rect.left;
    double top = rect.top;
    double halfWidth = double(rect.right - rect.left) * 0.5;
    double halfHeight = double(rect.bottom - rect.top) * 0.5;
    Point centre { left + halfWidth, top + halfHeight };
    auto pointAt = [&](float angle) {
        return Point { left + (halfWidth * double(std::cos(angle)) + halfWidth),
            top + (halfHeight * double(std::sin(angle)) + halfHeight) };
    };
    return buildFigure([&](IPathSink& sink) {
        float angle = startAngle;
        float rest = sweep;
        sink.beginFigure(centre, true);
        sink.addLine(pointAt(angle));
        while (rest > 0) {
            angle = float(double(angle) + kDegree);
            sink.addLine(pointAt(angle));
            rest = float(double(rest) - kDegree);
        }
        sink.addLine(centre);
    });
}

IGraphicsPath* createRoundRectPath(const Quillmark::Rect& rect, double radius)
{
    double width = double(rect.right - rect.left);
    double height = double(rect.bottom - rect.top);
    double r = radius == -1 ? width / 10 : radius;
    double l = rect.left;
    double t = rect.top;
    double right = l + width;
    double bottom = t + height;
    return buildFigure([&](IPathSink& sink) {
        sink.beginFigure({ l + r, t }, true);
        sink.addLine({ right - r, t });
        sink.addBezier({ right, t }, { right, t }, { right, t + r });
        sink.addLine({ right, bottom - r });
        sink.addBezier({ right, bottom }, { right, bottom }, { right - r, bottom });
        sink.addLine({ l + r, bottom });
        sink.addBezier({ l, bottom }, { l, bottom }, { l, bottom - r });
        sink.addLine({ l, t + r });
        sink.addBezier({ l, t }, { l, t }, { l + r, t });
    });
}

} // namespace Quillmark::Graphics
