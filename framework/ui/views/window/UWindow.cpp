/*
 * Ties a tree of views to a platform window, which is made at the first show() and not at
 * construction. Before that, style, title and opacity are just stored; afterwards most setters
 * pass their change on, and setRects() takes over the frame and client rectangles and tells the
 * views. Painting runs from paint() through the background to draw(), into the window's own draw
 * device if it has one. Windows also own one another: the owner's list and the m_owner pointer of
 * the owned window are changed together, and menu bars and the desktop hear of it.
 */
#include "ui/views/window/UWindow.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/controller/IController.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/window/ICloseWindowNotification.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/IPlatformWindowExtension.h"
#include "ui/views/window/IWindowMenuBar.h"
#include "ui/views/window/PlatformWindows.h"

#include <algorithm>
#include <cstring>

namespace Quillmark {

namespace {

// The style bits that may still change once the platform window exists.
constexpr uint32 kFixedStyleBits = 0xFBF90AFF;
constexpr uint32 kCustomLookClears = UWindow::kFrame | UWindow::kTitle | UWindow::kSystemMenu
    | UWindow::kCloseButton | UWindow::kLookExtra;

const char8* typeName(int32 type)
{
    switch (type) {
    case UWindow::kDocument: return "document";
    case UWindow::kFloating: return "floating";
    case UWindow::kModal: return "modal";
    case UWindow::kPopup: return "popup";
    case UWindow::kFull: return "full";
    case UWindow::kOverlay: return "overlay";
    case UWindow::kChild: return "child";
    default: return nullptr;
    }
}

int32 windowMode()
{
    IViewApplication* application = viewApplication();
    // The -1 without an application equals no mode asked for here, so callers take the path of the
    // controller's menu bar.
    return application ? application->getWindowMode() : -1;
}

void desktopWindowsChanged()
{
    if (IViewDesktop* desktop = viewDesktop())
        desktop->windowsChanged();
}

} // namespace

UWindow::UWindow(const URect* frame, uint32 style, const char16* title)
    : UView(frame ? *frame : URect(), title)
    , m_sizeLimits(80, 20, 10000, 10000)
    , m_style(style)
{
    // A window with a custom look loses the standard frame parts before a platform window can be
    // made from the style.
    if (m_style & kCustomLook)
        m_style &= ~kCustomLookClears;
    setFlags(kVisible, false);
}

UWindow::UWindow() = default;

// Takes over settings but no links: the platform window, owner, owned windows, menu bar,
// controllers and close listeners stay with the original, so a copy starts closed and unowned.
UWindow::UWindow(const UWindow& other)
    : UView(other)
    , IWindow()
    , m_windowFlags(other.m_windowFlags)
    , m_sizeLimits(other.m_sizeLimits)
    , m_background(other.m_background)
    , m_helpId(other.m_helpId)
    , m_identifier(other.m_identifier)
    , m_defaultsIndex(other.m_defaultsIndex)
    , m_style(other.m_style)
    , m_opacity(other.m_opacity)
    , m_showState(other.m_showState)
{
}

UWindow::~UWindow()
{
    if (m_menuBar)
        m_menuBar->detach(this);
    m_menuBar = nullptr;
    // A window that goes while it is still owned leaves its owner's list, and the windows
    // it owns outlive it without an owner: no list keeps a pointer to a deleted window.
    if (m_owner)
        m_owner->removeOwnedWindow(this);
    for (auto it = m_ownedWindows.newIterator(); !it->done();)
        static_cast<UWindow*>(static_cast<UView*>(it->next()))->m_owner = nullptr;
    m_ownedWindows.setOwnership(CmContainer::kOwned);
    m_platformWindow = nullptr;
    m_windowController = nullptr;
    if (IViewDesktop* desktop = viewDesktop()) {
        if (desktop->getMouseWindow() == this)
            desktop->setMouseWindow(nullptr);
        if (desktop->getActiveWindow() == this)
            desktop->windowActivated(this, false);
        // A window that goes without closing leaves no pointer in the desktop.
        desktop->forgetView(this);
    }
    // Messages still queued for this window would otherwise reach a deleted object.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<UView*>(this));
}

tresult UWindow::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IWindow>(iid, this, obj))
        return kResultOk;
    return UView::queryInterface(iid, obj);
}

// UView

namespace {

// Shared by all windows. While it is set, UWindow::invalidate() returns false in every other
// window.
UWindow* exclusiveRedrawWindow = nullptr;

} // namespace

