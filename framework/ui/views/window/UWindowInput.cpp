/*
 * Turns mouse and key events of a window into calls on its views. dispatchMouseEvent records the
 * point, then hands the event to mouseMoved, mouseLeft, mousePressed or mouseReleased, which keep
 * the desktop's mouse window up to date. updateTrackingView picks the view that hears enter, move
 * and leave, and m_trackingView remembers it between events. A press or release is offered to the
 * event controller before the views; a press nobody takes can start moving the window. Render
 * windows skip much of the desktop and controller bookkeeping.
 */
#include "ui/views/window/UWindow.h"

#include "base/objects/containers/CmArray.h"
#include "base/objects/object/CmObjectFilter.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventCollection.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/environment/IViewHelp.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/view/UViewFlagFilter.h"

#include <utility>

namespace Quillmark {

namespace {

// Attribute key of the last pointer position in client coordinates. While the attribute is
// missing, the window does not know where the pointer is; handleMessage reads it under the same
// name.
constexpr const char8* kMouseLoc = "mouseLoc";

// Window position minus press point, in screen coordinates, while a window follows the
// mouse; one for all windows, as one mouse moves one window at a time.
Point g_moveOffset;

// F1 asks for help alone or with Shift, Alt and Ctrl together (the help then names the
// locator instead of showing it).
bool isHelpModifiers(uint8 modifiers)
{
    // All or nothing: F1 with Shift alone does not count as help and goes on as an ordinary key.
    return modifiers == 0 || modifiers == (UKeyCode::kShift | UKeyCode::kAlt | UKeyCode::kCtrl);
}

bool isRender(UWindow* window)
{
    return window->getWindowType() == UWindow::kRender;
}

void storeMouseLoc(UWindow& window, const UPoint& point)
{
    // Updates the stored point in place, so a new object is made just for the first event after
    // the attribute was removed.
    if (auto* stored = static_cast<UPoint*>(window.attributes().getObject(kMouseLoc, "UPoint"))) {
        stored->x = point.x;
        stored->y = point.y;
        return;
    }
    window.attributes().setObject(kMouseLoc, new UPoint(point), kAttributeAdopt);
}

// Sets the controller's press guard for the scope and restores it after.
class MouseDownScope {
public:
    MouseDownScope()
        : m_controller(viewEventController())
        , m_wasActive(m_controller && m_controller->setMouseDownActive(true))
    {
    }
    ~MouseDownScope()
    {
        // Puts back the former state instead of false, so a nested scope does not end the outer
        // one: the outer saved false, the inner saved true, and the guard drops when the outer one
        // ends.
        if (m_controller)
            m_controller->setMouseDownActive(m_wasActive);
    }
    MouseDownScope(const MouseDownScope&) = delete;
    MouseDownScope& operator=(const MouseDownScope&) = delete;

    bool wasActive() const { return m_wasActive; }

private:
    // Must stay declared before m_wasActive: members are initialised in this order, and
    // m_wasActive is computed through this pointer.
    IViewEventController* m_controller;
    bool m_wasActive;
};

uint16 controllerButtons()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getMouseState() : 0;
}

// The previous mouse window hears that the mouse left it before window becomes the
// mouse window. False when window went meanwhile: the leave released every other
// reference, and the one held here deletes it.
bool takeMouseWindow(UWindow* window, uint32 modifiers)
{
    IViewDesktop* desktop = viewDesktop();
    if (!desktop || desktop->getMouseWindow() == window)
        return true;
    // The leave has to go out while previous is still the desktop's mouse window, because
    // mouseLeft ignores windows that are not. It clears the desktop's entry, so the new window is
    // set afterwards.
    if (UWindow* previous = desktop->getMouseWindow()) {
        IPtr<UView> held(window);
        UWindow::dispatchMouseEvent(previous, UWindow::kMouseLeft, UPoint(0, 0), 0, modifiers);
        // Reads the reference count through release: if held is the sole owner, the count goes
        // from 1 to 2 and back to 1. After false the caller must not touch the window again.
        held->addRef();
        if (held->release() == 1)
            return false;
    }
    desktop->setMouseWindow(window);
    return true;
}

} // namespace

