/*
 * Shows the page of the current keypad mode over the touch pages, fades it in and out, and tells
 * the unit what is showing. setMode picks m_inputPage, which gets the keys and touches, while open
 * and close work on m_displayedPage, which is drawn; the two can differ while an old page fades
 * out. The fade timer's messages reach fadeStep, which repaints the panel or, after a closing
 * fade, calls finishClose. State changes go through reportState, which sends only what differs
 * from the last report.
 */
#include "extension/panel/base/NumKeyPopup.h"

#include "extension/panel/base/NumKeyPopupView.h"
#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/base/ViewManager.h"

#include "extension/device/encode/KIV_EncodeAttributeEvent.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Model.h"
#include "extension/settings/SetupAccessors.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;

namespace {

constexpr const char8* kPopupTimerMessage = "Timer";
// The remote-control session.
constexpr uint8 kRemoteSession = 0;

} // namespace

NumKeyPopup::NumKeyPopup(ViewManager* viewManager, IHostServiceDirectory* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IValue* keypadModeValue)
    : UView(URect(0, 0, TouchPanelView::kWidth, TouchPanelView::kHeight), nullptr)
    , m_viewManager(viewManager)
    , m_hostContext(hostContext)
    , m_model(model)
    , m_displayManager(displayManager)
    , m_keypadModeValue(keypadModeValue)
    , m_fade(this)
    , m_clock(&IIdleClock::system())
{
    QM_ASSERT(viewManager, "the popup belongs to a view manager");
    setWantsFocus(true);
    setBrightnessReceiver(m_hostContext, kDarkBrightness, true, this);
    setBrightnessReceiver(m_hostContext, kBrightness, true, this);
}

NumKeyPopup::~NumKeyPopup()
{
    // The fade stops first so that no timer step works on a popup being torn down. The input page
    // hears modeChanged while m_pages still holds it.
    m_fade.stop();
    if (m_inputPage)
        m_inputPage->modeChanged();
    setBrightnessReceiver(m_hostContext, kDarkBrightness, false, this);
    setBrightnessReceiver(m_hostContext, kBrightness, false, this);
    detachDisplayed();
}

void NumKeyPopup::registerPage(int32 mode, NumKeyPopupView* page)
{
    QM_ASSERT(page, "a page to register");
    OPtr<NumKeyPopupView>& slot = m_pages[mode];
    QM_ASSERT(!slot || slot.get() != m_displayedPage, "a shown page is not replaced");
    // Compared before the slot is overwritten, since the old page may go with that reference.
    // Testing the slot first keeps an empty one from matching a null m_inputPage. A page put into
    // an empty slot gets no input here, so pages are registered before their mode is set.
    const bool hadInput = slot && slot.get() == m_inputPage;
    slot = adoptRef(page);
    page->build();
    if (!hadInput)
        return;
    m_inputPage = page;
    page->enter();
}

uint8 NumKeyPopup::ledState(int32 led) const
{
    QM_ASSERT(led >= 1 && led <= int32(m_leds.size()), "the keypad has LEDs 1 to 3");
    return m_leds[size_t(led - 1)];
}

void NumKeyPopup::setLed(int32 led, uint8 state)
{
    QM_ASSERT(led >= 1 && led <= int32(m_leds.size()) && state <= kLedLit, "LEDs 1 to 3, states 0 to 2");
    // The state is kept even without a display manager, so ledState still answers correctly.
    m_leds[size_t(led - 1)] = state;
    sendLed(led);
}

void NumKeyPopup::sendLed(int32 led)
{
    if (!m_displayManager)
        return;
    // LED numbers start at 1, the arrays at 0: LED 2 is index 1, element 0x12, colour 3.
    const auto index = size_t(led - 1);
    m_displayManager->setLED(kLedArea, kLedElements[index], kLedColours[index], m_leds[index], kRemoteSession, true);
}

void NumKeyPopup::wholePanelChanged()
{
    m_viewManager->invalidRect(URect());
}

void NumKeyPopup::suspendPages(bool on)
{
    m_viewManager->setPagesSuspended(on);
}

void NumKeyPopup::attachDisplayed(NumKeyPopupView* page)
{
    m_displayedPage = page;
    if (page)
        page->attach();
}

