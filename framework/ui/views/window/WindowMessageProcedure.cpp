#include "ui/views/window/WindowMessageProcedure.h"

#include "base/core/runtime/Assert.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/UWindow.h"

#include <cmath>

namespace Quillmark {

namespace {

// The events of a window that is closing or gone from the screen are not its concern any
// longer.
bool isGone(UWindow* window)
{
    return !window || window->isClosing();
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

} // namespace

bool WindowMessageProcedure::mouseMoved(UWindow* window, const UPoint& point, uint16 buttons, uint32 modifiers)
{
    if (isGone(window))
        return false;
    IViewDesktop* desktop = viewDesktop();
    UWindow* capture = desktop ? desktop->getCaptureWindow() : nullptr;
    if (capture && capture != window) {
        if (IPlatformWindow* platformWindow = capture->getPlatformWindow())
            platformWindow->setCapture(true);
        return false;
    }
    return UWindow::dispatchMouseEvent(window, UWindow::kMouseMoved, point, buttons, modifiers);
}

bool WindowMessageProcedure::buttonPressed(UWindow* window, const UPoint& point, uint16 button, uint32 modifiers)
{
    if (isGone(window) || (modifiers & UKeyCode::kMeta) || isBlockedByModal(window))
        return false;
    return UWindow::dispatchMouseEvent(window, UWindow::kMousePressed, point, button, modifiers);
}

bool WindowMessageProcedure::buttonReleased(UWindow* window, const UPoint& point, uint16 button, uint32 modifiers)
{
    if (isGone(window))
        return false;
    return UWindow::dispatchMouseEvent(window, UWindow::kMouseReleased, point, button, modifiers);
}

bool WindowMessageProcedure::mouseLeft(UWindow* window)
{
    if (isGone(window))
        return false;
    return UWindow::dispatchMouseEvent(window, UWindow::kMouseLeft, UPoint(0, 0), 0, 0);
}

int32 WindowMessageProcedure::wheelSteps(int32 delta)
{
    double steps = delta / 120.0;
    return static_cast<int32>(steps < 0 ? std::floor(steps) : std::ceil(steps));
}

void WindowMessageProcedure::exposed(UWindow* window, const Rect* rects, int32 count)
{
    QM_ASSERT(count == 0 || rects);
    if (isGone(window) || !rects)
        return;
    for (int32 i = 0; i < count; ++i) {
        if (!rects[i].isEmpty())
            window->paint(URect(rects[i]));
    }
}

void WindowMessageProcedure::frameChanged(UWindow* window, const Rect& frame, const Rect& client)
{
    if (!isGone(window))
        window->setRects(URect(frame), URect(client));
}

void WindowMessageProcedure::showStateChanged(UWindow* window, int32 state)
{
    if (!isGone(window) && window->getShowState() != state)
        window->applyShowState(state);
}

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
    if (desktop && desktop->getActiveWindow() == window) {
        desktop->adoptWindowFocus(window);
        return;
    }
    if (desktop)
        desktop->bringToFront(window);
    window->onActivate(true);
}

void WindowMessageProcedure::closeRequested(UWindow* window)
{
    if (!isGone(window))
        window->close();
}

} // namespace Quillmark