bool UWindow::dispatchMouseEvent(UWindow* window, int32 type, const UPoint& point, uint16 buttons, uint32 modifiers)
{
    QM_ASSERT(window);
    if (!window)
        return false;
    // Unknown types are turned away before anything is stored, so they leave the pointer position
    // and buttons as they were.
    if (type != kMouseMoved && type != kMouseLeft && type != kMousePressed && type != kMouseReleased
        && type != kMouseCanceled && type != kDragEntered && type != kDragOver)
        return false;
    // Stored before the handlers run, since views may ask getMousePos for the position while they
    // handle the event.
    storeMouseLoc(*window, point);
    if (type == kMouseMoved || type == kMousePressed || type == kMouseReleased)
        window->m_pointerButtons = buttons;
    switch (type) {
    case kDragEntered:
    // Drags just record the position; the tracking view is not changed by them.
    case kDragOver: return true;
    case kMouseMoved: return window->mouseMoved(point, modifiers);
    case kMouseLeft: return window->mouseLeft(point);
    case kMousePressed: return window->mousePressed(point, buttons, modifiers);
    case kMouseReleased: return window->mouseReleased(point, modifiers);
    default: break;
    }
    // Of the accepted types, kMouseCanceled alone gets here. It forgets position and buttons
    // without sending any view a leave.
    if (IViewDesktop* desktop = viewDesktop())
        desktop->setMouseWindow(nullptr);
    window->attributes().remove(kMouseLoc);
    window->m_pointerButtons = 0;
    return false;
}

bool UWindow::mouseMoved(const UPoint& point, uint32 modifiers)
{
    if (isRender(this))
        return updateTrackingView(point);
    IPtr<UView> held(this);
    if (IViewEventCollection* events = viewEventCollection())
        events->onMouseMove(*this, point);
    if (!takeMouseWindow(this, modifiers))
        return false;
    // While the window follows the mouse, no view hears the move. The point is converted to screen
    // coordinates because client coordinates shift along with the window.
    if (m_windowFlags & kWindowMoving) {
        UPoint screen = point;
        clientToScreen(screen);
        setPosition(UPoint(screen.x + g_moveOffset.x, screen.y + g_moveOffset.y));
        return true;
    }
    IViewEventController* controller = viewEventController();
    // A press handler may still be running, for example in a loop of its own that lets moves
    // through; the tracking view must not change under it.
    if (controller && controller->isMouseDownActive())
        return false;
    return updateTrackingView(point);
}

bool UWindow::mouseLeft(const UPoint& point)
{
    attributes().remove(kMouseLoc);
    IViewDesktop* desktop = viewDesktop();
    if (!desktop || desktop->getMouseWindow() != this)
        return false;
    // The field is emptied before the call, so code run from onMouseLeave finds no tracking view
    // to leave a second time, while the local reference keeps the view alive.
    if (IPtr<UView> tracking = std::exchange(m_trackingView, nullptr)) {
        UPoint p = point;
        tracking->windowToClient(p);
        tracking->onMouseLeave(p);
    }
    desktop->setMouseWindow(nullptr);
    desktop->setCursor(nullptr, nullptr);
    if (!isRender(this)) {
        if (IViewEventController* controller = viewEventController())
            controller->offerMouseLeave(this);
    }
    return true;
}

bool UWindow::mousePressed(const UPoint& point, uint16 buttons, uint32 modifiers)
{
    if (!isRender(this)) {
        // On false the window is gone, so this returns without using a member.
        if (!takeMouseWindow(this, modifiers))
            return false;
        // The controller must know the buttons before onMouseDown, which reads them back through
        // controllerButtons to tell a right click from other presses.
        if (IViewEventController* controller = viewEventController()) {
            UPoint screen = point;
            clientToScreen(screen);
            controller->setMouseState(screen, static_cast<int16>(buttons));
            controller->setModifierState(static_cast<int32>(modifiers));
        }
    }
    IPtr<UView> held(this);
    if (IViewEventCollection* events = viewEventCollection())
        events->onMouseDown(*this, point);
    UPoint p = point;
    return onMouseDown(p);
}

