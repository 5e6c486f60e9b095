/*
 * Gives a window rules for closing itself, runs a popup modally and shows short text messages that
 * own themselves. Input and activation handlers test bits of the window flags and defer the close,
 * while the time-out is started by arm and ends in onIdle, which closes at once. The modal run
 * keeps its popup in a file-wide pointer from before the loop until the loop returns, so a close
 * from elsewhere ends the run without clearing that pointer. A message keeps itself alive through
 * m_selfReference until closeNow hands that reference to the controller.
 */
#include "ui/application/popups/UPopupWindow.h"

#include "base/runtime/idle/IIdleClock.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UViewHasAttributeFilter.h"

namespace Quillmark {

namespace {

// Scheme entries of popups.
constexpr int32 kPopupBrush = 19;
constexpr int32 kMessageBrush = 12;
constexpr int32 kMessageTextColor = 13;
constexpr int32 kMessageFont = 8;
// The message's label: centred, sized to its text.
constexpr int32 kMessageAlignment = 0;
constexpr int32 kMessageSizing = ULabel::kAutoWidth | ULabel::kAutoHeight;
// Room around the message's text.
constexpr int32 kMessageMarginX = 5;
constexpr int32 kMessageMarginY = 2;

UPopupWindow* g_runningPopup = nullptr;

struct MessageColors {
    bool useScheme = true;
    UColor text;
    UColor back;
};

MessageColors& messageColors()
{
    // Built on first use and shared by later messages. No code turns useScheme back on once
    // setMessageColors has cleared it.
    static MessageColors colors;
    return colors;
}

UScheme* applicationScheme()
{
    IViewApplication* application = viewApplication();
    return application ? application->getDefaultScheme() : nullptr;
}

} // namespace

UPopupWindow::UPopupWindow(const URect* frame, uint32 style, const char16* title)
    : UWindow(frame, style, title)
{
    if (UScheme* scheme = getScheme())
        setBackground(scheme->getBrush(kPopupBrush));
}

UPopupWindow::UPopupWindow() = default;

// m_selfReference is left out: a copy of a message does not own itself, so its closeNow has
// nothing to release.
UPopupWindow::UPopupWindow(const UPopupWindow& other)
    : UWindow(other)
    , m_autoCloseTimeout(other.m_autoCloseTimeout)
    , m_autoCloseStart(other.m_autoCloseStart)
{
}

int32 UPopupWindow::now()
{
    if (UController* controller = UController::instance())
        return controller->ticks();
    return IIdleClock::system().ticks();
}

// Time-out

void UPopupWindow::arm(int32 milliseconds)
{
    // Without idle calls onIdle would not run and the deadline would pass unnoticed. Arming again
    // simply overwrites the earlier deadline.
    setIdleEnabled(true);
    setPopupFlags(kAutoCloseArmed, true);
    m_autoCloseTimeout = milliseconds;
    m_autoCloseStart = static_cast<uint32>(now());
}

void UPopupWindow::setAutoCloseTimeout(int32 milliseconds)
{
    if (milliseconds > 0) {
        arm(milliseconds);
        return;
    }
    setPopupFlags(kAutoCloseArmed, false);
    setIdleEnabled(false);
}

void UPopupWindow::restartAutoClose()
{
    if (hasPopupFlags(kAutoCloseArmed))
        m_autoCloseStart = static_cast<uint32>(now());
}

// UWindow

bool UPopupWindow::onActivate(bool active)
{
    if (hasPopupFlags(kCloseOnDeactivate) && !active) {
        // Cleared first, so a second deactivation before the deferred close goes to UWindow
        // instead of deferring another one.
        setPopupFlags(kCloseOnDeactivate, false);
        deferClose();
        return true;
    }
    return UWindow::onActivate(active);
}

bool UPopupWindow::onMouseDown(UPoint& point)
{
    // Presses outside arrive here while the popup has the mouse capture. They count as a
    // deactivation, which closes the popup if kCloseOnDeactivate is set, and the press is consumed
    // either way.
    if (hasPopupFlags(kAutoCloseArmed) && !hitTest(point)) {
        onActivate(false);
        return true;
    }
    if (hasPopupFlags(kCloseOnClick)) {
        deferClose();
        return true;
    }
    if (hasPopupFlags(kCloseOnDoubleClick)) {
        // The base class handles the press first, so views inside still react to it; its answer
        // stands unless the press was a double click.
        bool answer = UWindow::onMouseDown(point);
        UController* controller = UController::instance();
        if (controller && controller->isDoubleClick()) {
            deferClose();
            return true;
        }
        return answer;
    }
    return UWindow::onMouseDown(point);
}

bool UPopupWindow::onMouseMove(UPoint& point)
{
    return hasPopupFlags(kHoverMode) || UWindow::onMouseMove(point);
}

bool UPopupWindow::onMouseEnter(UPoint& point)
{
    if (hasPopupFlags(kHoverMode) && hitTest(point)) {
        setPopupFlags(kAutoCloseArmed, false);
        setIdleEnabled(false);
        return true;
    }
    return UWindow::onMouseEnter(point);
}

bool UPopupWindow::onMouseLeave(UPoint& point)
{
    if (!hasPopupFlags(kHoverMode))
        return UWindow::onMouseLeave(point);
    UDesktop* desktop = UDesktop::instance();
    UPoint mouse;
    // The position is read afresh from the desktop, and the time-out starts if the mouse is really
    // outside the popup. onMouseEnter disarms it again.
    if (desktop && desktop->getMousePos(mouse) && !hitTest(screenToClient(mouse)))
        arm(kHoverTimeout);
    return true;
}

void UPopupWindow::onIdle(const uint32* tick)
{
    if (!hasPopupFlags(kAutoCloseArmed) || !tick)
        return;
    // Unsigned subtraction survives a wrap of the tick: start 0xFFFFFF00 and tick 0x00000100
    // differ by 512, so a time-out of 500 has passed. A tick older than the start gives a negative
    // value and keeps the popup open.
    if (static_cast<int32>(*tick - m_autoCloseStart) < m_autoCloseTimeout)
        return;
    if (hasPopupFlags(kStayWhileMouseOver)) {
        UDesktop* desktop = UDesktop::instance();
        // The time-out stays armed and its start unchanged, so the first idle pass after the mouse
        // has gone closes the popup.
        if (desktop && desktop->getMouseWindow() == this)
            return;
    }
    closeNow();
}

void UPopupWindow::closeNow()
{
    // Moved to a local before the base class closes, so the window outlives that call and a nested
    // closeNow finds no reference to release twice.
    OPtr<UView> self = std::move(m_selfReference);
    UWindow::closeNow();
    if (!self)
        return;
    // Callers up the stack (the idle pass, a message, an input event) may still use the
    // window: it goes after the next pass.
    if (UController* controller = UController::instance())
        controller->releaseLater(self.take());
}

// Modal run

UPopupWindow* UPopupWindow::getRunningPopup()
{
    return g_runningPopup;
}

bool UPopupWindow::runModal(UPopupWindow* popup)
{
    if (!popup || !UController::instance())
        return false;
    if (g_runningPopup) {
        // The reference keeps the running popup alive through its own close. g_runningPopup is not
        // reset here; the outer runModal does that when its loop returns.
        if (IPtr<UPopupWindow> running = g_runningPopup)
            running->closeNow();
        popup->closeNow();
        return false;
    }
    g_runningPopup = popup;
    // Closing may drop the last other reference, and popup is still used after the loop.
    IPtr<UPopupWindow> held(popup);
    popup->setStyleFlags(kCloseOnEscape, true);
    if (!popup->isShown())
        popup->show();
    runModalLoop(popup);
    g_runningPopup = nullptr;
    return true;
}

void UPopupWindow::runModalLoop(UPopupWindow* popup)
{
    UController* controller = UController::instance();
    if (!popup || !controller)
        return;
    IPtr<UPopupWindow> held(popup);
    popup->setPopupFlags(kCloseOnDeactivate, true);
    // The controller's modal flag is off during the loop and is set again afterwards if it was on
    // before.
    bool wasModal = controller->setModalFlag(false);
    UDesktop* desktop = UDesktop::instance();
    bool captured = desktop && popup->hasPopupFlags(kAutoCloseArmed);
    if (captured)
        desktop->setCaptureWindow(popup);
    controller->runModalLoop(popup);
    // Another window may have taken the capture during the loop, and it must keep it.
    if (captured && desktop->getCaptureWindow() == popup)
        desktop->setCaptureWindow(nullptr);
    if (wasModal)
        controller->setModalFlag(true);
}

bool UPopupWindow::closeRunningPopup()
{
    IPtr<UPopupWindow> running = g_runningPopup;
    if (!running)
        return false;
    running->closeNow();
    return true;
}

// Popup message

void UPopupWindow::setMessageColors(const UColor& textColor, const UColor& backColor)
{
    MessageColors& colors = messageColors();
    colors.text = textColor;
    colors.back = backColor;
    colors.useScheme = false;
}

UPopupWindow* UPopupWindow::showMessage(const char16* text, int32 durationMs)
{
    UDesktop* desktop = UDesktop::instance();
    if (desktop) {
        UViewHasAttributeFilter shownMessages(kPopupMessageAttribute);
        desktop->closeWindows(shownMessages);
    }
    const MessageColors& colors = messageColors();
    UScheme* scheme = applicationScheme();
    // Without a scheme the stored colours are used even if none were set, so the scheme is not
    // dereferenced below.
    bool schemeColors = colors.useScheme && scheme;
    UFont font = scheme ? scheme->getFont(kMessageFont) : UFont();
    font.setColor(schemeColors ? scheme->getColor(kMessageTextColor) : colors.text);
    OPtr<ULabel> label = adoptRef(new ULabel(URect(0, 0, 10, 10), text, kMessageAlignment, kMessageSizing));
    label->setFont(font);

    URect frame = label->getFrame();
    // Negative insets enlarge: a text of 100 by 14 gives a frame of 110 by 18.
    frame.inset(-kMessageMarginX, -kMessageMarginY);
    frame.moveTo(UPoint(0, 0));
    // The label takes the frame while it still starts at 0,0, in the popup's coordinates. Centring
    // then moves the same rectangle to the screen position of the popup.
    label->setSize(frame, false);
    if (desktop)
        desktop->centerOnCurrentMonitor(frame);

    uint32 style = durationMs > 0 ? uint32(kFrame | kNoActivate) : uint32(kFrame);
    OPtr<UPopupWindow> popup = adoptRef(new UPopupWindow(&frame, style, nullptr));
    popup->setBackground(schemeColors ? scheme->getBrush(kMessageBrush) : UBrush(colors.back));
    popup->attributes().setInt(kPopupMessageAttribute, 1);
    popup->addSubview(label.take());
    popup->show();
    popup->setPopupFlags(kCloseOnDeactivate | kCloseOnClick, true);
    // Armed after show, so the duration counts from when the message is up.
    if (durationMs > 0)
        popup->arm(durationMs);
    // The raw pointer is taken before the move empties popup. From here the window owns itself,
    // and the caller's pointer is borrowed.
    UPopupWindow* shown = popup.get();
    shown->m_selfReference = std::move(popup);
    return shown;
}

} // namespace Quillmark
