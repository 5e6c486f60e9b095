#pragma once

#include "ui/graphics/interfaces/IPathSink.h"
#include "ui/graphics/cairo/paths/CairoGraphicsPath.h"
#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"

namespace Quillmark::Graphics {

// Appends figures to a CairoGraphicsPath. Cairo has no figures without fill, so the
// filled flag of beginFigure is not kept. Every operation answers 0.
class CairoPathSink : public FObject, public IPathSink {
    QM_CLASS(CairoPathSink, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit CairoPathSink(CairoGraphicsPath& path)
        : m_path(&path)
    {
    }
    CairoPathSink(const CairoPathSink&) = delete;
    CairoPathSink& operator=(const CairoPathSink&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    tresult beginFigure(Point start, bool filled) override;
    tresult endFigure(bool close) override;
    tresult addLine(Point to) override;
    tresult addBezier(Point c1, Point c2, Point end) override;

private:
    ~CairoPathSink() override = default;

    IPtr<CairoGraphicsPath> m_path;
};

} // namespace Quillmark::Graphics
