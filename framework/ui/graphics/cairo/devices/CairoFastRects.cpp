/*
 * Gathers rectangles for one batch, snapping the position of each to whole coordinates as it is
 * added.
 */
#include "ui/graphics/cairo/devices/CairoFastRects.h"

#include <cmath>

namespace Quillmark::Graphics {

tresult CairoFastRects::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IFastRects>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

CairoFastRects* CairoFastRects::fromInterface(FUnknown* object)
{
    FObject* identity = queryInterfaceOf<FObject>(object);
    if (!identity)
        return nullptr;
    bool own = identity->isTypeOf("CairoFastRects", true);
    identity->release();
    return own ? static_cast<CairoFastRects*>(identity) : nullptr;
}

tresult CairoFastRects::addRect(Rect rect)
{
    // Width and height stay unrounded, so the far edges move with the origin: left 2.7 and width
    // 3.5 become 2 and 3.5, and the right edge goes from 6.2 to 5.5.
    m_rects.push_back({ std::floor(rect.left), std::floor(rect.top), rect.width, rect.height });
    return kResultOk;
}

} // namespace Quillmark::Graphics
