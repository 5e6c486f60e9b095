#pragma once

#include "base/core/object/FObject.h"
#include "ui/graphics/cairo/devices/LineEnds.h"
#include "ui/graphics/interfaces/IFastLines.h"

#include <vector>

namespace Quillmark::Graphics {

// Line segments that a Cairo device draws as one path. The segments are aligned with the
// antialias flag and pen width of the device when the batch was made; the batch stays
// connected while every segment starts within a pixel of the end of the one before.
class CairoFastLines : public FObject, public IFastLines {
    QM_CLASS(CairoFastLines, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    CairoFastLines(bool antialias, int32 penWidth);
    CairoFastLines(const CairoFastLines&) = delete;
    CairoFastLines& operator=(const CairoFastLines&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult addLine(Point from, Point to) override;

    // The batch of this back end behind an interface, or null.
    static CairoFastLines* fromInterface(FUnknown* object);

    const std::vector<LineEnds>& segments() const { return m_segments; }
    bool isConnected() const { return m_connected; }
    bool isAntialias() const { return m_antialias; }
    int32 penWidth() const { return m_penWidth; }

private:
    ~CairoFastLines() override = default;

    std::vector<LineEnds> m_segments;
    bool m_connected = true;
    bool m_antialias;
    int32 m_penWidth;
};

} // namespace Quillmark::Graphics
