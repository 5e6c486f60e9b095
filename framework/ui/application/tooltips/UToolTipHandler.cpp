// The tool-tip handler: plain and extended tips of the views under the mouse.

#include "ui/application/tooltips/UToolTipHandler.h"

#include "base/core/object/Singletons.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/events/UEventHandlerRegistry.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/application/tooltips/ITipExViewMaker.h"
#include "ui/application/tooltips/ModifierMarkup.h"
#include "ui/application/tooltips/TipKeys.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/UWindow.h"

#include <utility>

namespace Quillmark {

namespace {

UToolTipHandler* g_toolTipHandler = nullptr;
ITipExViewMaker* g_tipExViewMaker = nullptr;

// The extended tip starts at the owner's bottom edge for controls and low views.
constexpr int32 kLowOwnerHeight = 30;
// The tip's offset from the mouse.
constexpr int32 kTipMouseOffset = 10;

IPlatformWindow* platformWindowOf(UView* view)
{
    UWindow* window = view ? view->getWindow() : nullptr;
    return window ? window->getPlatformWindow() : nullptr;
}

} // namespace

UToolTipHandler::UToolTipHandler()
{
    m_table.setOwnership(CmContainer::kOwned);
    UEventHandlerRegistry::addHandler(this);
}

UToolTipHandler::~UToolTipHandler()
{
    // Takes the handler off the popup's close listeners and the idle list, which would otherwise
    // keep a pointer to a destroyed object.
    hideTip(true);
    // A disabled handler was already unregistered by setEnabled.
    if (m_enabled)
        UEventHandlerRegistry::removeHandler(this);
    if (g_toolTipHandler == this)
        g_toolTipHandler = nullptr;
}

UToolTipHandler* UToolTipHandler::instance()
{
    return g_toolTipHandler;
}

UToolTipHandler* UToolTipHandler::makeInstance()
{
    // Once the singletons are terminated no handler is made, so the result can be null and callers
    // have to check it.
    if (g_toolTipHandler || Singletons::isTerminated())
        return g_toolTipHandler;
    g_toolTipHandler = new UToolTipHandler;
    Singletons::registerInstance(g_toolTipHandler);
    return g_toolTipHandler;
}

void UToolTipHandler::setViewMaker(ITipExViewMaker* maker)
{
    // Kept as a plain pointer: the maker has to stay alive until it is replaced or set to null.
    g_tipExViewMaker = maker;
}

void UToolTipHandler::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled) {
        UEventHandlerRegistry::addHandler(this);
        return;
    }
    // Once unregistered, the handler gets no mouse event that could hide the tip later.
    hideTip(true);
    UEventHandlerRegistry::removeHandler(this);
}

void UToolTipHandler::forgetView(UView* view)
{
    // m_ownerView is a plain pointer that hideTip follows, so this has to run while the view still
    // exists.
    if (view && view == m_ownerView)
        hideTip(true);
}

void UToolTipHandler::hideTip(bool forget)
{
    // An owner without a popup may have a native tip. The test also holds while an extended tip is
    // pending or after its popup has closed, when no native tip was added.
    if (m_ownerView && !m_tipPopup) {
        if (IPlatformWindow* platform = platformWindowOf(m_ownerView))
            platform->removeToolTip(m_ownerView);
    }
    cancelShowDelay();
    // Moving the reference out empties m_tipPopup before the window closes, so a nested hideTip
    // finds no popup to close again, while the local reference holds the window through closeNow.
    if (IPtr<UPopupWindow> popup = std::move(m_tipPopup)) {
        popup->removeCloseListener(this);
        popup->closeNow();
    }
    // When the owner, item and text are kept, onWindowMouseMove sees the same tip and returns
    // early, so a tip hidden by a mouse press stays away until another one is reached.
    if (!forget)
        return;
    m_ownerView = nullptr;
    m_currentItem = nullptr;
    m_tipText = String();
}

UTipExItem* UToolTipHandler::getTipItem(UView* view)
{
    const char8* key = view ? view->getTipexId() : nullptr;
    if (!key)
        return nullptr;
    // An item kept in the view wins without another look at the key or the table.
    if (CmObject* kept = view->attributes().getObject(kItemAttribute, "UTipExItem"))
        return static_cast<UTipExItem*>(kept);
    UTipExItem probe(key);
    auto* item = static_cast<UTipExItem*>(m_table.find(&probe));
    if (item)
        view->attributes().setObject(kItemAttribute, item, kAttributeShare);
    return item;
}

