/*
 * Collects the line segments of one batch: addLine runs both points through LineEnds::align with
 * the batch's fixed antialias flag and pen width, then stores the result. Along the way it tracks
 * whether the segments still form one chain.
 */
#include "ui/graphics/cairo/devices/CairoFastLines.h"

#include <cmath>

namespace Quillmark::Graphics {

CairoFastLines::CairoFastLines(bool antialias, int32 penWidth)
    : m_antialias(antialias)
    , m_penWidth(penWidth)
{
}

tresult CairoFastLines::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IFastLines>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

CairoFastLines* CairoFastLines::fromInterface(FUnknown* object)
{
    // The query's reference is dropped again below, so the result is borrowed and lasts only while
    // the caller holds the object.
    FObject* identity = queryInterfaceOf<FObject>(object);
    if (!identity)
        return nullptr;
    bool own = identity->isTypeOf("CairoFastLines", true);
    identity->release();
    return own ? static_cast<CairoFastLines*>(identity) : nullptr;
}

tresult CairoFastLines::addLine(Point from, Point to)
{
    LineEnds ends = LineEnds::align(m_antialias, false, m_penWidth, from, to);
    // Aligned ends are compared, hence the tolerance: an aliased solid line from x 0 to 10 is
    // stored ending at 9.5, and a next one starting at 10 still connects. Once false, the flag
    // stays false.
    if (m_connected && !m_segments.empty()) {
        const LineEnds& last = m_segments.back();
        if (std::fabs(ends.x1 - last.x2) > 1 || std::fabs(ends.y1 - last.y2) > 1)
            m_connected = false;
    }
    m_segments.push_back(ends);
    return kResultOk;
}

} // namespace Quillmark::Graphics
