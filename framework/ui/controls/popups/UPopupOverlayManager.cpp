#include "ui/controls/popups/UPopupOverlayManager.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/popups/UPopupWindowNesting.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/controls/popups/UPopupOverlayGadget.h"
#include "ui/controls/popups/UPopupOverlayMaskerPopup.h"
#include "ui/controls/popups/UPopupOverlayOptionPopup.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/view/UViewClassFilter.h"
#include "ui/views/window/PlatformScreen.h"

namespace Quillmark {

namespace {

UPopupOverlayManager* g_manager = nullptr;

bool deleteOverlayManager(OneTimeProcedure&)
{
    if (g_manager)
        static_cast<CmObject*>(g_manager)->release();
    g_manager = nullptr;
    return true;
}

OneTimeProcedure overlayManagerTermProcedure { false, deleteOverlayManager, "UPopupOverlayManager", 50 };

// The client area of view on the screen.
URect screenClientRect(UView& view)
{
    URect client;
    view.getClientSize(client);
    UPoint origin(0, 0);
    view.clientToScreen(origin);
    return URect(origin.x, origin.y, origin.x + width(client), origin.y + height(client));
}

// An empty intersection is all zero, so right is never left of left.
void intersectWith(URect& rect, const Rect& other)
{
    Rect cut;
    Rect::getIntersection(rect, other, cut);
    rect = URect(cut);
}

int32 middle(int32 low, int32 high)
{
    return low + (high - low) / 2;
}

} // namespace

UPopupOverlayManager* UPopupOverlayManager::instance()
{
    if (!g_manager)
        g_manager = new UPopupOverlayManager();
    return g_manager;
}

UPopupOverlayManager::UPopupOverlayManager() = default;

UPopupOverlayManager::~UPopupOverlayManager()
{
    letGo();
}

void UPopupOverlayManager::open(UPopupOverlayGadget* gadget, UWindow* window, UView* contentView, const UColor& maskColor)
{
    m_gadget = gadget;
    m_window = window;
    m_contentView = contentView;
    m_maskColor = maskColor;
    post(kOpenOverlay, true, nullptr);
}

void UPopupOverlayManager::post(const char8* name, bool unique, const URect* rect)
{
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    OPtr<FMessage> message = adoptRef(new FMessage(name));
    if (rect)
        message->setObject(kRectAttribute, new URect(*rect), true);
    messenger->postMessage(this, message.take(), unique);
}

void UPopupOverlayManager::postResize(const URect& rect)
{
    post(kResizePopup, true, &rect);
}

int32 UPopupOverlayManager::handleMessage(FMessage& message)
{
    if (message.isMessage(kOpenOverlay)) {
        runOverlay();
        return 1;
    }
    if (message.isMessage(kResizeMasker)) {
        fitMasker();
        return 1;
    }
    if (message.isMessage(kResizePopup)) {
        CmObject* rect = message.getObject(kRectAttribute);
        if (rect && rect->isTypeOf("URect", true))
            resizePopup(*static_cast<URect*>(rect));
        return 1;
    }
    return CmObject::handleMessage(message);
}

void UPopupOverlayManager::runOverlay()
{
    IPtr<UPopupOverlayManager> self(this);
    UWindow* top = m_window ? m_window->getWindow() : nullptr;
    if (top && m_contentView)
        runPopups(top);
    letGo();
}

void UPopupOverlayManager::runPopups(UWindow* top)
{
    collectControls();
    UPopupWindowNesting nesting(top);
    m_masker = adoptRef(new UPopupOverlayMaskerPopup(maskerRect(), m_maskColor));
    m_masker->show();
    URect frame = m_contentView->getFrame();
    placePopup(frame);
    m_optionPopup = adoptRef(new UPopupOverlayOptionPopup(frame, m_contentView.get()));
    m_optionPopup->show();
    UDesktop* desktop = UDesktop::instance();
    if (desktop && !m_controls.isEmpty())
        desktop->setFocus(static_cast<UView*>(m_controls.at(0)));
    top->addDependent(this);
    nesting.run(m_optionPopup.get());
    top->removeDependent(this);
}

void UPopupOverlayManager::collectControls()
{
    UViewClassFilter controls("UControl");
    m_contentView->findSubviews(controls, m_controls, true);
    for (int32 i = 0; i < m_controls.count(); ++i) {
        auto* control = static_cast<UControl*>(m_controls.at(i));
        control->setWantsFocus(true);
        UValue* value = control->getValueObject();
        if (!value)
            continue;
        m_watchedValues.add(value);
        value->addDependent(this);
    }
}

void UPopupOverlayManager::letGo()
{
    for (int32 i = 0; i < m_watchedValues.count(); ++i)
        static_cast<UValue*>(m_watchedValues.at(i))->removeDependent(this);
    m_watchedValues.removeAll();
    m_controls.removeAll();
    if (m_gadget)
        m_gadget->clearMouseInitiated();
    m_gadget = nullptr;
    m_window = nullptr;
    m_contentView = nullptr;
    m_masker = nullptr;
    m_optionPopup = nullptr;
}

URect UPopupOverlayManager::maskerRect()
{
    QM_ASSERT(m_window, "the masker covers a window");
    URect rect = screenClientRect(*m_window);
    if (UDesktop* desktop = UDesktop::instance())
        intersectWith(rect, desktop->getScreenRect());
    UWindow* top = m_window->getWindow();
    Rect workArea;
    if (top && top->isTypeOf("UDocWindow", true)
        && PlatformScreen::getMonitorRect(PlatformScreen::getPrimaryMonitor(), workArea, true))
        intersectWith(rect, workArea);
    return rect;
}

void UPopupOverlayManager::fitMasker()
{
    if (m_window && m_masker)
        m_masker->setSize(maskerRect(), true);
}

void UPopupOverlayManager::placePopup(URect& rect)
{
    QM_ASSERT(m_window, "a popup is placed over a window");
    URect area = screenClientRect(*m_window);
    rect.center(area);
    if (m_gadget && m_gadget->isMouseInitiated()) {
        URect gadget = screenClientRect(*m_gadget);
        bool left = middle(area.left, area.right) >= middle(gadget.left, gadget.right);
        bool upper = middle(area.top, area.bottom) >= middle(gadget.top, gadget.bottom);
        int32 x = left ? gadget.left : gadget.right - width(rect);
        int32 y = upper ? gadget.bottom + kGap : gadget.top - height(rect) - kGap;
        rect.moveTo(Point(x, y));
    }
    PlatformScreen::fitRectToMonitorAt(Point(rect.left, rect.top), rect, kGap);
}

void UPopupOverlayManager::resizePopup(URect rect)
{
    UView* first = m_optionPopup ? m_optionPopup->getFirstSubview() : nullptr;
    if (!first || !first->isTypeOf("UBaseView", true))
        return;
    // The size limits hold the maximum height in their bottom.
    int32 maximum = static_cast<UBaseView*>(first)->getSizeLimits().bottom;
    if (height(rect) > maximum)
        rect.bottom = rect.top + maximum;
    placePopup(rect);
    m_optionPopup->UPopupWindow::setSize(rect, true);
}

void UPopupOverlayManager::closeMasker()
{
    if (!m_masker)
        return;
    IPtr<UPopupOverlayMaskerPopup> masker = m_masker;
    m_masker = nullptr;
    masker->show(false);
    masker->closeNow();
}

bool UPopupOverlayManager::isWatched(CmObject* sender) const
{
    for (int32 i = 0; i < m_watchedValues.count(); ++i) {
        if (m_watchedValues.at(i) == sender)
            return true;
    }
    return false;
}

void UPopupOverlayManager::notify(CmObject* sender, int32 message)
{
    if (message == UValue::kChanged && isWatched(sender)) {
        post(kResizeMasker, false, nullptr);
        return;
    }
    if (message == kSizeChanged)
        replaceAfterWindowResize();
}

void UPopupOverlayManager::replaceAfterWindowResize()
{
    if (!m_contentView || !m_window || !m_optionPopup || !m_masker || !m_gadget || m_gadget->isMouseInitiated())
        return;
    UWindow* top = m_window->getWindow();
    if (!top || top->getFrame().rectInside(m_optionPopup->getFrame()))
        return;
    URect frame = m_contentView->getFrame();
    placePopup(frame);
    m_optionPopup->resizeAnimated(frame, kResizeAnimationMs);
}

} // namespace Quillmark
