#pragma once

#include "ui/views/view/UView.h"

namespace Quillmark {

class UController;
class UWindow;

// A grip that resizes its window (a size grip) or its parent view while the user drags it,
// showing the matching resize cursor while the mouse is over it. Escape during a drag
// puts back the frame of the mouse-down. It draws nothing itself and keeps the class name
// of a plain view (a copy is a plain view).
class USizeHandle : public UView {
public:
    // hDir: -1 the left edge moves, 1 the right one, 0 none; vDir likewise with the top
    // and the bottom edge. resizeParent: the parent view is resized, else the window.
    USizeHandle(const URect& frame, int32 hDir, int32 vDir, bool resizeParent);

    // Runs the drag while a button is held; false when there is nothing to resize.
    bool onMouseDown(UPoint& p) override;
    // Shows the resize cursor of the directions; false when the handle resizes nothing.
    bool onMouseEnter(UPoint& p) override;

    int32 getHDir() const { return m_hDir; }
    int32 getVDir() const { return m_vDir; }
    bool resizesParent() const { return m_resizeParent; }

private:
    bool dragWindow(UController& controller, const UPoint& start);
    bool dragParent(UController& controller, const UPoint& start);
    // The working frame of a window drag with the mouse moved by (dx, dy), inside limits.
    Rect windowFrameFor(const Rect& origin, const Rect& limits, int32 dx, int32 dy) const;
    bool showCursor();

    bool m_resizeParent;
    int32 m_hDir;
    int32 m_vDir;
};

} // namespace Quillmark