bool UWindow::mouseReleased(const UPoint& point, uint32 modifiers)
{
    IViewDesktop* desktop = viewDesktop();
    bool render = isRender(this);
    if (!render && (!desktop || desktop->getMouseWindow() != this))
        return false;
    IPtr<UView> held(this);
    IViewEventController* controller = viewEventController();
    if (!render && controller)
        controller->setModifierState(static_cast<int32>(modifiers));
    if (IViewEventCollection* events = viewEventCollection())
        events->onMouseUp(*this, point);
    bool answer = false;
    // The tracking view gets the release first, in its own coordinates; if it declines or there is
    // none, the window's onMouseUp passes it on.
    if (IPtr<UView> tracking = m_trackingView) {
        UPoint p = point;
        tracking->windowToClient(p);
        answer = tracking->onMouseUp(p);
    }
    if (!answer) {
        UPoint p = point;
        answer = onMouseUp(p);
    }
    // Cleared after the handlers, because onMouseUp still offers the controller the buttons it
    // holds.
    if (!render && controller)
        controller->setMouseState(UPoint(0, 0), 0);
    // Moves during the press did not change the tracking view, so the view under the pointer is
    // looked up again now. A handler may have hidden the window, in which case there is nothing to
    // track.
    if (isShown())
        updateTrackingView(point);
    return answer;
}

// Returns true when a view, or the window itself, takes the pointer. The current tracking view
// comes first, then the window, then the views under the point.
bool UWindow::updateTrackingView(const UPoint& point)
{
    bool render = isRender(this);
    if (!render) {
        if (IViewEventController* controller = viewEventController())
            controller->offerMouseHover(this);
    }
    bool enabled = isEnabled();
    if (m_trackingView && m_trackingView->isShown()) {
        IPtr<UView> tracking = m_trackingView;
        UPoint p = point;
        tracking->windowToClient(p);
        URect visible;
        bool inside = tracking->getVisibleRect(visible) && visible.pointInside(p);
        if (!inside || !enabled) {
            // A view can refuse to be left by answering false; it then stays the tracking view and
            // goes on hearing moves from outside its area. A disabled window drops it whatever it
            // answers.
            if (tracking->onMouseLeave(p) || !enabled)
                dropTrackingView();
        }
        if (m_trackingView) {
            // A view that declines the move is left at once, and the search below may find another
            // one for the same point.
            if (tracking->onMouseMove(p))
                return true;
            tracking->onMouseLeave(p);
            m_trackingView = nullptr;
        }
    }
    if (!enabled)
        return false;
    UPoint own = point;
    // If the window itself accepts the pointer, it becomes the tracking view and its subviews are
    // not asked.
    if (onMouseEnter(own)) {
        m_trackingView = this;
        return true;
    }
    CmArray found;
    collectViewsAt(point, found, true, nullptr);
    // Walks the list from its end, so with three views the order is 2, 1, 0; an empty list starts
    // at -1 and skips the loop. Disabled views are passed over, which gives the next one a chance.
    for (int32 i = found.count() - 1; i >= 0; --i) {
        auto* view = static_cast<UView*>(found.at(i));
        if (!view->isEnabled())
            continue;
        UPoint p = point;
        view->windowToClient(p);
        if (view->onMouseEnter(p)) {
            m_trackingView = view;
            return true;
        }
    }
    // Nobody took the pointer, so a cursor set earlier is reset. With a width of 200, x from 0 to
    // 198 counts as inside; at 199 the cursor is left alone.
    bool inClient = point.x >= 0 && point.x < getWidth() - 1 && point.y >= 0 && point.y < getHeight() - 1;
    if (inClient && !render) {
        if (IViewDesktop* desktop = viewDesktop())
            desktop->setCursor(nullptr, nullptr);
    }
    return false;
}

