#pragma once

#include "base/core/object/Types.h"
#include "ui/graphics/types/UPoint.h"

namespace Quillmark {

class IViewDesktop;
class UView;
class UWindow;
struct UKeyCode;

// The desktop's keyboard focus: the one view that gets keys for the whole UI, kept in step
// with the focus views of the windows, through activation, deactivation and inline edits,
// and keyboard navigation (Tab order, arrows within a group, nearest neighbour by
// direction). The desktop owns one and hands its focus operations to it.
//
// No view or window is referenced: the desktop tells it when they go (forgetView,
// windowRemoved).
class UDesktopFocus {
public:
    // The change the desktop announces to its dependents when the active window changes.
    static constexpr int32 kActiveWindowChanged = 10002;

    // desktop is the desktop's window, windows its registry; both outlive this.
    UDesktopFocus(UWindow& desktop, IViewDesktop& windows);
    UDesktopFocus(const UDesktopFocus&) = delete;
    UDesktopFocus& operator=(const UDesktopFocus&) = delete;

    UView* getFocusView() const { return m_keyFocusView; }
    UView* getSavedFocus() const { return m_savedFocus; }
    UView* getEditingView() const { return m_editingView; }
    UWindow* getActiveWindow() const { return m_activeWindow; }
    // Set only while a focus change runs.
    UView* getPreviousFocus() const { return m_previousFocus; }
    UView* getPendingFocus() const { return m_pendingFocus; }

    // While locked, windows do not lend their focus view to the desktop.
    void setFocusLocked(bool locked) { m_focusLocked = locked; }
    bool isFocusLocked() const { return m_focusLocked; }
    // Whether window lends its focus view to the desktop.
    bool lendsFocus(UWindow* window) const;

    // Moves the desktop's focus, telling the old view it lost it and the new one it has
    // it; a change started from inside another is ignored.
    void setFocusView(UView* view);
    // The view becomes its window's focus view and, when the window lends it, the
    // desktop's; false for none or a view without a window.
    bool setFocus(UView* view);
    void adoptWindowFocus(UWindow* window);
    void clearFocus();
    void setEditingView(UView* view) { m_editingView = view; }
    // Ends an inline edit in window (null: in any window).
    void dropWindowFocus(UWindow* window);
    // Gives the focus back to the view that lost it last, when it is still in reach.
    void restoreFocus();
    void windowActivated(UWindow* window, bool active);
    // The application as a whole is activated or deactivated.
    void applicationActivated(bool active);
    // An ordinary window opens: an inline edit ends.
    void endInlineEdit();
    // A view leaves its window: every link to it is dropped, no one is told.
    void forgetView(UView* view);
    // A window closes: the links to it and to its views are dropped.
    void windowRemoved(UWindow* window);

    // Tab, Shift+Tab and Left and Right Arrow move the focus; keys with Alt, Ctrl or Meta
    // held are not taken.
    bool handleNavigationKey(const UKeyCode& key);
    // axis 0 moves in the order of the views (within the group in arrow mode), 1 and 2 to
    // the nearest candidate on that side; mode is the candidates' navigation options.
    bool moveFocus(bool forward, bool arrowMode, int32 axis, int32 mode);

private:
    void endEditHoldingFocus(UWindow* window);
    bool moveFocusByNavigator(bool forward, bool arrowMode, int32 axis);
    UView* findInOrder(bool forward, bool arrowMode, uint32 mode);
    UView* findNearest(bool forward, int32 axis, uint32 mode);
    bool moveToFirstCandidate(uint32 mode);

    UWindow& m_desktop;
    IViewDesktop& m_windows;
    UView* m_keyFocusView = nullptr;
    UView* m_previousFocus = nullptr;
    UView* m_pendingFocus = nullptr;
    UView* m_savedFocus = nullptr;
    UView* m_editingView = nullptr;
    UWindow* m_activeWindow = nullptr;
    bool m_focusLocked = false;
};

} // namespace Quillmark