void UWindow::setExclusiveRedrawWindow(UWindow* window)
{
    exclusiveRedrawWindow = window;
    // The answer of takesInvalidations() may now differ for many windows at once, not just for the
    // one given.
    noteInvalidationTargetsChanged();
}

UWindow* UWindow::getExclusiveRedrawWindow()
{
    return exclusiveRedrawWindow;
}

bool UWindow::takesInvalidations()
{
    return m_platformWindow && (!exclusiveRedrawWindow || exclusiveRedrawWindow == this);
}

bool UWindow::invalidate(const URect& r)
{
    // The qualified call applies the rule above even if a subclass overrides takesInvalidations().
    // A rect without width or height, such as (10, 10, 10, 50), is refused too.
    if (!UWindow::takesInvalidations() || r.left == r.right || r.top == r.bottom)
        return false;
    m_platformWindow->invalidate(r);
    return true;
}

bool UWindow::paint(const URect& update)
{
    // Set before drawing and cleared by hide(), so the flag tells whether the window was painted
    // since it was last hidden.
    setWindowFlags(kWindowPainted, true);
    drawBackground(update);
    draw(update);
    return true;
}

bool UWindow::drawBackground(const URect& update)
{
    // Drawn into a device of its own (an offscreen picture), the window fills its own
    // background there: erasing the platform window would not reach the device.
    if (getOwnDrawDevice() && getBackground()) {
        UDrawPort port(this);
        port.attachToView();
        port.setBrush(*getBackground());
        port.fillRect(update);
        return true;
    }
    if (!m_platformWindow)
        return false;
    m_platformWindow->eraseRect(&update);
    return true;
}

OPtr<UDrawDevice> UWindow::getDrawDevice(UPoint&)
{
    if (UDrawDevice* device = getOwnDrawDevice()) {
        // adoptRef() takes over a reference without adding one. Without this addRef() the caller's
        // pointer would, on release, drop the reference that keeps the window's own device alive.
        device->addRef();
        return adoptRef(device);
    }
    // While updates are being collected the device is tied to no window; redrawNow() does nothing
    // in that state either.
    if (isCollectingUpdates())
        return adoptRef<UDrawDevice>(new UScreen(nullptr, nullptr, nullptr));
    return adoptRef<UDrawDevice>(new UScreen(this, nullptr, nullptr));
}

bool UWindow::show()
{
    if (!m_platformWindow && !openPlatformWindow())
        return false;
    setWindowFlags(kWindowShowing, true);
    // Must be read before the flag is set below. The desktop gets the window at its first show; a
    // window hidden and shown again is not added twice.
    bool first = !(m_windowFlags & kWindowShownOnce);
    IViewDesktop* desktop = viewDesktop();
    if (desktop && first)
        desktop->addWindow(this);
    setWindowFlags(kWindowShownOnce, true);
    // A child window is shown as a view of its parent's tree as well as on the platform, and
    // hide() undoes both.
    if (getWindowType() == kChild) {
        UView::show();
        m_platformWindow->show(true);
    } else {
        showTopLevel(first);
    }
    setWindowFlags(kWindowShowing, false);
    return true;
}

bool UWindow::hide()
{
    if (!m_platformWindow)
        return false;
    if (!isVisible())
        return true;
    setWindowFlags(kWindowPainted, false);
    m_platformWindow->show(false);
    updateClientRect();
    // A child window leaves the tree it is shown in, as it joined it; any other window's
    // tree stays live, its focus, tracking and native controls waiting for the next show.
    if (getWindowType() == kChild)
        UView::hide();
    else
        setFlags(kVisible, false);
    return true;
}

void UWindow::setEnabled(bool enabled)
{
    setFlags(kDisabled, !enabled);
    if (m_platformWindow)
        m_platformWindow->setEnabled(enabled);
}

void UWindow::setName(const char16* title)
{
    UView::setName(title);
    // Reads the name back, so the platform window gets what the view stored and not the raw
    // argument.
    if (m_platformWindow)
        m_platformWindow->setTitle(getName().wideText());
    if (windowMode() == IViewApplication::kFrameOwned) {
        if (m_owner && m_owner->m_menuBar)
            m_owner->m_menuBar->windowTitleChanged(this);
    } else if (IViewEventController* controller = viewEventController()) {
        if (IWindowMenuBar* menuBar = controller->getMenuBar())
            menuBar->windowTitleChanged(this);
    }
    notifyController("MsgWindowTitle");
    desktopWindowsChanged();
}

