#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/cursor/UCursor.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

// A transparent view that shows its cursor while the mouse is over it.
class UCursorView : public UView {
    QM_CLASS(UCursorView, UView)
public:
    // Holds a reference to cursor, which may be null; name may be null.
    UCursorView(const URect& frame, UCursor* cursor, const char16* name);
    // Shares the cursor.
    UCursorView(const UCursorView& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UCursorView(*this); }

    // With a cursor, asks the desktop to show it for this view and answers whether it
    // did; without one the view never takes the mouse.
    bool onMouseEnter(UPoint& p) override;

    UCursor* getCursor() const { return m_cursor; }

private:
    IPtr<UCursor> m_cursor;
};

} // namespace Quillmark
