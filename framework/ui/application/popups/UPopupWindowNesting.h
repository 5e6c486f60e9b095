#pragma once

#include "base/core/object/IPtr.h"

namespace Quillmark {

class UPopupWindow;
class UWindow;

// A scope in which a popup runs inside another: while it lasts the outer popup does not
// close when deactivated, and at its end the outer popup gets that rule back and is
// activated again. A window that is no popup leaves the scope without effect.
class UPopupWindowNesting {
public:
    explicit UPopupWindowNesting(UWindow* window);
    ~UPopupWindowNesting();
    UPopupWindowNesting(const UPopupWindowNesting&) = delete;
    UPopupWindowNesting& operator=(const UPopupWindowNesting&) = delete;

    // Without an outer popup the inner one runs as UPopupWindow::runModal runs it; with one
    // it runs in the same loop, but neither recorded as the running popup, nor restyled,
    // nor shown here. runModal's answer, or true.
    bool run(UPopupWindow* inner);

private:
    IPtr<UPopupWindow> m_outer;
    bool m_outerClosedOnDeactivate = false;
};

} // namespace Quillmark