bool UToolTipHandler::isMouseNearTip()
{
    IViewDesktop* desktop = viewDesktop();
    UPoint mouse;
    if (!m_tipPopup || !desktop || !desktop->getMousePos(mouse))
        return false;
    UPoint position;
    UPoint size;
    m_tipPopup->getPosition(position);
    m_tipPopup->getClientSize(size);
    // A popup at (100, 200) of size 300 x 80 gives the frame 100, 200, 400, 280; the negative
    // inset grows it to 80, 180, 420, 300.
    URect frame(position.x, position.y, position.x + size.x, position.y + size.y);
    frame.inset(-kNearTipMargin);
    return frame.pointInside(mouse);
}

UView* UToolTipHandler::findTipView(UWindow* window, const UPoint& point)
{
    UView* view = window->findViewAt(point, true, &hasTipFilter());
    IViewDesktop* desktop = viewDesktop();
    // The view being edited shows no tip.
    if (view && desktop && desktop->getEditingView() == view)
        return nullptr;
    return view;
}

void UToolTipHandler::onWindowMouseMove(UWindow* window, const UPoint& point)
{
    if (!m_enabled || !window || isTipPopup(window))
        return;
    // Near an open extended tip the views below are not even looked up, so the mouse can cross
    // other views on its way to the popup.
    if (m_currentItem && !m_currentItem->hasFlags(UTipExItem::kLinkOnly) && isMouseNearTip())
        return;
    UView* view = findTipView(window, point);
    UTipExItem* item = view ? getTipItem(view) : nullptr;
    String text;
    // The plain tooltip is used only when the view's key leads to no item. An empty text counts as
    // no view at all, which hides the previous tip below.
    if (view && !item) {
        view->getTooltip(text);
        if (text.isEmpty())
            view = nullptr;
        else
            expandModifierMarkup(text);
    }
    // Moving about inside one view ends here, so a pending delay is not restarted by each
    // movement. A tooltip text that changed under the mouse passes and is shown anew.
    if (view == m_ownerView && item == m_currentItem && text.compare(m_tipText) == 0)
        return;
    // Read before hideTip closes the popup. Going from one open extended tip to the next view
    // skips the delay.
    bool popupWasOpen = m_tipPopup;
    hideTip(true);
    if (!view)
        return;
    m_ownerView = view;
    m_tipText = text;
    m_currentItem = item;
    if (!item) {
        if (IPlatformWindow* platform = window->getPlatformWindow())
            platform->addToolTip(view, text.wideText());
        return;
    }
    if (popupWasOpen || m_delay <= 0) {
        UPoint screen = point;
        window->windowToScreen(screen);
        showTipEx(screen);
        return;
    }
    armShowDelay();
}

void UToolTipHandler::armShowDelay()
{
    IViewEventController* controller = viewEventController();
    if (!controller)
        return;
    m_showStart = controller->getTickCount();
    // m_showPending mirrors the idle registration: the handler is added once, and cancelShowDelay
    // removes it once however often it is called.
    if (!m_showPending)
        controller->addIdleHandler(this);
    m_showPending = true;
}

void UToolTipHandler::cancelShowDelay()
{
    if (!std::exchange(m_showPending, false))
        return;
    if (IViewEventController* controller = viewEventController())
        controller->removeIdleHandler(this);
}

int32 UToolTipHandler::handleMessage(FMessage& message)
{
    if (!message.isMessage("Idle"))
        return CmObject::handleMessage(message);
    IViewEventController* controller = viewEventController();
    // The difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100 it is
    // 0x200, or 512, which passes a delay of 500.
    if (m_showPending && controller && int32(controller->getTickCount() - m_showStart) >= m_delay)
        onShowDelay();
    return 1;
}

void UToolTipHandler::onShowDelay()
{
    // Comes first so that the delay fires once, even if no tip can be shown.
    cancelShowDelay();
    IViewDesktop* desktop = viewDesktop();
    UPoint mouse;
    // The mouse may have moved inside the view since the delay was armed, so its present position
    // is used.
    if (m_ownerView && m_currentItem && desktop && desktop->getMousePos(mouse))
        showTipEx(mouse);
}

void UToolTipHandler::showTipEx(const UPoint& point)
{
    if (m_tipPopup || !m_ownerView || !m_currentItem || !g_tipExViewMaker)
        return;
    OPtr<UView> view = g_tipExViewMaker->createTipExView(m_ownerView, m_currentItem);
    if (!view)
        return;
    view->setFlags(UView::kSkipFocusNavigation, true);
    UPopupWindow* popup = openTipPopup(std::move(view));
    if (!popup)
        return;
    // Set before the popup is placed and shown: onWindowMoved and onWindowShown hide the tip for
    // any window that isTipPopup does not recognise.
    m_tipPopup = popup;
    // A new popup could get the address of the one that closed last, and its own hiding would then
    // be mistaken for the old one's.
    m_closedTipPopup = nullptr;
    popup->addCloseListener(this);
    placeTipPopup(*popup, point);
    if (m_autoClose > 0)
        popup->setAutoCloseTimeout(m_autoClose);
    popup->setStyleFlags(UWindow::kNoActivate, true);
    popup->show();
}

