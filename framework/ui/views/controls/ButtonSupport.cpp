/*
 * Small helpers shared by button controls: one guarantees a value to bind to, the others work out
 * and apply a frame.
 */
#include "ui/views/controls/ButtonSupport.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

IPtr<UValue> onOffValueOr(UValue* value)
{
    IPtr<UValue> held = value;
    // The new object's first reference is adopted, not added to, so the returned pointer is its
    // sole holder.
    if (!held)
        held = adoptRef(new UValue);
    return held;
}

void placeButtonWidth(Rect& rect, int32 width, uint32 attach)
{
    uint32 sides = attach & (UView::kAttachLeft | UView::kAttachRight);
    if (sides == UView::kAttachLeft) {
        rect.right = rect.left + width;
        return;
    }
    if (sides == UView::kAttachRight) {
        rect.left = rect.right - width;
        return;
    }
    // Attached to both sides or neither, the button is centred: 10 to 110 with width 40 becomes 40
    // to 80.
    rect.left = (rect.left + rect.right - width) / 2;
    rect.right = rect.left + width;
}

void applyButtonFrame(UView& view, const Rect& rect)
{
    URect frame(rect);
    if (static_cast<const Rect&>(frame) == view.getFrame())
        return;
    if (UView* parent = view.getParent())
        parent->resizeSubview(&view, frame, view.isShown());
    else
        view.setSize(frame, false);
}

} // namespace Quillmark