void NumKeyPopup::detachDisplayed()
{
    if (m_displayedPage)
        m_displayedPage->detach();
}

void NumKeyPopup::setMode(int32 mode)
{
    if (mode == m_mode)
        return;
    m_previousMode = m_mode;
    m_mode = mode;
    // While the popup is open or fading, the old page is still on the panel, so m_shownMode keeps
    // that page's mode for the reports.
    if (!m_open && !m_fade.isFading())
        m_shownMode = mode;
    if (m_inputPage)
        m_inputPage->modeChanged();
    if (mode == kSetMode) {
        if (m_open)
            detachDisplayed();
    } else {
        // m_mode is already the new mode, so restorePreviousMode inside close does nothing here.
        // The old page stays in m_displayedPage for the fade although the input moves on below.
        close(true);
    }
    auto page = m_pages.find(mode);
    if (page != m_pages.end()) {
        m_inputPage = page->second.get();
        m_inputPage->enter();
    } else {
        m_inputPage = nullptr;
        for (int32 led = 1; led <= int32(m_leds.size()); ++led) {
            // Without a page the LEDs go to kLedDark, not kLedOff; one still at its initial
            // kLedOff is sent too.
            if (ledState(led) != kLedDark)
                setLed(led, kLedDark);
        }
    }
    if (mode == kSetMode) {
        // An open popup swaps its page in place without a fade; the old page was detached above.
        if (m_open) {
            attachDisplayed(m_inputPage);
            wholePanelChanged();
            m_shownMode = mode;
        } else {
            open();
        }
    }
    reportState();
}

void NumKeyPopup::open()
{
    if (m_open || !m_inputPage)
        return;
    m_open = true;
    if (!m_fade.isFading()) {
        if (TouchPanelView* page = m_viewManager->currentPage())
            page->closePopups();
        m_fade.start(m_clock->ticks());
        attachDisplayed(m_inputPage);
        // This reference covers the popup's time as a subview; finishClose releases it when
        // removeSubview succeeds.
        addRef();
        m_viewManager->addSubview(this);
    } else {
        // A closing fade turns round where it stands.
        m_fade.reverse(m_clock->ticks());
        // The page fading out may belong to an earlier mode, so it is exchanged for the current
        // input page.
        detachDisplayed();
        attachDisplayed(m_inputPage);
    }
    m_shownMode = m_mode;
    reportState();
    suspendPages(true);
}

// Acts only in kSetMode with an earlier mode known: after mode 2 and then 5, it writes 2 to the
// keypad value. m_mode is not written here; it changes in setMode.
void NumKeyPopup::restorePreviousMode()
{
    if (m_mode != kSetMode || m_previousMode < 0 || !m_keypadModeValue)
        return;
    m_keypadModeValue->setValueNotify(m_previousMode, true);
    m_viewManager->update(m_keypadModeValue, UValue::kChanged);
}

void NumKeyPopup::close(bool fade)
{
    restorePreviousMode();
    if (m_open && m_displayedPage) {
        // Cleared before requestClose, because the base page's requestClose calls close(true)
        // again. With m_open false that inner call skips this block, and with fade true it skips
        // the one below.
        m_open = false;
        m_displayedPage->requestClose();
        // A fade running while the popup is open is the opening one, so a fading close reverses it
        // instead of starting another. If start returns false, the popup closes at once.
        if (!m_fade.isFading()) {
            if (!fade || !m_fade.start(m_clock->ticks()))
                finishClose();
        } else if (fade) {
            m_fade.reverse(m_clock->ticks());
        } else {
            m_fade.finish();
            finishClose();
        }
        // finishClose nulls m_displayedPage, so this redraws only when a closing fade is under
        // way.
        if (m_displayedPage)
            m_viewManager->redraw();
        reportState();
        suspendPages(false);
        return;
    }
    // close(false) cuts short a closing fade that already runs. The touch pages were resumed when
    // that close began, so they are not resumed again.
    if (!m_open && m_fade.isFading() && !fade) {
        m_fade.finish();
        finishClose();
        reportState();
    }
}

void NumKeyPopup::finishClose()
{
    if (m_viewManager->removeSubview(this))
        release();
    detachDisplayed();
    m_displayedPage = nullptr;
    m_shownMode = m_mode;
}

