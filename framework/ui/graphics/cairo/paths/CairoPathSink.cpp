/*
 * Passes figure calls straight on to the CairoGraphicsPath it references, buffering nothing, so
 * segments land in the path in call order.
 */
#include "ui/graphics/cairo/paths/CairoPathSink.h"

namespace Quillmark::Graphics {

tresult CairoPathSink::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPathSink>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult CairoPathSink::beginFigure(Point start, bool)
{
    m_path->moveTo(start);
    return kResultOk;
}

tresult CairoPathSink::endFigure(bool close)
{
    // An open figure needs no call on the path; the moveTo of the next beginFigure starts afresh.
    if (close)
        m_path->closeFigure();
    return kResultOk;
}

tresult CairoPathSink::addLine(Point to)
{
    m_path->lineTo(to);
    return kResultOk;
}

tresult CairoPathSink::addBezier(Point c1, Point c2, Point end)
{
    m_path->curveTo(c1, c2, end);
    return kResultOk;
}

} // namespace Quillmark::Graphics