void UWindow::updateClientRect()
{
    // With a platform window the client rectangle comes from setRects(), and deriving it from the
    // frame here would overwrite it.
    if (!m_platformWindow)
        UView::updateClientRect();
}

UWindow* UWindow::getWindow()
{
    // A child window passes the question up until a window that is not a child answers. A child
    // without a parent answers for itself.
    if (getWindowType() == kChild && getParent())
        return getParent()->getWindow();
    return this;
}

bool UWindow::addWindowOffset(UPoint& point)
{
    point = Point(0, 0);
    return true;
}

// Window

void UWindow::setPlatformExtensionFlag(bool on)
{
    auto* extension = queryInterfaceOf<IPlatformWindowExtension>(m_platformWindow);
    if (!extension)
        return;
    extension->setFlag(on);
    extension->release();
}

bool UWindow::queryPlatformExtension(int32 value)
{
    auto* extension = queryInterfaceOf<IPlatformWindowExtension>(m_platformWindow);
    // False therefore means either that the extension is missing or that it said no. The reference
    // gained by the query is released before returning.
    if (!extension)
        return false;
    bool answer = extension->query(value);
    extension->release();
    return answer;
}

void UWindow::redrawNow()
{
    if (isCollectingUpdates())
        return;
    // With a device of its own the window draws its whole area at once, without the background
    // step of paint(). Otherwise the platform window is told to update.
    if (getOwnDrawDevice())
        draw(URect(0, 0, getWidth(), getHeight()));
    else if (m_platformWindow)
        m_platformWindow->update();
}

void UWindow::windowToScreen(UPoint& point)
{
    if (m_platformWindow)
        m_platformWindow->clientToScreen(point);
    else
        clientToParent(point);
}

void UWindow::activate()
{
    if (m_platformWindow)
        m_platformWindow->bringToFront();
    // Either of these styles still lets the window come to the front, but the desktop's focus
    // stays where it is.
    if (m_style & (kNoActivate | kKeepDesktopFocus))
        return;
    if (IViewDesktop* desktop = viewDesktop())
        desktop->adoptWindowFocus(this);
}

bool UWindow::isFrontmostOfType()
{
    IViewDesktop* desktop = viewDesktop();
    return desktop && desktop->isFrontWindowOfItsType(this);
}

void UWindow::setBackground(const UBrush& brush)
{
    m_background = brush;
    setWindowFlags(kWindowOwnBackground, true);
}

const UBrush* UWindow::getBackground() const
{
    // The flag tells a brush that was set from the default member, so null means no background of
    // its own and getBackgroundBrush() asks the view instead.
    return (m_windowFlags & kWindowOwnBackground) ? &m_background : nullptr;
}

UBrush UWindow::getBackgroundBrush()
{
    if (const UBrush* background = getBackground())
        return *background;
    return UView::getBackgroundBrush();
}

void UWindow::setOpacity(float opacity)
{
    m_opacity = opacity;
    if (m_platformWindow)
        m_platformWindow->setOpacity(opacity);
}

bool UWindow::setMenuBar(IWindowMenuBar* menuBar)
{
    if (m_menuBar)
        m_menuBar->detach(this);
    m_menuBar = menuBar;
    // Attaching needs a platform window; before there is one, the bar is merely remembered.
    if (m_menuBar && m_platformWindow)
        m_menuBar->attach(this);
    return true;
}

// Under window mode 1 the owner's menu bar lists the window, and so does each owner up
// the chain that lists the windows of its descendants; otherwise the main menu bar.
template<class Visit>
void UWindow::forEachOwnerMenuBar(Visit visit)
{
    if (windowMode() != IViewApplication::kFrameOwned) {
        IViewEventController* controller = viewEventController();
        if (IWindowMenuBar* menuBar = controller ? controller->getMenuBar() : nullptr)
            visit(*menuBar);
        return;
    }
    // This window's own bar needs no flag, while the owners above it do. If A owns B and B gains
    // C, B's bar is visited first, then A's if A has kWindowListsOwned.
    if (m_menuBar)
        visit(*m_menuBar);
    for (UWindow* owner = m_owner; owner; owner = owner->m_owner) {
        if ((owner->m_windowFlags & kWindowListsOwned) && owner->m_menuBar)
            visit(*owner->m_menuBar);
    }
}

