/*
 * Turns the events of a platform window into calls on its UWindow, the menu bar or the desktop.
 * Handlers that take a window drop the event when that window is null or closing. Moves, presses
 * and releases go to the mouse grab if one is set; otherwise moves are checked against the capture
 * window and presses against an open modal window before UWindow::dispatchMouseEvent gets them.
 * Frame and show state reports only update the UWindow, since the platform window has already
 * changed.
 */
#include "ui/views/window/WindowMessageProcedure.h"

#include "base/core/runtime/Assert.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/controls/MsScrollBar.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/IWindowMenuBar.h"
#include "ui/views/window/UWindow.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Quillmark {

namespace {

// The events of a window that is closing or gone from the screen are not its concern any
// longer.
bool isGone(UWindow* window)
{
    return !window || window->isClosing();
}

// Main thread only.
WindowMessageProcedure::IMouseGrab* g_mouseGrab = nullptr;

bool grabbed(UWindow* window, int32 type, const UPoint& point, uint16 buttons, uint32 modifiers)
{
    if (!g_mouseGrab)
        return false;
    g_mouseGrab->grabbedMouse(window, type, point, buttons, modifiers);
    return true;
}

// A press outside the open modal window is eaten (popups stay usable).
bool isBlockedByModal(UWindow* window)
{
    IViewDesktop* desktop = viewDesktop();
    UWindow* modal = desktop ? desktop->findWindowOfType(UWindow::kModal) : nullptr;
    if (!modal || modal == window || !modal->isShown())
        return false;
    int32 type = window->getWindowType();
    return type != UWindow::kPopup && type != UWindow::kChild;
}

// The system commands (size, move, minimize, maximize, close, ...) of a window's menu.
constexpr int32 kFirstSystemCommand = 0xF000;
constexpr int32 kLastSystemCommand = 0xF120;

// A client extent plus the border, kept within int32.
int32 withBorder(int32 extent, int32 border)
{
    // The sum is made in 64 bits: an extent of 2147483647 with a border of 16 would overflow
    // int32, and gives 2147483647 instead.
    constexpr int64 kMax = std::numeric_limits<int32>::max();
    if (int64(extent) + border > kMax)
        return int32(kMax);
    return extent + border;
}

bool isDocumentInFrame()
{
    IViewApplication* application = viewApplication();
    return application && application->getWindowMode() == IViewApplication::kFrameChildren;
}

} // namespace

// Returns the former grab so that a caller can put it back; null ends the grabbing. The pointer is
// not owned here and must stay valid while it is set.
WindowMessageProcedure::IMouseGrab* WindowMessageProcedure::setMouseGrab(IMouseGrab* grab)
{
    return std::exchange(g_mouseGrab, grab);
}

bool WindowMessageProcedure::mouseMoved(UWindow* window, const UPoint& point, uint16 buttons, uint32 modifiers)
{
    if (isGone(window))
        return false;
    if (grabbed(window, UWindow::kMouseMoved, point, buttons, modifiers))
        return true;
    IViewDesktop* desktop = viewDesktop();
    UWindow* capture = desktop ? desktop->getCaptureWindow() : nullptr;
    // The move belongs to the window that holds the capture: its platform window is told to
    // capture again and this window gets nothing.
    if (capture && capture != window) {
        if (IPlatformWindow* platformWindow = capture->getPlatformWindow())
            platformWindow->setCapture(true);
        return false;
    }
    return UWindow::dispatchMouseEvent(window, UWindow::kMouseMoved, point, buttons, modifiers);
}

bool WindowMessageProcedure::buttonPressed(UWindow* window, const UPoint& point, uint16 button, uint32 modifiers)
{
    if (isGone(window))
        return false;
    if (grabbed(window, UWindow::kMousePressed, point, button, modifiers))
        return true;
    // Comes after the grab, so a grab also receives presses that a modal window or the kMeta
    // modifier would stop.
    if ((modifiers & UKeyCode::kMeta) || isBlockedByModal(window))
        return false;
    return UWindow::dispatchMouseEvent(window, UWindow::kMousePressed, point, button, modifiers);
}

// There is no modal or kMeta check: a window whose press opened a modal window still gets the
// release.
bool WindowMessageProcedure::buttonReleased(UWindow* window, const UPoint& point, uint16 button, uint32 modifiers)
{
    if (isGone(window))
        return false;
    if (grabbed(window, UWindow::kMouseReleased, point, button, modifiers))
        return true;
    return UWindow::dispatchMouseEvent(window, UWindow::kMouseReleased, point, button, modifiers);
}