UPopupWindow* UToolTipHandler::openTipPopup(OPtr<UView> view)
{
    if (!view->isTypeOf("UBaseView", true))
        return nullptr;
    auto* base = static_cast<UBaseView*>(view.get());
    UWindow* window = base->setWindowType(UBaseView::kPopupWindow, false, false);
    if (!window)
        return nullptr;
    // The view was already put into a window, so one of the wrong kind is closed here and not left
    // behind.
    if (!window->isTypeOf("UPopupWindow", true)) {
        window->closeNow();
        return nullptr;
    }
    return static_cast<UPopupWindow*>(window);
}

// Below and to the right of the mouse, never below the owner nor right of its right edge
// less the offset; controls and low owners get the tip at their bottom edge.
void UToolTipHandler::placeTipPopup(UPopupWindow& popup, const UPoint& mouse)
{
    UPoint position(mouse.x + kTipMouseOffset, mouse.y + kTipMouseOffset);
    URect owner = m_ownerView->getClientRect();
    UPoint topLeft(owner.left, owner.top);
    UPoint bottomRight(owner.right, owner.bottom);
    m_ownerView->clientToScreen(topLeft);
    m_ownerView->clientToScreen(bottomRight);
    position.y = std::min(position.y, bottomRight.y);
    position.x = std::min(position.x, bottomRight.x - kTipMouseOffset);
    // With the mouse at (100, 100) and an owner from y 95 to 115 with its right edge at 300, the
    // position is (110, 110) so far; the height of 20 is low, so y becomes 115.
    if (m_ownerView->isTypeOf("UControl", true) || bottomRight.y - topLeft.y < kLowOwnerHeight)
        position.y = std::max(position.y, bottomRight.y);
    popup.setPosition(position);
}

bool UToolTipHandler::isTipPopup(UWindow* window) const
{
    // Without the first test a null window would match when no popup is open.
    return m_tipPopup && static_cast<UWindow*>(m_tipPopup.get()) == window;
}

// Global UI events

bool UToolTipHandler::onMouseDown(UWindow* window, uint16)
{
    if (!isTipPopup(window))
        hideTip(false);
    return false;
}

bool UToolTipHandler::onMouseMove(UWindow* window)
{
    if (isTipPopup(window)) {
        // A link-only tip does not hold the mouse: it goes as soon as the mouse enters it.
        if (m_currentItem && m_currentItem->hasFlags(UTipExItem::kLinkOnly))
            hideTip(true);
        return false;
    }
    UPoint point;
    if (window && window->isEnabled() && window->getMousePos(point))
        onWindowMouseMove(window, point);
    return false;
}

void UToolTipHandler::onMouseLeave(UWindow* window)
{
    if (isTipPopup(window))
        return;
    // Leaving the window towards a nearby popup keeps the tip, except for a link-only one.
    if ((m_currentItem && m_currentItem->hasFlags(UTipExItem::kLinkOnly)) || !isMouseNearTip())
        hideTip(true);
}

void UToolTipHandler::onWindowMoved(UWindow* window)
{
    if (!isTipPopup(window))
        hideTip(true);
}

void UToolTipHandler::onWindowShown(UWindow* window, bool shown)
{
    // A native tip's own window leaves the tip alone.
    if (window && window->isA("UToolTipWindow"))
        return;
    if (isTipPopup(window)) {
        // A hidden popup is treated like a closed one; windowClosed ignores its argument.
        if (!shown)
            windowClosed(nullptr);
        return;
    }
    // By now windowClosed has cleared m_tipPopup, so the popup is known only by this remembered
    // address, which is compared and not followed.
    if (!shown && window && window == m_closedTipPopup)
        return;
    hideTip(true);
}

void UToolTipHandler::onApplicationActivated(bool active)
{
    if (!active)
        hideTip(true);
}

void UToolTipHandler::windowClosed(IWindow*)
{
    cancelShowDelay();
    // Both the close listener and onWindowShown can lead here for one popup; the test keeps the
    // second call from wiping the remembered address.
    if (m_tipPopup)
        m_closedTipPopup = m_tipPopup.get();
    m_tipPopup = nullptr;
}

} // namespace Quillmark
