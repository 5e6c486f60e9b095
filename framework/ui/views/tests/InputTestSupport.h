/*
 * Gives input tests a desktop and an event controller that run without a real window system. The
 * desktop routes calls from windows and views to real focus, mouse, cursor, idle and wheel parts,
 * while the controller answers queries from plain fields that a test sets directly. Both put
 * themselves in a global slot on construction and empty it on destruction, so they have to be
 * created before the objects that look them up and outlive them. Loops that follow the mouse are
 * driven through the controller's two callbacks, which let a test change the state between two
 * steps of the loop.
 */
#pragma once

#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UDesktopCursor.h"
#include "ui/views/input/UDesktopFocus.h"
#include "ui/views/input/UDesktopIdle.h"
#include "ui/views/input/UDesktopMouse.h"
#include "ui/views/input/UDesktopWheel.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Quillmark::ViewTests {

// A desktop for the input tests: a window of the desktop type with a registry of windows
// (front first) that hands focus, mouse, cursor and idle work to the desktop's input
// parts. It installs itself while it exists.
class TestDesktop : public UWindow, public IViewDesktop {
public:
    TestDesktop()
        : UWindow(nullptr, 0, u"desktop")
        , focus(*this, *this)
        , cursor(*this)
        , idle(*this)
        , wheel(*this)
    {
        // Runs in the body, after the input parts are built, so nobody can reach the desktop while
        // a part is still missing.
        setViewDesktop(this);
    }
    // Empties the slot instead of restoring an earlier desktop, so of two overlapping desktops the
    // first to go leaves none installed. The parts are still alive at this point, since members
    // are destroyed after the body.
    ~TestDesktop() override { setViewDesktop(nullptr); }
    TestDesktop(const TestDesktop&) = delete;
    TestDesktop& operator=(const TestDesktop&) = delete;

    int32 getWindowType() override { return kDesktop; }
    void changed(int32 message) override { changes.push_back(message); }