bool WindowMessageProcedure::mouseLeft(UWindow* window)
{
    if (isGone(window))
        return false;
    // Leaving is swallowed during a grab, without a call to the grab.
    if (g_mouseGrab)
        return true;
    return UWindow::dispatchMouseEvent(window, UWindow::kMouseLeft, UPoint(0, 0), 0, 0);
}

bool WindowMessageProcedure::cursorRequested(UWindow* window)
{
    if (isGone(window))
        return false;
    if (IViewDesktop* desktop = viewDesktop())
        desktop->refreshCursor();
    return true;
}

// Rounds away from zero, so the smallest turn counts as a full step: 30 gives 0.25 and then 1, -30
// gives -1, 180 gives 2, and 0 stays 0.
int32 WindowMessageProcedure::wheelSteps(int32 delta)
{
    double steps = delta / 120.0;
    return static_cast<int32>(steps < 0 ? std::floor(steps) : std::ceil(steps));
}

bool WindowMessageProcedure::wheelTurned(UWindow* window, const UPoint& point, double stepsRight, double stepsUp, int32 flags)
{
    IViewDesktop* desktop = viewDesktop();
    if (isGone(window) || !desktop)
        return false;
    return desktop->onMouseWheel(stepsRight, stepsUp, point, window, flags);
}

void WindowMessageProcedure::exposed(UWindow* window, const Rect* rects, int32 count)
{
    QM_ASSERT(count == 0 || rects);
    if (isGone(window) || !rects)
        return;
    for (int32 i = 0; i < count; ++i) {
        if (rects[i].isEmpty())
            continue;
        // The window's views draw through a screen device clipped to the rectangle: a view
        // that reaches out of it would otherwise draw over the pixels of the views outside,
        // which are not painted again.
        URect update(rects[i]);
        UScreen screen(window, nullptr, &update);
        window->paint(update);
    }
}

bool WindowMessageProcedure::printClient(UWindow* window, UDrawDevice& device)
{
    if (isGone(window))
        return false;
    // The device is linked just for this painting and unlinked after it, so later painting does
    // not go to a device the caller may have let go.
    window->linkDrawDevice(&device, true);
    window->paint(URect(0, 0, window->getWidth(), window->getHeight()));
    window->linkDrawDevice(&device, false);
    return true;
}

void WindowMessageProcedure::frameChanged(UWindow* window, const Rect& frame, const Rect& client)
{
    if (!isGone(window))
        window->setRects(URect(frame), URect(client));
}

// Calls applyShowState, not setShowState: the platform window is in the state already and must not
// be told again.
void WindowMessageProcedure::showStateChanged(UWindow* window, int32 state)
{
    if (!isGone(window) && window->getShowState() != state)
        window->applyShowState(state);
}

// Returns false when checkSize accepts the size as it is. Otherwise the edge being dragged gives
// way: a client from 100 to 300 with an allowed width of 250 becomes 50 to 300 when the left edge
// moves, and 100 to 350 if not.
bool WindowMessageProcedure::sizing(UWindow* window, Rect& client, uint32 edges)
{
    if (isGone(window))
        return false;
    URect allowed(0, 0, client.right - client.left, client.bottom - client.top);
    if (window->checkSize(allowed))
        return false;
    int32 width = allowed.right - allowed.left;
    int32 height = allowed.bottom - allowed.top;
    if (width != client.right - client.left) {
        if (edges & kLeftEdge)
            client.left = client.right - width;
        else
            client.right = client.left + width;
    }
    if (height != client.bottom - client.top) {
        if (edges & kTopEdge)
            client.top = client.bottom - height;
        else
            client.bottom = client.top + height;
    }
    return true;
}

// Fields not set here keep the values the caller passed in; for a maximized window that is the
// whole of sizes.
void WindowMessageProcedure::queryTrackSizes(UWindow* window, TrackSizes& sizes, const Point& border,
    const Rect& workArea)
{
    if (isGone(window))
        return;
    if (window->isMinimized() && !(window->getStyle() & UWindow::kFrame)) {
        sizes.maxSize = Point(workArea.right, workArea.bottom);
        return;
    }
    if (window->isMaximized())
        return;
    // A border of 16 by 39 gives the position -8, -31.
    if (isDocumentInFrame())
        sizes.maxPosition = Point(-(border.x / 2), border.x / 2 - border.y);
    const URect& limits = window->getSizeLimits();
    // A right limit of 0 or less means that no limits apply; left and top hold the smallest
    // extent, right and bottom the largest.
    if (limits.right <= 0)
        return;
    sizes.minTrackSize = Point(withBorder(limits.left, border.x), withBorder(limits.top, border.y));
    sizes.maxTrackSize = Point(withBorder(limits.right, border.x), withBorder(limits.bottom, border.y));
}

