#pragma once

#include "base/core/object/FObject.h"
#include "ui/application/desktop/IWindowRedrawMeasure.h"

namespace Quillmark {

class UWindow;

// Measures how long one complete redraw of a window takes: while it measures only that
// window may invalidate and no modal loop runs; afterwards every other open window is
// invalidated and redrawn. UI thread only.
class UWindowRedrawMeasure : public FObject, public IWindowRedrawMeasure {
    QM_CLASS(UWindowRedrawMeasure, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;
    int64 measureRedraw(FUnknown* window) override;

    // The window that alone may invalidate (none ends it: the others are invalidated and
    // the desktop has them redraw after one dispatch pass).
    static void setExclusiveRedrawWindow(UWindow* window);
};

} // namespace Quillmark