    void setIdleView(UView* view, bool enabled) override { idle.setIdleView(view, enabled); }
    // Three parts are told here. The idle part has its own entry, dropIdleView, and viewDestroyed
    // reaches the wheel part alone.
    void forgetView(UView* view) override
    {
        focus.forgetView(view);
        cursor.forgetView(view);
        wheel.forgetView(view);
    }
    UWindow* getMouseWindow() override { return mouse.getMouseWindow(); }
    void setMouseWindow(UWindow* window) override { mouse.setMouseWindow(window); }
    UWindow* getActiveWindow() override { return focus.getActiveWindow(); }
    void windowActivated(UWindow* window, bool active) override { focus.windowActivated(window, active); }
    void adoptWindowFocus(UWindow* window) override { focus.adoptWindowFocus(window); }
    bool isFrontWindowOfItsType(UWindow* window) override
    {
        // A window is in front of its type when it is the first of that type in the list. With A
        // of type 1, B of type 2 and C of type 1, A and B qualify and C does not. A null window
        // gives false before its type is asked.
        return window && findWindowOfType(window->getWindowType()) == window;
    }
    // Inserting at the start keeps the list front first, which findWindowOfType depends on.
    void addWindow(UWindow* window) override { windows.insert(windows.begin(), window); }
    void bringToFront(UWindow* window) override
    {
        // The rotation moves one window and keeps the order of the rest: A, B, C with C brought
        // forward becomes C, A, B. A window that is not registered changes nothing.
        auto it = std::find(windows.begin(), windows.end(), window);
        if (it != windows.end())
            std::rotate(windows.begin(), it, it + 1);
    }
    // What closing a window does to the registry and the input parts.
    bool removeWindow(UWindow* window) override
    {
        // The window leaves the list before focus and mouse are told, so a search they make
        // through this desktop no longer finds it. The answer is true even for a window that was
        // never registered.
        windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
        focus.windowRemoved(window);
        mouse.windowRemoved(window);
        return true;
    }
    void addOwnedWindow(UWindow*) override { }
    void windowsChanged() override { }
    UView* getFocusView() override { return focus.getFocusView(); }
    bool setFocus(UView* view) override { return focus.setFocus(view); }
    bool setCursor(UCursor* chosen, UView* owner) override { return cursor.setCursor(chosen, owner); }
    UWindow* findWindowOfType(int32 type) override
    {
        // The search runs from the front, so of several windows of one type the frontmost is
        // returned, and null if there is none.
        auto it = std::find_if(windows.begin(), windows.end(),
            [type](UWindow* window) { return window->getWindowType() == type; });
        return it == windows.end() ? nullptr : *it;
    }
    bool isModal() override { return idle.isModal(); }
    void setWaitCursor(bool on, UCursor* chosen) override { cursor.setWaitCursor(on, chosen); }
    bool isWaitCursorShown() override { return cursor.isWaitCursorShown(); }
    void dropIdleView(UView* view) override { idle.dropIdleView(view); }
    void viewDestroyed(UView* view) override { wheel.forgetView(view); }
    // Just the sign of delta is passed on: 2 counts the same as 1, and 0 is treated like a
    // negative number.
    void changeModalCount(int32 delta) override { idle.changeModalCount(delta > 0); }
    UWindow* getCaptureWindow() override { return mouse.getCaptureWindow(); }
    void setCaptureWindow(UWindow* window) override { mouse.setCaptureWindow(window); }
    UView* getEditingView() override { return focus.getEditingView(); }
    void dropWindowFocus(UWindow* window) override { focus.dropWindowFocus(window); }
    bool moveFocus(bool forward) override { return focus.moveFocus(forward, false, 0, 0); }
    void refreshCursor() override { cursor.refreshCursor(); }
    bool isFocusLocked() override { return focus.isFocusLocked(); }
    // Goes to setFocusView with null, not through setFocus, which the desktop uses for requests to
    // focus a view.
    void dropFocusView() override { focus.setFocusView(nullptr); }
    bool getMousePos(UPoint& point) override { return mouse.getMousePos(point); }
    bool onMouseWheel(double dx, double dy, const UPoint& where, UView* view, int32 flags) override
    {
        return wheel.onMouseWheel(dx, dy, where, view, flags);
    }

    // The messages passed to changed, in order of arrival, for a test to inspect.
    std::vector<int32> changes;
    // Windows registered with addWindow, front first; not owned.
    std::vector<UWindow*> windows;
    // The parts are built in this order and destroyed in reverse, whatever the order of the
    // constructor's initialiser list.
    UDesktopFocus focus;
    UDesktopMouse mouse;
    UDesktopCursor cursor;
    UDesktopIdle idle;
    UDesktopWheel wheel;
};

// An event controller with settable answers and an idle list. It installs itself while
// it exists.
class TestEventController : public IViewEventController {
public:
    TestEventController() { setViewEventController(this); }
    // The controller has to outlive objects that unregister in their destructors; in a test it is
    // therefore declared before them.
    ~TestEventController() { setViewEventController(nullptr); }
    TestEventController(const TestEventController&) = delete;
    TestEventController& operator=(const TestEventController&) = delete;

    IWindowMenuBar* getMenuBar() override { return nullptr; }
    uint16 getMouseState() override { return mouseState; }
    bool isApplicationActive() override { return applicationActive; }
    bool isUIThread() override { return uiThread; }
    uint32 getTickCount() override { return tick; }
    // Duplicates are kept, so the size of the list shows how often an object has registered.
    void addIdleHandler(CmObject* object) override { idleHandlers.push_back(object); }
    void removeIdleHandler(CmObject* object) override
    {
        // Takes out one entry per call: an object added twice stays in the list once. Removing an
        // unknown object does nothing.
        auto it = std::find(idleHandlers.begin(), idleHandlers.end(), object);
        if (it != idleHandlers.end())
            idleHandlers.erase(it);
    }

