/*
 * Mirrors an offscreen window into an X window: the base class keeps frame, show state and back
 * buffer, and the overrides here pass each change on to the X server. In the other direction
 * handleXEvent sorts the display's events and hands them to the owner through
 * WindowMessageProcedure, or first to a native control or the drag and drop target. Painting runs
 * from an invalidated rectangle through paintRect to uploadRect, which copies the back buffer's
 * pixels. An optional strip takes a band at the top, so X coordinates and client coordinates
 * differ by getTopBand().
 */
#include "ui/views/window/XcbWindow.h"

#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/text/Utf8Text.h"
#include "ui/views/controls/MsControl.h"
#include "ui/views/controls/UPlatformControl.h"
#include "ui/views/dragdrop/ole/XdndTarget.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/view/UDrawingViewFilter.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/window/UWindow.h"
#include "ui/views/window/WindowMessageProcedure.h"
#include "ui/views/window/XcbWindowStrip.h"

#include <algorithm>
#include <utility>

namespace Quillmark {

namespace {

// How far below the pointer a tip starts.
constexpr int32 kToolTipPointerOffset = 20;

// X's button numbers and state bits.
constexpr int kLeftButton = 1;
constexpr int kMiddleButton = 2;
constexpr int kRightButton = 3;
constexpr unsigned kShiftMask = 0x1;
constexpr unsigned kControlMask = 0x4;
constexpr unsigned kAltMask = 0x8;
constexpr unsigned kMetaMask = 0x40;
constexpr unsigned kLeftMask = 0x100;
constexpr unsigned kMiddleMask = 0x200;
constexpr unsigned kRightMask = 0x400;

// The views' button bits (getMouseButtons).
constexpr uint16 kPrimaryBit = 0x1;
constexpr uint16 kMiddleBit = 0x2;
constexpr uint16 kSecondaryBit = 0x4;

// A full-screen window takes the default here; describeToWindowManager adds its full-screen state
// separately. Child windows return there before their type is asked.
const char8* windowTypeAtom(int32 type)
{
    switch (type) {
    case UWindow::kFloating:
        return "_NET_WM_WINDOW_TYPE_UTILITY";
    case UWindow::kModal:
        return "_NET_WM_WINDOW_TYPE_DIALOG";
    case UWindow::kPopup:
        return "_NET_WM_WINDOW_TYPE_POPUP_MENU";
    default:
        return "_NET_WM_WINDOW_TYPE_NORMAL";
    }
}

// Accepts null, so callers can pass an owner window without testing it. The type test comes before
// the cast because the thread's window list holds base class pointers.
XcbWindow* xcbWindowOf(OffscreenWindow* window)
{
    if (!window || !window->isTypeOf("XcbWindow", true))
        return nullptr;
    return static_cast<XcbWindow*>(window);
}

// Several buttons may be held at once, and bits that are not buttons are dropped: a state of 0x501
// (left, right and Shift) gives 0x5.
uint16 buttonBitsOf(unsigned state)
{
    return uint16((state & kLeftMask ? kPrimaryBit : 0) | (state & kMiddleMask ? kMiddleBit : 0)
        | (state & kRightMask ? kSecondaryBit : 0));
}

// Expects 1 to 3, which handleXEvent checks; a higher number would come out as the secondary
// button.
uint16 buttonBitOf(int button)
{
    return button == kLeftButton ? kPrimaryBit : button == kMiddleButton ? kMiddleBit
                                                                         : kSecondaryBit;
}

// Reads the same state word as buttonBitsOf but only its modifier bits: 0x105 gives kShift and
// kCtrl, and the held left button is ignored.
uint32 modifiersOf(unsigned state)
{
    return (state & kShiftMask ? UKeyCode::kShift : 0) | (state & kControlMask ? UKeyCode::kCtrl : 0)
        | (state & kAltMask ? UKeyCode::kAlt : 0) | (state & kMetaMask ? UKeyCode::kMeta : 0);
}

// One set of hooks serves all windows. Setting a hook replaces the previous one, and null means
// not installed, so each call is preceded by a test.
XcbWindow::FrameExtentsListener g_frameExtentsListener = nullptr;
XcbWindow::FocusListener g_focusListener = nullptr;
XcbWindow::KeyRoute g_preTranslateKey = nullptr;
XcbWindow::KeyRoute g_routeKey = nullptr;

// The event loop's look at a key before its window's.
bool preTranslateKey(const platform::XEvent& event)
{
    if (!g_preTranslateKey)
        return false;
    // The filter belongs to the connection, not to a window, so the receiving window has to be
    // found by its X id. A key for an X window that is not the main one of an XcbWindow is left
    // alone.
    for (OffscreenWindow* window : OffscreenWindow::threadWindows()) {
        XcbWindow* xcbWindow = xcbWindowOf(window);
        if (xcbWindow && xcbWindow->getXWindowId() == event.window)
            return g_preTranslateKey(xcbWindow->getSystemHandle(), event.key);
    }
    return false;
}

} // namespace

OPtr<XcbWindow> XcbWindow::create(platform::XConnection& connection, UWindow* owner, OffscreenWindow* ownerWindow)
{
    // specFor dereferences the X window of a child's owner, so a child whose owner is another kind
    // of window must be turned away before it is called.
    if (owner->getWindowType() == UWindow::kChild && !xcbWindowOf(ownerWindow))
        return nullptr;
    return make(connection, owner, ownerWindow, specFor(owner, ownerWindow));
}

OPtr<XcbWindow> XcbWindow::createInside(platform::XConnection& connection, UWindow* owner, uint32 parentWindow)
{
    if (owner->getWindowType() != UWindow::kChild || !parentWindow)
        return nullptr;
    // Without an owner window specFor leaves the parent unset; the foreign X window is filled in
    // before the window is created.
    platform::XWindow::Spec spec = specFor(owner, nullptr);
    spec.parent = parentWindow;
    return make(connection, owner, nullptr, spec);
}

OPtr<XcbWindow> XcbWindow::make(platform::XConnection& connection, UWindow* owner, OffscreenWindow* ownerWindow,
    const platform::XWindow::Spec& spec)
{
    // The X window is created before the object around it, so a refusal by the server leaves
    // nothing to undo.
    std::unique_ptr<platform::XWindow> xWindow = platform::XWindow::create(connection, spec);
    if (!xWindow)
        return nullptr;
    connection.setKeyFilter(preTranslateKey);
    OPtr<XcbWindow> made = adoptRef(new XcbWindow(owner, ownerWindow, std::move(xWindow)));
    // The window is not shown yet at this point. Window managers read the type and the hints when
    // a window is mapped, so they have to be in place before the first show.
    made->describeToWindowManager(ownerWindow);
    XdndTarget::announce(connection, made->getXWindowId());
    return made;
}

XcbWindow* XcbWindow::fromHandle(void* handle)
{
    for (OffscreenWindow* window : threadWindows()) {
        // A matching handle that belongs to another kind of offscreen window still gives null.
        if (window->getSystemHandle() == handle)
            return xcbWindowOf(window);
    }
    return nullptr;
}

void XcbWindow::setKeyRouting(KeyRoute preTranslate, KeyRoute route)
{
    g_preTranslateKey = preTranslate;
    g_routeKey = route;
}

bool XcbWindow::hasKeyRouting()
{
    // Only the second route counts: with just a preTranslate function installed the answer is
    // false.
    return g_routeKey != nullptr;
}

void XcbWindow::setFrameExtentsListener(FrameExtentsListener listener)
{
    g_frameExtentsListener = listener;
}

void XcbWindow::setFocusListener(FocusListener listener)
{
    g_focusListener = listener;
}

XcbWindow* XcbWindow::holding(uint32 window)
{
    platform::XConnection* connection = platform::XConnection::shared();
    // Climbs from the X window itself towards the root, so the nearest enclosing framework window
    // wins. With parents 30, 20, 10 and a framework window on 10, a call with 30 finds it in the
    // third round. A parent of 0 ends the search.
    for (uint32 id = window; connection && id; id = connection->parentOf(id)) {
        for (OffscreenWindow* candidate : threadWindows()) {
            XcbWindow* xcbWindow = xcbWindowOf(candidate);
            if (xcbWindow && xcbWindow->getXWindowId() == id)
                return xcbWindow;
        }
    }
    return nullptr;
}

XcbWindow::XcbWindow(UWindow* owner, OffscreenWindow* ownerWindow, std::unique_ptr<platform::XWindow> xWindow)
    : OffscreenWindow(owner, ownerWindow)
    , m_xWindow(std::move(xWindow))
{
    m_xWindow->setHandler(this);
}

XcbWindow::~XcbWindow()
{
    // The member is cleared before the strip is told, so a call back into this window finds no
    // strip. The tip below is taken out of its member in the same way. The X windows go
    // afterwards, in reverse order of declaration: the strip's before the one that contains it.
    if (XcbWindowStrip* strip = std::exchange(m_strip, nullptr))
        strip->windowGone();
    if (OPtr<UToolTipWindow> tip = std::move(m_toolTip))
        tip->closeNow();
}

platform::XWindow* XcbWindow::setStrip(int32 height, XcbWindowStrip* strip)
{
    // Taking the strip away destroys its X window and moves the image back to the top. The strip
    // object itself is not told; windowGone is called only from the destructor.
    if (height <= 0 || !strip) {
        m_strip = nullptr;
        m_stripWindow = nullptr;
        m_xWindow->setImageOrigin(0, 0);
        setTopBand(0);
        return nullptr;
    }
    // A second call with another height or strip keeps the existing X window and only changes its
    // handler and place.
    if (!m_stripWindow) {
        // X refuses a window without width, hence at least 1; the height is known to be positive
        // here.
        platform::XWindow::Spec spec { 0, 0, std::max(width(getFrame()), 1), height };
        spec.parent = m_xWindow->id();
        spec.keysToParent = true;
        m_stripWindow = platform::XWindow::create(connection(), spec);
        // Nothing has been changed yet, so after a refusal the window goes on without a strip.
        if (!m_stripWindow)
            return nullptr;
    }
    m_strip = strip;
    m_stripWindow->setHandler(strip);
    m_xWindow->setImageOrigin(0, height);
    // Has to come before placeStrip, which takes the strip's height from the band.
    setTopBand(height);
    placeStrip();
    m_stripWindow->show(true);
    return m_stripWindow.get();
}

platform::XWindow::Spec XcbWindow::specFor(UWindow* owner, OffscreenWindow* ownerWindow)
{
    // The owner's frame is used because the platform window does not exist yet.
    const URect& frame = owner->getFrame();
    platform::XWindow::Spec spec { frame.left, frame.top, width(frame), height(frame) };
    int32 type = owner->getWindowType();
    if (type == UWindow::kChild && ownerWindow)
        spec.parent = xcbWindowOf(ownerWindow)->getXWindowId();
    // Override-redirect keeps the window manager from placing or decorating a popup.
    spec.overrideRedirect = type == UWindow::kPopup;
    return spec;
}

void XcbWindow::describeToWindowManager(OffscreenWindow* ownerWindow)
{
    UWindow* owner = getOwner();
    int32 type = owner->getWindowType();
    setTitle(owner->getTitle());
    // The window manager deals with top-level windows only, so a child needs none of the hints
    // below.
    if (type == UWindow::kChild)
        return;
    m_xWindow->setWindowType(windowTypeAtom(type));
    if (XcbWindow* ownerXWindow = xcbWindowOf(ownerWindow))
        m_xWindow->setTransientFor(ownerXWindow->getXWindowId());
    updateSizeHints();
    m_xWindow->setState("_NET_WM_STATE_ABOVE", (owner->getStyle() & UWindow::kTopmost) != 0);
    m_xWindow->setState("_NET_WM_STATE_FULLSCREEN", type == UWindow::kFull);
}

void XcbWindow::updateSizeHints()
{
    UWindow* owner = getOwner();
    if (owner->getWindowType() == UWindow::kChild)
        return;
    if (owner->getStyle() & UWindow::kSizable) {
        // The limits are the client area's; the X window holds the strip too.
        const URect& limits = owner->getSizeLimits();
        // Only limits above 0 grow by the band, so a limit of 0 is not turned into a real one.
        // With a band of 30, limits of 200 x 100 and 800 x 0 become 200 x 130 and 800 x 0.
        int32 band = getTopBand();
        m_xWindow->setSizeHints(limits.left, limits.top > 0 ? limits.top + band : 0, limits.right,
            limits.bottom > 0 ? limits.bottom + band : 0);
        return;
    }
    // A window the user may not size has its present size as both limits.
    Rect frame = getFrame();
    m_xWindow->setSizeHints(width(frame), height(frame), width(frame), height(frame));
}

// IPlatformWindow

void XcbWindow::show(bool visible)
{
    OffscreenWindow::show(visible);
    m_xWindow->show(visible);
}

void XcbWindow::setTitle(const char16* title)
{
    OffscreenWindow::setTitle(title);
    m_xWindow->setTitle(utf8Of(title));
}

void XcbWindow::setFrame(const Point& position, const Point& clientSize)
{
    // The base stores the new frame first; the three calls after it all read it back through
    // getFrame.
    OffscreenWindow::setFrame(position, clientSize);
    // Comes before the move: a window that is not sizable has its size as both limits, and the old
    // limits would make the window manager hold it at the old size.
    updateSizeHints();
    moveXWindow();
    placeStrip();
}

void XcbWindow::bringToFront()
{
    OffscreenWindow::bringToFront();
    m_xWindow->raise();
}

void XcbWindow::setShowState(int32 flags)
{
    // The flags are interpreted by the base, so the resulting state is asked from it afterwards.
    OffscreenWindow::setShowState(flags);
    bool maximized = getShowState() == UWindow::kMaximized;
    // Maximizing is two separate states to the window manager. They are set and cleared together
    // here, and windowManagerStateChanged wants both before it speaks of a maximized window.
    m_xWindow->setState("_NET_WM_STATE_MAXIMIZED_VERT", maximized);
    m_xWindow->setState("_NET_WM_STATE_MAXIMIZED_HORZ", maximized);
    if (getShowState() == UWindow::kMinimized)
        m_xWindow->iconify();
    else
        moveXWindow();
}

void XcbWindow::showOpacity(float opacity)
{
    OffscreenWindow::showOpacity(opacity);
    m_xWindow->setOpacity(opacity);
}

void XcbWindow::scroll(const Rect& rect, int32 dx, int32 dy)
{
    OffscreenWindow::scroll(rect, dx, dy);
    uploadRect(rect);
}

void XcbWindow::setModalState(int32 state)
{
    // Told before the base runs a modal loop, which returns only once the state is left.
    if (getOwner()->getWindowType() != UWindow::kDocument)
        m_xWindow->setState("_NET_WM_STATE_MODAL", state != kNotModal);
    OffscreenWindow::setModalState(state);
}

bool XcbWindow::setCapture(bool on)
{
    // As on other platforms the answer is true; a grab the server refuses leaves the
    // pointer's events where they are.
    m_xWindow->grabPointer(on);
    return OffscreenWindow::setCapture(on);
}

bool XcbWindow::getMousePosition(Point& point)
{
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    if (!m_xWindow->queryPointer(x, y, mask))
        return false;
    // A pointer over the strip gives a negative y: with a band of 30, y 12 becomes -18. When the
    // query fails, point is left untouched.
    point = clientPoint(x, y);
    return true;
}

// The tip shows below the pointer, where the pointer's own image does not cover it.
bool XcbWindow::addToolTip(UView* view, const char16* text)
{
    if (!OffscreenWindow::addToolTip(view, text))
        return false;
    // The shown tip goes even when no new one follows: an empty text or an unknown pointer
    // position still answers true, since the base has accepted the tip.
    if (OPtr<UToolTipWindow> old = std::move(m_toolTip))
        old->closeNow();
    Point pointer;
    if (!text || !text[0] || !getMousePosition(pointer))
        return true;
    clientToScreen(pointer);
    m_toolTip = adoptRef(new UToolTipWindow(text, UPoint(pointer.x, pointer.y + kToolTipPointerOffset)));
    // Kept only to be compared in removeToolTip; the view is not used through this pointer.
    m_toolTipView = view;
    m_toolTip->show();
    return true;
}

bool XcbWindow::removeToolTip(UView* view)
{
    // Another view's removal leaves the shown tip alone, but the base is told in either case.
    if (view == m_toolTipView) {
        m_toolTipView = nullptr;
        if (OPtr<UToolTipWindow> tip = std::move(m_toolTip))
            tip->closeNow();
    }
    return OffscreenWindow::removeToolTip(view);
}

// 0 means no button is held, and also that the pointer could not be queried.
uint16 XcbWindow::getMouseButtons()
{
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    if (!m_xWindow->queryPointer(x, y, mask))
        return 0;
    return buttonBitsOf(mask);
}

// platform::XEventHandler

void XcbWindow::handleXEvent(const platform::XEvent& event)
{
    using Kind = platform::XEvent::Kind;
    // Drag and drop comes first; an event it takes gets no further handling.
    if (XdndTarget::handleEvent(*this, event))
        return;
    // Takes the band off, which suits positions inside the window. A Configure event carries the
    // window's own position and size, so that case uses the raw values.
    Point point = clientPoint(event.x, event.y);
    switch (event.kind) {
    case Kind::Expose:
        exposed(Rect(point.x, point.y, point.x + event.width, point.y + event.height));
        break;
    case Kind::Configure:
        configured(Point(event.x, event.y), Point(event.width, event.height));
        break;
    case Kind::ButtonPress:
    case Kind::ButtonRelease:
        // Other button numbers are dropped here; the wheel arrives as a kind of its own.
        if (event.button >= kLeftButton && event.button <= kRightButton)
            mouseButton(event.kind == Kind::ButtonPress, point, buttonBitOf(event.button), modifiersOf(event.state));
        break;
    case Kind::Motion:
        mouseMoved(point, event.state);
        break;
    case Kind::Leave:
        mouseLeft();
        break;
    case Kind::KeyPress:
    case Kind::KeyRelease:
        keyChanged(event.key);
        break;
    case Kind::Wheel:
        wheelTurned(point, event.wheelX, event.wheelY);
        break;
    case Kind::FocusIn:
    case Kind::FocusOut:
        focusChanged(event.kind == Kind::FocusIn);
        break;
    case Kind::CloseRequest:
        closeRequested();
        break;
    case Kind::Map:
        mapped();
        break;
    case Kind::PropertyNotify:
        // Property changes arrive for many properties; the comparison comes first so that
        // takeStates is called only for the window's state.
        if (event.data[0] == connection().atom("_NET_WM_STATE") && m_xWindow->takeStates())
            windowManagerStateChanged();
        break;
    default:
        break;
    }
}

// Protected

void XcbWindow::paintRect(const Rect& rect)
{
    WindowMessageProcedure::exposed(getOwner(), &rect, 1);
    uploadRect(rect);
}

void XcbWindow::updateOwnerFrame()
{
    // The client rectangle starts at 0, 0 even with a strip, as the band is taken off the points
    // instead. A frame of 800 x 600 with a band of 30 gives a client of 800 x 570, and a frame
    // lower than the band gives height 0.
    Rect frame = getFrame();
    WindowMessageProcedure::frameChanged(getOwner(), frame,
        Rect(0, 0, width(frame), std::max(height(frame) - getTopBand(), 0)));
}

// Private

void XcbWindow::uploadRect(const Rect& rect)
{
    // Without a back buffer there are no pixels to show yet.
    UBitmap* buffer = getBackBufferBitmap();
    if (!buffer)
        return;
    BitmapPixelAccess access(buffer->getImage(), 0);
    if (!access.row(0))
        return;
    // The rectangle is in client coordinates; the image origin set in setStrip moves it below the
    // strip.
    m_xWindow->putImage(access.row(0), access.rowBytes(), access.width(), access.height(), rect.left, rect.top,
        width(rect), height(rect));
}

void XcbWindow::moveXWindow()
{
    // Sending back a frame that just came from the display would bring another Configure event,
    // and the two sides could keep answering each other.
    if (m_takingConfigure)
        return;
    Rect frame = getFrame();
    m_xWindow->moveResize(frame.left, frame.top, width(frame), height(frame));
}

void XcbWindow::placeStrip()
{
    if (m_stripWindow)
        m_stripWindow->moveResize(0, 0, std::max(width(getFrame()), 1), getTopBand());
}

void XcbWindow::exposed(const Rect& rect)
{
    // Pending areas join into one list, painted one rectangle at a time on the next pass.
    invalidate(rect);
}

void XcbWindow::configured(const Point& position, const Point& size)
{
    // The framework itself places its child windows, so what the display reports about them is
    // ignored.
    if (getOwner()->getWindowType() == UWindow::kChild)
        return;
    // The base's setFrame is called directly, which skips the size hints and the move of this
    // class. The flag also covers a setFrame or setShowState that the owner makes in answer to the
    // new frame.
    m_takingConfigure = true;
    // The size is the X window's, the strip above the client area included.
    OffscreenWindow::setFrame(position, Point(size.x, std::max(size.y - getTopBand(), 0)));
    m_takingConfigure = false;
    placeStrip();
}

void XcbWindow::mouseButton(bool down, const Point& point, uint16 button, uint32 modifiers)
{
    if (!isEnabled())
        return;
    UPoint where(point);
    if (down) {
        // A control that refuses the press leaves it to the window, just as if there were none.
        MsControl* control = nativeControlAt(point);
        if (control && control->mouseDown(point)) {
            m_pressedControl = control;
            return;
        }
        WindowMessageProcedure::buttonPressed(getOwner(), where, button, modifiers);
        return;
    }
    // The release belongs to the control that took the press, wherever the pointer is by now.
    if (m_pressedControl) {
        // Moved out first, so that the member is already clear while mouseUp runs and whatever it
        // sets off sees no held press.
        IPtr<MsControl> control = std::move(m_pressedControl);
        control->mouseUp(point);
        return;
    }
    WindowMessageProcedure::buttonReleased(getOwner(), where, button, modifiers);
}

void XcbWindow::mouseMoved(const Point& point, unsigned state)
{
    if (!isEnabled())
        return;
    // While a control holds the press it gets the moves outside its area too, and the views see
    // none of them.
    if (m_pressedControl) {
        m_pressedControl->mouseMove(point);
        return;
    }
    WindowMessageProcedure::mouseMoved(getOwner(), UPoint(point), buttonBitsOf(state), modifiersOf(state));
}

void XcbWindow::mouseLeft()
{
    // A leave during a control's press is held back, as the views were not told of the moves
    // either.
    if (isEnabled() && !m_pressedControl)
        WindowMessageProcedure::mouseLeft(getOwner());
}

void XcbWindow::keyChanged(const platform::KeyEvent& key)
{
    // The route is asked whether or not the window is enabled. The strip hears only of presses; a
    // release that nobody takes ends here.
    if (g_routeKey && g_routeKey(getSystemHandle(), key))
        return;
    // What nobody took goes to the strip, as the system's own handling of a window's keys.
    if (m_strip && key.pressed)
        m_strip->keyNotTaken(key);
}

void XcbWindow::wheelTurned(const Point& point, int32 stepsRight, int32 stepsUp)
{
    // Unlike a press, the wheel is not offered to a native control first.
    if (isEnabled())
        WindowMessageProcedure::wheelTurned(getOwner(), UPoint(point), stepsRight, stepsUp, 0);
}

void XcbWindow::focusChanged(bool focused)
{
    // Losing the focus is reported as deactivation, and gaining it as focus.
    if (focused)
        WindowMessageProcedure::focusReceived(getOwner());
    else
        WindowMessageProcedure::activated(getOwner(), false);
    if (g_focusListener)
        g_focusListener(focused);
}

void XcbWindow::windowManagerStateChanged()
{
    int32 state = UWindow::kNormal;
    // Asked first because a minimized window can keep its maximized states: with all three set the
    // result is kMinimized. With only one of the two maximized states it is kNormal.
    if (m_xWindow->hasState("_NET_WM_STATE_HIDDEN"))
        state = UWindow::kMinimized;
    else if (m_xWindow->hasState("_NET_WM_STATE_MAXIMIZED_VERT") && m_xWindow->hasState("_NET_WM_STATE_MAXIMIZED_HORZ"))
        state = UWindow::kMaximized;
    // Only records the state. Going through setShowState would send the window manager's own
    // change back to it.
    noteShowState(state);
    WindowMessageProcedure::showStateChanged(getOwner(), state);
}

void XcbWindow::closeRequested()
{
    WindowMessageProcedure::closeRequested(getOwner());
}

void XcbWindow::mapped()
{
    UWindow* owner = getOwner();
    int32 type = owner->getWindowType();
    // Children and popups get no decoration.
    if (!g_frameExtentsListener || type == UWindow::kChild || type == UWindow::kPopup || !(owner->getStyle() & UWindow::kFrame))
        return;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    // The rectangle carries four widths, not corners: left 4, right 4, top 28 and bottom 4 become
    // Rect(4, 28, 4, 4). When the extents cannot be had, the listener is not called.
    if (m_xWindow->frameExtents(left, right, top, bottom))
        g_frameExtentsListener(type, Rect(left, top, right, bottom));
}

// The native controls are the window's children, found as the system finds the child window
// under the pointer: the one of the front-most shown view that draws there, whatever views
// that show nothing there lie over it (an alternate view whose shown alternative is elsewhere).
// A framework view that draws over a native control, as a window's veil, keeps the press.
MsControl* XcbWindow::nativeControlAt(const Point& point)
{
    UDrawingViewFilter drawing;
    // Starts at the front-most view that draws at the point and climbs its parents, so a view
    // lying inside a platform control still leads to that control.
    for (UView* view = getOwner()->findViewAt(UPoint(point), true, &drawing); view; view = view->getParent()) {
        if (!view->isTypeOf("UPlatformControl", true))
            continue;
        // The first platform control met decides: if its native side is not a MsControl the answer
        // is null and no outer control is tried.
        CmObject* native = CmObject::fromInterface(static_cast<UPlatformControl*>(view)->getPlatformControl());
        return native && native->isTypeOf("MsControl", true) ? static_cast<MsControl*>(native) : nullptr;
    }
    return nullptr;
}

} // namespace Quillmark