void WindowMessageProcedure::sizeMoveStarted(UWindow* window)
{
    if (!isGone(window))
        window->onSizeStart();
}

void WindowMessageProcedure::sizeMoveEnded(UWindow* window)
{
    if (!isGone(window))
        window->onSizeEnd();
}

void WindowMessageProcedure::activated(UWindow* window, bool active)
{
    if (isGone(window) || !window->isShown() || (window->getStyle() & UWindow::kNoActivate))
        return;
    if (active) {
        if (IViewDesktop* desktop = viewDesktop())
            desktop->bringToFront(window);
    }
    window->onActivate(active);
}

void WindowMessageProcedure::focusReceived(UWindow* window)
{
    if (isGone(window))
        return;
    IViewDesktop* desktop = viewDesktop();
    // Already the active window: the desktop only takes the focus over, and onActivate does not
    // run a second time.
    if (desktop && desktop->getActiveWindow() == window) {
        desktop->adoptWindowFocus(window);
        return;
    }
    if (desktop)
        desktop->bringToFront(window);
    window->onActivate(true);
}

void WindowMessageProcedure::focusLost(UWindow* window, bool toOwnChild)
{
    // Focus that moves to a child of the window has not really left it, so the focus view stays.
    if (isGone(window) || toOwnChild || window->getWindowType() == UWindow::kChild)
        return;
    IViewDesktop* desktop = viewDesktop();
    if (!desktop || desktop->isFocusLocked())
        return;
    UView* focus = desktop->getFocusView();
    if (focus && focus->getWindow() == window)
        desktop->dropFocusView();
}

// Undoes a disabling while the window takes part in a modal state, and returns true for that
// alone. The setEnabled call, if reported here in turn, arrives with enabled true and stops at the
// first test, so the two do not chase each other.
bool WindowMessageProcedure::enableChanged(UWindow* window, bool enabled)
{
    if (isGone(window) || enabled)
        return false;
    IPlatformWindow* platformWindow = window->getPlatformWindow();
    if (!platformWindow || platformWindow->getModalState() == IPlatformWindow::kNotModal)
        return false;
    platformWindow->setEnabled(true);
    return true;
}

void WindowMessageProcedure::closeRequested(UWindow* window)
{
    if (!isGone(window))
        window->close();
}

bool WindowMessageProcedure::menuCommand(UWindow* window, int32 commandId, int32 notification)
{
    if (isGone(window) || notification != 0)
        return false;
    // Both ends belong to the range. A desktop window leaves these commands unhandled, and its
    // menu bar does not see them.
    bool systemCommand = commandId >= kFirstSystemCommand && commandId <= kLastSystemCommand;
    if (systemCommand && window->getWindowType() == UWindow::kDesktop)
        return false;
    // The IPtr keeps the menu bar alive through runCommand, since a command may close the window.
    IPtr<IWindowMenuBar> menuBar = window->getMenuBar();
    if (!menuBar)
        return false;
    window->activate();
    menuBar->runCommand(commandId);
    return true;
}

void WindowMessageProcedure::menuSelected(UWindow* window, void* menu, void* subMenu)
{
    if (isGone(window))
        return;
    if (IWindowMenuBar* menuBar = window->getMenuBar())
        menuBar->menuSelected(menu, subMenu);
}

bool WindowMessageProcedure::controlCommand(CmObject* control, int32 notification)
{
    if (notification != 0 || !control || !control->isTypeOf("MsControl", true))
        return false;
    // The type test above is what makes this cast valid.
    static_cast<MsControl*>(control)->onClicked();
    return true;
}

bool WindowMessageProcedure::scrollRequested(CmObject* control, int32 request)
{
    if (!control || !control->isTypeOf("MsScrollBar", true))
        return false;
    static_cast<MsScrollBar*>(control)->onScroll(request);
    return true;
}

} // namespace Quillmark