void UWindow::addOwnedWindow(UWindow* window)
{
    if (!window || window == this || window->m_owner == this)
        return;
    // Leaving the old owner first takes the window out of that list and its menu bars, so it never
    // stands in two lists.
    if (window->m_owner)
        window->m_owner->removeOwnedWindow(window);
    if (m_ownedWindows.containsIdentical(window))
        return;
    m_ownedWindows.add(window);
    // Both sides of the link are in place before menu bars and desktop are told, so they see the
    // new owner if they ask.
    window->m_owner = this;
    forEachOwnerMenuBar([&](IWindowMenuBar& menuBar) { menuBar.addWindowEntry(window); });
    desktopWindowsChanged();
}

bool UWindow::removeOwnedWindow(UWindow* window)
{
    // A window that is not in the list causes no notices. When ~UWindow calls this, the subclass
    // part of window is already gone, so virtual calls on it end in UWindow.
    if (!m_ownedWindows.remove(window))
        return false;
    window->m_owner = nullptr;
    forEachOwnerMenuBar([&](IWindowMenuBar& menuBar) { menuBar.removeWindowEntry(window); });
    desktopWindowsChanged();
    return true;
}

UScheme* UWindow::getDefaultScheme()
{
    IViewApplication* application = viewApplication();
    return application ? application->getDefaultScheme() : nullptr;
}

// IWindow

void UWindow::registerWindow()
{
    if (IViewDesktop* desktop = viewDesktop())
        desktop->addOwnedWindow(this);
}

void UWindow::setOwner(FUnknown* other)
{
    CmObject* object = CmObject::fromInterface(other);
    // Null and objects that do not answer as a UWindow are ignored, and the present owner then
    // stays.
    if (object && object->isTypeOf("UWindow", true))
        static_cast<UWindow*>(static_cast<UView*>(object))->addOwnedWindow(this);
}

void UWindow::show(bool visible)
{
    if (visible)
        show();
    else
        hide();
}

// The platform window follows at once; the notices of the new state come with the
// window's messages.
void UWindow::addCloseListener(ICloseWindowNotification* listener)
{
    if (listener)
        m_closeListeners.push_back(listener);
}

void UWindow::removeCloseListener(ICloseWindowNotification* listener)
{
    // Takes out one entry, so a listener that was added twice stays listed once.
    auto found = std::find(m_closeListeners.begin(), m_closeListeners.end(), listener);
    if (found != m_closeListeners.end())
        m_closeListeners.erase(found);
}

IValue* UWindow::getAttribute(const char8* name)
{
    if (!name)
        return nullptr;
    // Answered before the controller is asked, so a controller value of the same name is not
    // reached.
    if (std::strcmp(name, "windowType") == 0) {
        const char8* type = typeName(getWindowType());
        if (!type)
            return nullptr;
        return new UStringValue(String(type).wideText());
    }
    UValue* value = m_windowController ? m_windowController->findValue(name) : nullptr;
    // A found value belongs to the controller; the extra reference lets the caller release it just
    // like the new string value above.
    if (value)
        value->addRef();
    return value;
}

// Controllers

void UWindow::setWindowController(IController* controller)
{
    if (controller == m_windowController)
        return;
    m_windowController = nullptr;
    if (!controller)
        return;
    CmObject* object = CmObject::fromInterface(controller);
    // The window is not accepted as its own controller. The former one has been dropped by then,
    // so the window is left without any. The cast goes through UView to compare the same base
    // object.
    if (object == static_cast<CmObject*>(static_cast<UView*>(this)))
        return;
    m_windowController = controller;
}

void UWindow::setControllerFocus(IController* controller)
{
    // Focus on the window's controller is stored as null. With the focus on A, passing the
    // window's controller sends A the reset, stores null, and the fallback below tells the
    // window's controller that it has the focus.
    if (controller == m_windowController)
        controller = nullptr;
    if (controller == m_controllerFocus)
        return;
    if (m_controllerFocus) {
        FMessage reset("ResetControllerFocus");
        m_controllerFocus->interpret(reset);
    }
    m_controllerFocus = controller;
    IController* told = m_controllerFocus ? m_controllerFocus : static_cast<IController*>(m_windowController);
    if (told) {
        FMessage set("SetControllerFocus");
        told->interpret(set);
    }
}