void NumKeyPopup::setPadMode(uint8 mode, bool pageOpen, bool setPageOpen)
{
    // The unit's mode is taken only while no page is reported open, and kSetMode is not taken from
    // it.
    if (!m_reportedOpen && !m_reportedSetOpen && mode != kSetMode && m_keypadModeValue)
        m_keypadModeValue->setValueNotify(mode, true);
    // A page last reported open that the unit now gives as closed goes at once, without a fade.
    if ((m_reportedOpen && !pageOpen) || (m_reportedSetOpen && !setPageOpen)) {
        restorePreviousMode();
        if (m_open && m_displayedPage) {
            m_open = false;
            m_displayedPage->requestClose();
            m_fade.finish();
            finishClose();
            suspendPages(false);
            reportState();
        }
    }
}

void NumKeyPopup::reportState()
{
    // In kSetMode the unit is told the mode underneath, the one that comes back on closing.
    const int32 mode = m_mode == kSetMode ? m_previousMode : m_mode;
    // A closing fade still counts as showing, so the unit gets the closed state only after the
    // fade.
    const bool showing = m_open || m_fade.isFading();
    const bool open = m_shownMode != kSetMode && showing;
    const bool setOpen = m_shownMode == kSetMode && showing;
    if (mode == m_reportedMode && open == m_reportedOpen && setOpen == m_reportedSetOpen)
        return;
    m_reportedMode = mode;
    m_reportedOpen = open;
    m_reportedSetOpen = setOpen;
    // The flags are 1 for an ordinary page, 2 for the set page and 0 for none. They exclude each
    // other, since both depend on m_shownMode.
    KIV_EncodeAttributeEvent(KIV_EncodeAttributeEvent::kNumericPadMode, uint8(mode), uint8(open + 2 * setOpen))
        .send(m_viewManager->communication(), m_viewManager->deviceId(), kRemoteSession);
}

void NumKeyPopup::fadeStep(const CmObject* timer)
{
    const PanelFade::Step step = m_fade.step(timer, m_clock->ticks(), m_open ? kOpenFadeMs : kCloseFadeMs);
    if (step == PanelFade::Step::kNone)
        return;
    // An opening fade that has ended also comes here through m_open, for its last repaint; only an
    // ended closing fade reaches finishClose.
    if (step == PanelFade::Step::kMoved || m_open) {
        if (m_displayedPage)
            wholePanelChanged();
    } else {
        finishClose();
    }
    if (step == PanelFade::Step::kEnded) {
        m_shownMode = m_mode;
        reportState();
    }
}

int32 NumKeyPopup::handleMessage(FMessage& message)
{
    if (message.isMessage(kPopupTimerMessage)) {
        fadeStep(message.getObject(kPopupTimerMessage));
        return 0;
    }
    if (message.isMessage(kDarkBrightness) || message.isMessage(kBrightness)) {
        for (int32 led = 1; led <= int32(m_leds.size()); ++led)
            sendLed(led);
        return 0;
    }
    return UView::handleMessage(message);
}

bool NumKeyPopup::draw(const URect& update)
{
    if (!m_displayedPage)
        return false;
    // The page is drawn into a bitmap of its own so that a single opacity can apply to the whole
    // of it.
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(TouchPanelView::kWidth, TouchPanelView::kHeight), 0));
    {
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(picture.get()));
        m_displayedPage->draw(*device, update);
    }
    if (m_fade.isFading())
        picture->setOpacity(m_open ? m_fade.progress() : 1 - m_fade.progress());
    UDrawPort port(this);
    port.drawBitmapAt(picture.get(), Point(0, 0), 0);
    return true;
}

bool NumKeyPopup::onMouseDown(UPoint& p)
{
    return m_inputPage && m_inputPage->onMouseDown(p);
}

bool NumKeyPopup::onMouseUp(UPoint& p)
{
    return m_inputPage && m_inputPage->onMouseUp(p);
}

bool NumKeyPopup::onMouseMove(UPoint& p)
{
    return m_inputPage && m_inputPage->onMouseMove(p);
}

bool NumKeyPopup::onKeyDown(const UKeyCode& key)
{
    return m_inputPage && m_inputPage->onKeyDown(key);
}

bool NumKeyPopup::onKeyUp(const UKeyCode& key)
{
    return m_inputPage && m_inputPage->onKeyUp(key);
}