// The tracking view goes; when it showed its own cursor, the desktop's comes back.
void UWindow::dropTrackingView()
{
    // The desktop is told which view goes, so this must happen before the field is cleared.
    if (!isRender(this)) {
        if (IViewDesktop* desktop = viewDesktop())
            desktop->setCursor(nullptr, m_trackingView);
    }
    m_trackingView = nullptr;
}

// Replaces the tracking view from outside the normal search. The previous view hears a leave, but
// the new one gets no enter from here; null just ends the tracking.
void UWindow::setTrackingView(UView* view)
{
    if (view == m_trackingView)
        return;
    if (IPtr<UView> previous = std::exchange(m_trackingView, nullptr)) {
        UPoint p;
        previous->getMousePos(p);
        previous->onMouseLeave(p);
    }
    m_trackingView = view;
}

// When the tracking view moves under a resting pointer, no mouse event follows. The posted message
// makes handleMessage repeat the tracking with the stored position, after the current call is
// done.
void UWindow::postMouseMove(UView* moved)
{
    if (!moved || moved != m_trackingView)
        return;
    IViewEventController* controller = viewEventController();
    if (controller && controller->isMouseDownActive())
        return;
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postMessage(static_cast<UView*>(this), new FMessage("handleMouseMove"), false, 1);
}

// With the window at (100, 50) and a press at screen (130, 60), the offset is (-30, -10). When the
// mouse reaches (150, 80), mouseMoved puts the window at (120, 70). The capture keeps moves coming
// to this window.
void UWindow::beginMouseMove(const UPoint& press)
{
    UPoint screen = press;
    clientToScreen(screen);
    UPoint position;
    getPosition(position);
    g_moveOffset = Point(position.x - screen.x, position.y - screen.y);
    setWindowFlags(kWindowMoving, true);
    if (IViewDesktop* desktop = viewDesktop())
        desktop->setCaptureWindow(this);
}

void UWindow::endMouseMove()
{
    if (IViewDesktop* desktop = viewDesktop())
        desktop->setCaptureWindow(nullptr);
    setWindowFlags(kWindowMoving, false);
}

bool UWindow::onMouseDown(UPoint& point)
{
    IViewEventController* controller = viewEventController();
    if (controller && controller->offerMouseDown(this, controllerButtons()))
        return true;
    // A press that arrives while another press or release is being handled is refused. The guard
    // lasts until this method returns, so it covers the views' handlers too.
    MouseDownScope pressing;
    if (pressing.wasActive())
        return false;
    endEditOnPress(point);
    // Compares the whole button state, so the secondary button held together with another one
    // takes the ordinary path.
    bool answer = controllerButtons() == IViewEventController::kSecondaryButton ? dispatchRightClick(point)
                                                                                : UView::onMouseDown(point);
    // Reached when no view took the press, so controls in a window with kClientMovable still work
    // and the free area moves it.
    if (!answer && (m_style & kClientMovable)) {
        beginMouseMove(point);
        answer = true;
    }
    return answer;
}

// A press ends an inline edit unless it lands on the edited view, or the edit lies in
// another window and this one does not activate. The edit's native editor takes the presses
// on the edited view's visible part, whatever views without one lie over it.
void UWindow::endEditOnPress(const UPoint& point)
{
    IViewDesktop* desktop = viewDesktop();
    UView* editing = desktop ? desktop->getEditingView() : nullptr;
    if (!editing)
        return;
    if (editing->getWindow() == this) {
        UPoint inEditing(point);
        editing->windowToClient(inEditing);
        URect visible;
        // Tests the visible part alone: a press where the edited view is clipped or scrolled out
        // of sight ends the edit.
        if (editing->isShown() && editing->getVisibleRect(visible) && visible.pointInside(inEditing))
            return;
    } else if (m_style & kNoActivate) {
        return;
    }
    desktop->dropWindowFocus(nullptr);
    if (IViewEventController* controller = viewEventController())
        controller->updateModifierState();
}

