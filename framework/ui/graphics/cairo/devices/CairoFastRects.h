#pragma once

#include "base/core/object/FObject.h"
#include "ui/graphics/interfaces/IFastRects.h"

#include <vector>

namespace Quillmark::Graphics {

// Rectangles that a Cairo device fills and outlines with one path each; their left and
// top are floored when added.
class CairoFastRects : public FObject, public IFastRects {
    QM_CLASS(CairoFastRects, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    CairoFastRects() = default;
    CairoFastRects(const CairoFastRects&) = delete;
    CairoFastRects& operator=(const CairoFastRects&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult addRect(Rect rect) override;

    // The batch of this back end behind an interface, or null.
    static CairoFastRects* fromInterface(FUnknown* object);

    const std::vector<Rect>& rects() const { return m_rects; }

private:
    ~CairoFastRects() override = default;

    std::vector<Rect> m_rects;
};

} // namespace Quillmark::Graphics