int32 UWindow::notifyController(const char8* name, const std::function<void(FMessage&)>& addAttributes)
{
    // Without a controller neither the message nor addAttributes comes into play, and the answer
    // is 0.
    if (!m_windowController)
        return 0;
    FMessage message(name);
    message.setObject("Window", static_cast<UView*>(this), false);
    if (addAttributes)
        addAttributes(message);
    return m_windowController->interpret(message);
}

// Platform window

void UWindow::setPlatformWindow(IPlatformWindow* platformWindow)
{
    // Takes over the caller's reference, which is why the overlay classes pass take(). The notice
    // follows because having a platform window decides whether invalidations are taken.
    m_platformWindow = adoptRef(platformWindow);
    noteInvalidationTargetsChanged();
}

bool UWindow::openPlatformWindow()
{
    UPoint topLeft(getFrame().left, getFrame().top);
    // Done before the platform window is made, so that it opens at the corrected place; moveTo()
    // keeps the size.
    if (fitToMonitors(topLeft)) {
        Rect frame = getFrame();
        frame.moveTo(topLeft);
        setFrameRect(frame);
    }
    joinFrameWindow();
    OPtr<IPlatformWindow> made = createPlatformWindow(this, nullptr);
    if (!made)
        return false;
    m_platformWindow = std::move(made);
    noteInvalidationTargetsChanged();
    m_platformWindow->setOpacity(m_opacity);
    // A transparency colour set early waits in the attributes. It is handed over once and then
    // removed; if no platform window could be made, it stays for the next try.
    if (auto* colour = static_cast<UColor*>(attributes().getObject(kTransparencyColor, "UColor")))
        m_platformWindow->setTransparentColor(*colour);
    attributes().remove(kTransparencyColor);
    return true;
}

void UWindow::setRects(const URect& frame, const URect& client)
{
    // This may refer to the stored frame itself, so the comparisons have to be finished before
    // setFrameRect(). The old client rectangle is copied because onSize() needs it after the
    // change.
    const URect& oldFrame = getFrame();
    URect oldClient(getClientRect());
    if (frame == oldFrame && client == oldClient)
        return;
    bool sized = client.right - client.left != oldClient.right - oldClient.left
        || client.bottom - client.top != oldClient.bottom - oldClient.top;
    // A frame going from (0, 0, 100, 80) to (10, 0, 110, 80) with the same client rectangle calls
    // onMove() but not onSize().
    bool moved = frame.left != oldFrame.left || frame.top != oldFrame.top;
    setFrameRect(frame);
    setClientRectValue(client);
    if (sized)
        onSize(oldClient);
    if (moved)
        onMove();
    // Sent for a move as well as for a new size, and after the views were told; UOverlayWindow
    // calls this number kSizeChanged.
    changed(11);
}

void* UWindow::getSystemWindow()
{
    return m_platformWindow ? m_platformWindow->getSystemHandle() : nullptr;
}

// Style

void UWindow::setStyleFlags(uint32 bits, bool on)
{
    uint32 fixed = bits & kFixedStyleBits;
    // Once the platform window exists, a request that touches bits of kFixedStyleBits is refused
    // as a whole, unless kMaximize is the one bit touched. Bits outside the mask can change at any
    // time.
    if (m_platformWindow && fixed != 0 && fixed != kMaximize)
        return;
    if (((m_style & bits) != 0) == on)
        return;
    m_style = on ? (m_style | bits) : (m_style & ~bits);
    // With a platform window just kMaximize gets this far, so its box is the one feature to pass
    // on.
    if (m_platformWindow && fixed != 0)
        m_platformWindow->setWindowFeature(IPlatformWindow::kMaximizeBox, on);
}

void UWindow::setStyle(uint32 style)
{
    // Ignored once the platform window exists; setStyleFlags() is the way to change single bits
    // then.
    if (!m_platformWindow)
        m_style = style;
}

// Views of the tree

void UWindow::viewRemoved(UView* view)
{
    // A view that leaves the tree may soon be deleted, so neither tracking nor focus may go on
    // pointing at it.
    if (view == m_trackingView)
        m_trackingView = nullptr;
    if (view == m_focusView)
        m_focusView = nullptr;
    // A closing window leaves the desktop through its registry (whose close-all keeps the
    // links) and, when it goes, through its destructor.
    if (view == this && isClosing())
        return;
    if (IViewDesktop* desktop = viewDesktop())
        desktop->forgetView(view);
}

} // namespace Quillmark