// Three stages, each tried when the one before declines: views flagged as right-click targets, the
// controller's "RightMouseClick", then the application's context menu. From the controller, 1
// alone counts as taken.
bool UWindow::dispatchRightClick(UPoint& point)
{
    UViewFlagFilter targets(kRightClickTarget);
    if (findViewAt(point, true, &targets) && UView::onMouseDown(point))
        return true;
    UView* view = findViewAt(point, true, nullptr);
    int32 answer = notifyController("RightMouseClick", [&](FMessage& message) {
        message.setObject("MouseView", view, false);
        message.setObject("Position", new UPoint(point), true);
    });
    if (answer == 1)
        return true;
    IViewApplication* application = viewApplication();
    return application && application->showContextMenu(view, true);
}

bool UWindow::onMouseUp(UPoint& point)
{
    IViewEventController* controller = viewEventController();
    if (controller && controller->offerMouseUp(this, controllerButtons()))
        return true;
    // The release that ends a window move stops here, so no view hears a release without its
    // press.
    if (m_windowFlags & kWindowMoving) {
        endMouseMove();
        return true;
    }
    MouseDownScope releasing;
    if (releasing.wasActive())
        return false;
    return UView::onMouseUp(point);
}

// Prefers the position stored from this window's own events. Otherwise the desktop's screen
// position is converted, unless this is the mouse window, where a missing position means failure.
bool UWindow::getMousePos(UPoint& point)
{
    if (getPointerPosition(point))
        return true;
    IViewDesktop* desktop = viewDesktop();
    if (!desktop || desktop->getMouseWindow() == this || !desktop->getMousePos(point))
        return false;
    screenToClient(point);
    return true;
}

bool UWindow::getPointerPosition(UPoint& point)
{
    auto* stored = static_cast<UPoint*>(attributes().getObject(kMouseLoc, "UPoint"));
    if (!stored)
        return false;
    point = *stored;
    return true;
}

uint16 UWindow::getMouseButtons()
{
    IViewEventController* controller = viewEventController();
    return controller ? static_cast<uint16>(controller->getMouseButtonState()) : 0;
}

// Keys

bool UWindow::askCloseKey(const char8* message)
{
    if (notifyController(message) != 1)
        deferClose();
    return true;
}

bool UWindow::onKeyDown(const UKeyCode& key)
{
    // Escape has to come without modifiers, while the Enter check below accepts any.
    if ((m_style & kCloseOnEscape) && key.virtualKey == UKeyCode::kEscapeKey && key.modifiers == 0)
        return askCloseKey("MsgCloseEscape");
    bool enter = key.virtualKey == UKeyCode::kReturnKey || key.virtualKey == UKeyCode::kEnterKey;
    if ((m_style & kCloseOnEnter) && enter)
        return askCloseKey("MsgCloseEnter");
    if (key.virtualKey == UKeyCode::kF1Key && isHelpModifiers(key.modifiers) && viewHelp() && !m_helpId.isEmpty()) {
        viewHelp()->showHelp(m_helpId.narrowText());
        return true;
    }
    if (key.virtualKey == UKeyCode::kApplicationKey) {
        IViewApplication* application = viewApplication();
        UView* view = getFocusView() ? getFocusView() : this;
        return application && application->showContextMenu(view, false);
    }
    // A single UBaseView fills in for the window: its answer is final, even when it declines the
    // key.
    if (UView* content = singleBaseView())
        return content->onKeyDown(key);
    return UView::onKeyDown(key);
}

bool UWindow::onKeyUp(const UKeyCode& key)
{
    UView* content = singleBaseView();
    return content && content->onKeyUp(key);
}

UView* UWindow::singleBaseView()
{
    if (getSubviewCount() != 1)
        return nullptr;
    UView* only = getFirstSubview();
    return only->isTypeOf("UBaseView", true) ? only : nullptr;
}

} // namespace Quillmark
