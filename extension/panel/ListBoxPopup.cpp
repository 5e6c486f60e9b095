#include "extension/panel/ListBoxPopup.h"

#include "extension/panel/TouchPanelView.h"
#include "extension/panel/ViewManager.h"

#include "extension/masterunit/MultiFunctionDisplayManager.h"

#include "platform/Assert.h"
#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/window/UWindow.h"

#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace {

constexpr const char8* kFadeTimerMessage = "Timer";
const Rect kPanelRect(0, 0, TouchPanelView::kWidth, TouchPanelView::kHeight);

} // namespace

ListBoxPopup::ListBoxPopup(TouchPanelView* page)
    : UView(URect(kPanelRect), nullptr)
    , m_page(page)
    , m_fadeTimer(adoptRef(new UTimer(this, 0, kFadeStepMs)))
{
    m_fadeTimer->stop();
}

ListBoxPopup::~ListBoxPopup()
{
    m_fadeTimer->stop();
}

int32 ListBoxPopup::now() const
{
    ViewManager* manager = m_page ? m_page->viewManager() : nullptr;
    return manager ? manager->clock().ticks() : IIdleClock::system().ticks();
}

void ListBoxPopup::markPanel()
{
    if (m_page && m_page->isActive() && m_page->viewManager())
        m_page->viewManager()->invalidRect(URect());
}

void ListBoxPopup::startFade()
{
    m_fading = true;
    m_fadeClock = now();
    m_fadeProgress = 0;
    if (!m_fadeTimer->start())
        m_fading = false;
}

void ListBoxPopup::finishClose()
{
    onClose();
    setIdleEnabled(false);
}

void ListBoxPopup::buttonPressed()
{
    if (m_open)
        return;
    m_open = true;
    if (!m_fading) {
        onOpen();
        setIdleEnabled(true);
        m_ctrlSeen = modifierKeys() & kCtrlKey;
        startFade();
    } else {
        onClose();
        onOpen();
        m_fadeProgress = 1 - m_fadeProgress;
    }
    markPanel();
}

void ListBoxPopup::buttonReleased(bool animate)
{
    if (!m_open) {
        if (!m_fading || animate)
            return;
        m_fading = false;
        m_fadeTimer->stop();
        finishClose();
        markPanel();
        return;
    }
    m_open = false;
    if (!m_fading) {
        if (animate)
            startFade();
        if (!m_fading)
            finishClose();
    } else if (animate) {
        m_fadeClock = now();
        m_fadeProgress = 1 - m_fadeProgress;
    } else {
        m_fading = false;
        m_fadeTimer->stop();
        finishClose();
    }
    markPanel();
}

void ListBoxPopup::setPopupRect(const URect& rect)
{
    m_anchorRect = rect;
    if (m_open || m_fading)
        markPanel();
}

bool ListBoxPopup::pageShown() const
{
    if (!m_page || !m_page->isActive())
        return false;
    UWindow* window = const_cast<ListBoxPopup*>(this)->getWindow();
    return window && window->isShown();
}

bool ListBoxPopup::isListOpen() const
{
    return m_open && pageShown();
}

void ListBoxPopup::invalidateListRect(const URect& rect)
{
    if (!m_open && !m_fading)
        return;
    if (rect.isEmpty())
        m_pendingListRect = URect(kPanelRect);
    else
        m_pendingListRect.join(rect);
}

int32 ListBoxPopup::modifierKeys() const
{
    JMU::MultiFunctionDisplayManager* manager = m_page ? m_page->displayManager() : nullptr;
    IValue* keys = manager ? manager->modifiers() : nullptr;
    return keys ? keys->getValue() : 0;
}

UPoint ListBoxPopup::touchPosition()
{
    UPoint point;
    getMousePos(point);
    return point;
}

bool ListBoxPopup::isTouchHeld()
{
    return getMouseButtons() != 0;
}

bool ListBoxPopup::trackTouch(UPoint& point)
{
    if (!pageShown() || !isTouchHeld())
        return false;
    if (IViewEventController* controller = viewEventController())
        controller->flushDisplay();
    getMousePos(point);
    return true;
}

void ListBoxPopup::listItemChosen(ListBox* list, int32 index)
{
    if (m_page && takeChoice(list, index))
        m_page->popupEvent(this);
}

void ListBoxPopup::fadeStep()
{
    const int32 clock = now();
    const double p = m_fadeProgress + double(clock - m_fadeClock) / kFadeMs;
    if (p < 1) {
        if (p >= 0) {
            m_fadeProgress = p;
            markPanel();
        }
        m_fadeClock = clock;
        return;
    }
    m_fadeProgress = 1;
    m_fading = false;
    m_fadeTimer->stop();
    if (!m_open)
        finishClose();
    markPanel();
}

int32 ListBoxPopup::handleMessage(FMessage& message)
{
    if (m_fading && message.isMessage(kFadeTimerMessage) && message.getObject(kFadeTimerMessage) == m_fadeTimer.get())
        fadeStep();
    return CmObject::handleMessage(message);
}

bool ListBoxPopup::draw(const URect&)
{
    if (!m_open && !m_fading)
        return false;
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(TouchPanelView::kWidth, TouchPanelView::kHeight), 0));
    {
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(picture.get()));
        device->setBrush(UBrush(UColor(kVeilColor)));
        device->fillRect(kPanelRect);
        device->clearRect(m_anchorRect);
        drawPopup(*device);
    }
    if (m_fading)
        picture->setOpacity(m_open ? m_fadeProgress : 1 - m_fadeProgress);
    UDrawPort port(this);
    port.drawBitmapAt(picture.get(), Point(0, 0), 0);
    return true;
}

void ListBoxPopup::onIdle(const uint32*)
{
    const bool ctrl = modifierKeys() & kCtrlKey;
    if (ctrl != m_ctrlSeen) {
        m_ctrlSeen = ctrl;
        m_pendingListRect = URect(kPanelRect);
    }
    if (m_pendingListRect.isEmpty())
        return;
    redraw(m_pendingListRect);
    m_pendingListRect = URect();
}
