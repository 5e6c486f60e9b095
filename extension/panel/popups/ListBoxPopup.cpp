/*
 * Runs the opening, fading, drawing and closing shared by the list popups, leaving lists and
 * stored choices to the derived classes. The state is the pair of m_open and a running fade: open
 * and fading means fading in, closed and fading means fading out, and draw shows the popup in
 * either case. Timer messages advance the fade, while idle calls redraw what the lists have marked
 * in m_pendingListRect. finishClose ends each close, whether it comes at once or after the fade.
 */
#include "extension/panel/popups/ListBoxPopup.h"

#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelVeil.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"

#include "platform/system/Assert.h"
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

// Serves both as the message's name and as the key under which its timer object is looked up.
constexpr const char8* kFadeTimerMessage = "Timer";
const Rect kPanelRect(0, 0, TouchPanelView::kWidth, TouchPanelView::kHeight);

} // namespace

ListBoxPopup::ListBoxPopup(TouchPanelView* page)
    : UView(URect(kPanelRect), nullptr)
    , m_page(page)
    , m_fade(this)
{
}

ListBoxPopup::~ListBoxPopup() = default;

// Fade times must all come from one clock: the view manager's, or the system's when there is no
// page or manager.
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
    // With no fade running this is a full opening. Otherwise a close is still fading: its onClose
    // has not run yet, so it runs before onOpen, and idle calls are still on from the first
    // opening.
    if (!m_fade.isFading()) {
        onOpen();
        setIdleEnabled(true);
        m_ctrlSeen = modifierKeys() & kCtrlKey;
        m_fade.start(now());
    } else {
        onClose();
        onOpen();
        m_fade.reverse(now());
    }
    markPanel();
}

void ListBoxPopup::buttonReleased(bool animate)
{
    // Already closing: only a request to close at once has anything left to do, which is to cut
    // the fade short.
    if (!m_open) {
        if (!m_fade.isFading() || animate)
            return;
        m_fade.stop();
        finishClose();
        markPanel();
        return;
    }
    m_open = false;
    if (!m_fade.isFading()) {
        // If the fade cannot start, no timer message would ever finish the close, so it is
        // finished here.
        if (!animate || !m_fade.start(now()))
            finishClose();
    } else if (animate) {
        m_fade.reverse(now());
    } else {
        m_fade.stop();
        finishClose();
    }
    markPanel();
}

void ListBoxPopup::setPopupRect(const URect& rect)
{
    m_anchorRect = rect;
    if (m_open || m_fade.isFading())
        markPanel();
}

bool ListBoxPopup::pageShown() const
{
    if (!m_page || !m_page->isActive())
        return false;
    UWindow* window = const_cast<ListBoxPopup*>(this)->getWindow();
    return window && window->isShown();
}

// Turns false as soon as closing begins, even though the popup is still visible while it fades
// out.
bool ListBoxPopup::isListOpen() const
{
    return m_open && pageShown();
}

void ListBoxPopup::invalidateListRect(const URect& rect)
{
    if (!m_open && !m_fade.isFading())
        return;
    // An empty rectangle stands for the whole panel; others are joined until the next idle call
    // redraws them together.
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

// Leaves point untouched when it returns false, so the caller keeps the last position seen while
// the touch was held.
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
    // The choice is stored first, because the page reads it while handling popupEvent.
    if (m_page && takeChoice(list, index))
        m_page->popupEvent(this);
}

int32 ListBoxPopup::handleMessage(FMessage& message)
{
    if (m_fade.isFading() && message.isMessage(kFadeTimerMessage)) {
        const PanelFade::Step step = m_fade.step(message.getObject(kFadeTimerMessage), now(), kFadeMs);
        // A fade-in ends with the same step, and then the popup must stay open.
        if (step == PanelFade::Step::kEnded && !m_open)
            finishClose();
        if (step != PanelFade::Step::kNone)
            markPanel();
    }
    return CmObject::handleMessage(message);
}

bool ListBoxPopup::draw(const URect&)
{
    if (!m_open && !m_fade.isFading())
        return false;
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(TouchPanelView::kWidth, TouchPanelView::kHeight), 0));
    {
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(picture.get()));
        device->setBrush(UBrush(UColor(kPanelVeilColour)));
        device->fillRect(kPanelRect);
        // Clearing after the fill cuts the hole in the veil through which the anchor field shows;
        // the lists are drawn last so that neither step covers them.
        device->clearRect(m_anchorRect);
        drawPopup(*device);
    }
    if (m_fade.isFading())
        picture->setOpacity(m_open ? m_fade.progress() : 1 - m_fade.progress());
    UDrawPort port(this);
    port.drawBitmapAt(picture.get(), Point(0, 0), 0);
    return true;
}

void ListBoxPopup::onIdle(const uint32*)
{
    const bool ctrl = modifierKeys() & kCtrlKey;
    if (ctrl != m_ctrlSeen) {
        // A change of Ctrl redraws everything, since no list marks a rectangle for it here.
        m_ctrlSeen = ctrl;
        m_pendingListRect = URect(kPanelRect);
    }
    if (m_pendingListRect.isEmpty())
        return;
    redraw(m_pendingListRect);
    m_pendingListRect = URect();
}
