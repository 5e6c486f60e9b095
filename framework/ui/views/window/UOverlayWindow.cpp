/*
 * Lays a window over the visible part of an owner view and keeps it there. show() makes the
 * platform window if needed, registers the overlay as a dependent of the owner and of a nearby
 * scroll view, and catches up with their place; from then on their size and move messages lead to
 * followOwner(). hide() and the destructor end the registration. A message that one of the two
 * views is going clears the pointer to it, so the later unregistering does not touch it.
 */
#include "ui/views/window/UOverlayWindow.h"

#include "base/runtime/messages/FMessenger.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/OverlayLayerDevice.h"
#include "ui/views/window/PlatformWindows.h"

namespace Quillmark {

namespace {

constexpr int32 kSizeChanged = 11;
constexpr int32 kMoved = 12;
constexpr int32 kDestroyed = 2;

URect ownerClientRect(UView* owner)
{
    QM_ASSERT(owner, "an overlay over a view needs the view");
    URect client;
    owner->getClientSize(client);
    UPoint origin(0, 0);
    owner->clientToScreen(origin);
    return URect(origin.x, origin.y, origin.x + client.right, origin.y + client.bottom);
}

} // namespace

UOverlayWindow::UOverlayWindow(const URect& frame, uint32 style)
    : UWindow(&frame, style, nullptr)
{
    keepPlacement();
}

UOverlayWindow::UOverlayWindow(UView* owner, uint32 style)
    : UOverlayWindow(ownerClientRect(owner), style)
{
    // Set after the delegated constructor has taken the frame from the owner; the owner's list of
    // dependents is not touched before show().
    m_ownerView = owner;
}

UOverlayWindow::UOverlayWindow(const UOverlayWindow& other)
    : UWindow(other)
    , m_ownerView(other.m_ownerView)
{
    keepPlacement();
}

UOverlayWindow::~UOverlayWindow()
{
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<UView*>(this));
    if (IViewDesktop* desktop = viewDesktop())
        desktop->removeWindow(this);
    // The owner and the scroll view would otherwise go on sending messages to a deleted overlay.
    unregisterFromOwner();
}

void UOverlayWindow::notify(CmObject* changed, int32 message)
{
    // A view that goes is forgotten, so that nothing unregisters from it later.
    if (message == kDestroyed) {
        if (changed == m_scrollView)
            m_scrollView = nullptr;
        if (changed == m_ownerView)
            m_ownerView = nullptr;
        return;
    }
    if (message == kSizeChanged || message == kMoved)
        followOwner();
}

bool UOverlayWindow::drawBackground(const URect& update)
{
    UDrawPort port(this);
    URect client;
    UView::getClientSize(client);
    port.setClipRect(client);
    // erase() is virtual, so a subclass can change what clearing means while the clip to the
    // client area stays in force.
    erase(port, update);
    return true;
}

bool UOverlayWindow::show()
{
    if (!getPlatformWindow() && !openOverlayWindow())
        return false;
    // openOverlayWindow() does not pass the opacity on as UWindow::openPlatformWindow() does, so
    // it is set here at every show.
    getPlatformWindow()->setOpacity(getOpacity());
    if (m_ownerView) {
        // Registering comes first, then one followOwner() makes up for moves missed while the
        // overlay was hidden and unregistered.
        registerWithOwner();
        followOwner();
    }
    return UWindow::show();
}

bool UOverlayWindow::hide()
{
    unregisterFromOwner();
    return UWindow::hide();
}

OPtr<UDrawDevice> UOverlayWindow::getDrawDevice(UPoint& offset)
{
    IPlatformWindow* platformWindow = getPlatformWindow();
    auto* layer = platformWindow ? static_cast<UBitmap*>(platformWindow->getLayeredDC()) : nullptr;
    if (!layer)
        return UWindow::getDrawDevice(offset);
    return adoptRef<UDrawDevice>(new OverlayLayerDevice(layer, platformWindow));
}

void UOverlayWindow::followOwner()
{
    if (!m_ownerView)
        return;
    // Read before setSize() changes it, because onSize() below needs the size the overlay had
    // until now.
    URect oldClient;
    UView::getClientSize(oldClient);
    URect area;
    m_ownerView->getVisibleRect(area);
    UPoint origin(0, 0);
    m_ownerView->clientToScreen(origin);
    // The visible part is shifted by the owner's screen origin: (0, 10, 200, 100) with the origin
    // at (300, 50) gives (300, 60, 500, 150).
    area = URect(area.left + origin.x, area.top + origin.y, area.right + origin.x, area.bottom + origin.y);
    if (area == getFrame())
        return;
    setSize(area, true);
    onSize(oldClient);
}

void UOverlayWindow::erase(UDrawPort& port, const URect& rect)
{
    port.clearRect(rect);
}

bool UOverlayWindow::forwardActivation()
{
    onActivate(true);
    return true;
}

bool UOverlayWindow::openOverlayWindow()
{
    IPlatformWindow* below = nullptr;
    if (m_ownerView) {
        followOwner();
        if (UWindow* ownerWindow = m_ownerView->getWindow()) {
            uint32 ownerStyle = ownerWindow->getStyle();
            // Has to happen before the platform window exists, since setStyleFlags() refuses these
            // bits afterwards. An owner with 0x100000 alone turns that bit on here and 0x200000
            // off in the next call.
            setStyleFlags(kOwnerStyleBits & ownerStyle, true);
            setStyleFlags(kOwnerStyleBits & ~ownerStyle, false);
            below = ownerWindow->getPlatformWindow();
        }
    }
    OPtr<IPlatformWindow> made = createPlatformWindow(this, below);
    if (!made)
        return false;
    setPlatformWindow(made.take());
    return true;
}

void UOverlayWindow::registerWithOwner()
{
    // A second show() without a hide() between them thus does not register the overlay twice. The
    // caller has checked that there is an owner.
    unregisterFromOwner();
    m_scrollView = m_ownerView->findScrollView(kScrollViewLevels);
    if (m_scrollView)
        m_scrollView->addDependent(this);
    m_ownerView->addDependent(this);
}

void UOverlayWindow::unregisterFromOwner()
{
    if (m_scrollView)
        m_scrollView->removeDependent(this);
    // The scroll view is searched for anew at the next show, while m_ownerView is kept so that the
    // overlay can register again.
    m_scrollView = nullptr;
    if (m_ownerView)
        m_ownerView->removeDependent(this);
}

} // namespace Quillmark
