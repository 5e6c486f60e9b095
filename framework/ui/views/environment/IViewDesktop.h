#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UCursor;
class UPoint;
class URect;
class UView;
class UWindow;

// What views and windows ask of the desktop: its idle list, the window under the mouse,
// activation and focus, and its list of windows. The desktop installs itself with
// setViewDesktop while it exists; without one these requests are skipped.
class IViewDesktop {
public:
    virtual void setIdleView(UView* view, bool enabled) = 0;
    // A view leaves its tree: the desktop drops its focus, edit and capture links to it.
    virtual void forgetView(UView* view) = 0;
    virtual UWindow* getMouseWindow() = 0;
    virtual void setMouseWindow(UWindow* window) = 0;
    virtual UWindow* getActiveWindow() = 0;
    virtual void windowActivated(UWindow* window, bool active) = 0;
    // Hands the keyboard focus to the window's focus view.
    virtual void adoptWindowFocus(UWindow* window) = 0;
    virtual bool isFrontWindowOfItsType(UWindow* window) = 0;
    // Moves a registered window to the front of the registry.
    virtual void bringToFront(UWindow* window) = 0;
    // Enters a window into the desktop's registry when it is first shown.
    virtual void addWindow(UWindow* window) = 0;
    // Takes a closing window out of the registry; true.
    virtual bool removeWindow(UWindow* window) = 0;
    // Adopts a window that has no owner.
    virtual void addOwnedWindow(UWindow* window) = 0;
    // The set of windows or their titles changed (the desktop's change code 1).
    virtual void windowsChanged() = 0;
    // The view that has the keyboard focus of the whole UI, or null.
    virtual UView* getFocusView() = 0;
    // Gives the view the focus in its window and, when the window lends its focus, the
    // desktop's; false for null or a view without a window.
    virtual bool setFocus(UView* view) = 0;
    // Shows the cursor that a view chose (null: the default cursor); true when the
    // desktop took it.
    virtual bool setCursor(UCursor* cursor, UView* owner) = 0;
    // The front-most registered window of a type, or null.
    virtual UWindow* findWindowOfType(int32 type) = 0;
    // A modal loop is running.
    virtual bool isModal() = 0;
    // cursor null: the named cursor "wait".
    virtual void setWaitCursor(bool on, UCursor* cursor) = 0;
    virtual bool isWaitCursorShown() = 0;
    // A view is destroyed: every idle entry of it goes.
    virtual void dropIdleView(UView* view) = 0;
    // A view is destroyed: no link of the desktop's input to it stays.
    virtual void viewDestroyed(UView*) { }
    // delta +1: a modal state begins; -1: it ends.
    virtual void changeModalCount(int32 delta) = 0;
    // The window that gets all mouse input, or null; setting it moves the platform's
    // capture.
    virtual UWindow* getCaptureWindow() = 0;
    virtual void setCaptureWindow(UWindow* window) = 0;
    // The view of a running inline edit, or null.
    virtual UView* getEditingView() = 0;
    // Ends an inline edit in window (null: in any window).
    virtual void dropWindowFocus(UWindow* window) = 0;
    // Keyboard navigation to the next or the previous view; true when the focus moved.
    virtual bool moveFocus(bool forward) = 0;
    // The mouse position in screen coordinates; false when it cannot be told.
    virtual bool getMousePos(UPoint& point) = 0;

    // Window events the desktop passes on to the global watchers of the user interface.
    enum class WindowEvent {
        kOpened,
        kMoved,
        kSized,
        kClosed,
    };
    virtual void reportWindowEvent(UWindow*, WindowEvent) { }
    // The application's main frame window, or null.
    virtual UWindow* getFrameWindow() { return nullptr; }
    // Centres frame (screen coordinates) where the desktop places new windows; false when
    // the desktop leaves it to the platform window.
    virtual bool centerFrame(URect&) { return false; }
    // Moves a registered window behind all others.
    virtual void sendWindowToBack(UWindow*) { }
    // While locked, windows shown do not take the focus (nor maximize as saved).
    virtual bool isFocusLocked() { return false; }
    // A window changes size: an inline edit that lies in it ends.
    virtual void endEditIn(UWindow*) { }
    // The platform asks for the cursor again: the chosen cursor, else the wait cursor, else
    // the arrow is shown.
    virtual void refreshCursor() { }
    // The keyboard focus left the application's windows: no view keeps the desktop's focus.
    virtual void dropFocusView() { }
    // Wheel input in notches over view at where (view's client coordinates); flags as
    // UDesktopWheel's. True when a view took it.
    virtual bool onMouseWheel(double, double, const UPoint&, UView*, int32) { return false; }

protected:
    ~IViewDesktop() = default;
};

// Null while no desktop exists.
IViewDesktop* viewDesktop();
void setViewDesktop(IViewDesktop* desktop);

} // namespace Quillmark
