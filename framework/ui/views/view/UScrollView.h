#pragma once

#include "ui/views/view/UView.h"

namespace Quillmark {

// The view that scrolls a content view inside a clipping client. Views find the nearest
// one among their ancestors by its type test and ask it to scroll.
class UScrollView : public UView {
    QM_CLASS(UScrollView, UView)
public:
    // Moves the horizontal (direction +-1) or vertical (+-2) scroll value by one step, up
    // or left for a negative direction; false without such a scroll value.
    virtual bool scrollStep(int32 direction) = 0;
    // Scrolls so that r, in the coordinates of the content view two levels below, becomes
    // visible; how is the caller's placement wish.
    virtual bool makeContentRectVisible(const URect& r, int32 how) = 0;
    // Moves the scroll value of an axis (1 horizontal, 2 vertical) by delta; false when it
    // did not move.
    virtual bool scrollBy(int32 axis, int32 delta) = 0;
};

} // namespace Quillmark