    void setMouseState(const UPoint& position, int16 state) override
    {
        mousePosition = position;
        // The cast keeps the low 16 bits, so a state of -1 is stored as 65535.
        mouseState = static_cast<uint16>(state);
    }
    void setModifierState(int32 bits) override { modifiers = bits; }
    int32 getModifierState() override { return modifiers; }
    int32 updateModifierState() override { return modifiers; }
    int32 getMouseButtonState() override { return buttonsHeld; }
    UPoint getLastMousePosition() override { return mousePosition; }
    UPoint getCursorPosition() override { return cursorPosition; }
    // Runs onPendingEvent, which plays the user's part in a loop that follows the mouse.
    bool processPendingEvent() override
    {
        // Counted before the callback runs, so the callback already sees its own call in the
        // number. The result is read after it, so a callback that sets quitting ends the loop with
        // this same call.
        ++pendingEvents;
        if (onPendingEvent)
            onPendingEvent();
        return !quitting;
    }
    // Returns the previous value, which lets a caller put it back when its mouse press is over.
    bool setMouseDownActive(bool active) override { return std::exchange(mouseDownActive, active); }
    bool isMouseDownActive() override { return mouseDownActive; }
    bool areModalLoopsForbidden() override { return modalLoopsForbidden; }
    bool isQuitting() override { return quitting; }
    bool offerMouseDown(UWindow*, uint16) override { return false; }
    bool offerMouseUp(UWindow*, uint16) override { return false; }
    void offerMouseHover(UWindow*) override { }
    void offerMouseLeave(UWindow*) override { }
    int32 dispatchToCommandHandlers(FMessage&) override { return commandAnswer; }
    bool isDoubleClick() override { return doubleClick; }
    bool isEscapeDown() override { return escapeDown; }
    bool isAnimatedScrolling() override { return animatedScrolling; }
    bool isAnimationEnabled() override { return animationEnabled; }
    // Runs onFlush, which plays the user's part in a loop that follows the mouse.
    bool flushDisplay() override
    {
        // Raised before the callback, as in processPendingEvent, but the result stays true
        // whatever the callback does.
        ++flushes;
        if (onFlush)
            onFlush();
        return true;
    }

    // A new controller reports the primary button, so other buttons have to be set by the test.
    uint16 mouseState = kPrimaryButton;
    UPoint mousePosition;
    UPoint cursorPosition;
    int32 pendingEvents = 0;
    std::function<void()> onPendingEvent;
    int32 modifiers = 0;
    int32 buttonsHeld = 0;
    bool mouseDownActive = false;
    bool modalLoopsForbidden = false;
    bool quitting = false;
    int32 commandAnswer = 0;
    bool applicationActive = true;
    bool uiThread = true;
    // Time stands still until a test assigns a new tick, which makes tests of pauses and periods
    // exact.
    uint32 tick = 0;
    // Plain pointers without ownership; an object has to remove itself before it is destroyed.
    std::vector<CmObject*> idleHandlers;
    int32 flushes = 0;
    bool doubleClick = false;
    bool escapeDown = false;
    bool animatedScrolling = false;
    bool animationEnabled = false;
    std::function<void()> onFlush;
};

// Holds buttons on platform and moves its mouse along path, one position per display flush
// of controller, releasing the buttons after the last.
inline void holdMouseAlong(TestEventController& controller, RecordingPlatformWindow& platform, std::vector<Point> path,
    uint16 buttons = IViewEventController::kPrimaryButton)
{
    // The buttons are down at once, while the first position is set at the first flush. With two
    // positions, flushes one and two move the mouse and flush three releases the buttons; an empty
    // path releases them at the first flush.
    platform.mouseButtons = buttons;
    // Replaces any earlier onFlush. The lambda owns the path and its index, but refers to
    // platform, which must live as long as the controller may flush.
    controller.onFlush = [&platform, path = std::move(path), next = size_t(0)]() mutable {
        if (next == path.size()) {
            platform.mouseButtons = 0;
            return;
        }
        platform.mousePosition = path[next++];
    };
}

} // namespace Quillmark::ViewTests
