#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/cursor/UCursor.h"

namespace Quillmark {

class UView;

// The desktop's choice of the visible cursor: the cursor a view chose, a wait cursor that
// covers everything while the system is busy, and a stack of cursor states for temporary
// modes. The stack is kept in the desktop's attributes under "cursorStack".
class UDesktopCursor {
public:
    // desktop holds the stack in its attributes and outlives this.
    explicit UDesktopCursor(UView& desktop);
    UDesktopCursor(const UDesktopCursor&) = delete;
    UDesktopCursor& operator=(const UDesktopCursor&) = delete;

    // Shows cursor for owner (null: back to the arrow); while a wait cursor is shown it
    // is only kept. False for the none value.
    bool setCursor(UCursor* cursor, UView* owner);
    // Shows the chosen cursor again, else the wait cursor, else the arrow.
    void refreshCursor();
    // cursor null: the named cursor "wait".
    void setWaitCursor(bool on, UCursor* cursor);
    bool isWaitCursorShown() const { return m_waitCursor; }
    // Keeps the present state on the stack and shows cursor for owner.
    bool pushCursor(UCursor* cursor, UView* owner);
    // Restores the state pushed last; false when there is none.
    bool popCursor();
    // A view leaves its window: a cursor it chose goes.
    void forgetView(UView* view);

    UCursor* getCursor() const { return m_cursor; }
    UView* getCursorOwner() const { return m_cursorOwner; }
    UCursor* getWaitCursor() const { return m_waitCursor; }

private:
    void showChosenOrArrow();

    UView& m_desktop;
    IPtr<UCursor> m_cursor;
    UView* m_cursorOwner = nullptr;
    IPtr<UCursor> m_waitCursor;
};

} // namespace Quillmark
