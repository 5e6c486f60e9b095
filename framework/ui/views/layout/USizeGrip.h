#pragma once

#include "ui/views/view/UView.h"

namespace Quillmark {

// The corner handle that resizes (or, in move mode, moves) its window: it shows the size
// cursor of its directions and, on a press, follows the pointer while a button is held,
// giving the window a new size through UWindow::setSize (so a window that snaps its size
// snaps it) or a new place. horizontal and vertical (0 or 1) say which directions follow
// the pointer. Main thread only.
class USizeGrip : public UView {
    QM_CLASS(USizeGrip, UView)
public:
    USizeGrip(const URect& frame, int32 horizontal, int32 vertical, bool moveMode);
    USizeGrip(const USizeGrip& other) = default;
    [[nodiscard]] CmObject* clone() const override { return new USizeGrip(*this); }

    bool onMouseEnter(UPoint& p) override;
    // Tracks until the buttons are released; false without a window.
    bool onMouseDown(UPoint& p) override;

private:
    Rect trackedFrame(const Rect& start, const UPoint& moved) const;

    int32 m_horizontal;
    int32 m_vertical;
    bool m_moveMode;
};

} // namespace Quillmark
