/*
 * Runs the controller on the calling thread's event loop. start builds the input queue and the
 * frame window and hooks both into the display; terminate takes the hooks out and drops both
 * objects. Events run one loop step at a time inside the crash reporter's guard. flushEvents and
 * isDoubleClick also step the loop from inside running code, so they hold the input queue
 * meanwhile and put its former state back.
 */
#include "ui/application/controller/UEventLoopPlatform.h"

#include "platform/loop/EventLoop.h"
#include "platform/x11/XConnection.h"
#include "ui/application/controller/UController.h"
#include "ui/application/crash/CrashReporter.h"
#include "ui/application/keyboard/KeySymbolTable.h"
#include "ui/application/keyboard/XKeyRoutingPlatform.h"
#include "ui/application/native/XMenuTracker.h"
#include "ui/application/native/PlatformInfo.h"
#include "ui/application/native/XNativeChildWindows.h"
#include "ui/views/window/XcbWindow.h"

#include <utility>

namespace Quillmark {

namespace {

// The platform that runs on the thread, told of the display's focus.
UEventLoopPlatform* g_running = nullptr;
// A lost focus is looked at again once the display's events of the change are in.
constexpr int kFocusSettleTime = 20;

void focusChanged(bool focused)
{
    // The listener is a plain function without an object, so the running platform is found through
    // g_running, which is null before start and after terminate.
    if (g_running)
        g_running->displayFocusChanged(focused);
}

} // namespace

bool UEventLoopPlatform::start(int32 mode, UController& controller)
{
    m_controller = &controller;
    // Both callbacks test m_controller when they are called, since terminate clears it.
    m_input = std::make_unique<PlatformInputQueue>(
        [this](const UKeyCode& key, bool down) {
            return m_controller && (down ? m_controller->dispatchKeyDown(key) : m_controller->dispatchKeyUp(key));
        },
        [this] { return m_controller ? m_controller->ticks() : 0; });
    // The queue has to exist first: the frame's constructor asks this platform for the mouse
    // position, which without a queue is just a default point.
    m_frame = std::make_unique<UFrameWindow>(controller, *this);
    XKeyRoutingPlatform::install();
    XMenuTracker::install();
    XNativeChildWindows::install();
    XcbWindow::setFrameExtentsListener(PlatformInfo::takeFrameExtents);
    XcbWindow::setFocusListener(focusChanged);
    g_running = this;
    // When this gives false the hooks above stay installed until terminate removes them.
    return m_frame->isRunning() && m_frame->create(mode);
}

void UEventLoopPlatform::terminate(bool startFailed)
{
    XMenuTracker::uninstall();
    XKeyRoutingPlatform::uninstall();
    XNativeChildWindows::uninstall();
    XcbWindow::setFrameExtentsListener(nullptr);
    XcbWindow::setFocusListener(nullptr);
    if (g_running == this)
        g_running = nullptr;
    // The pending check uses m_frame and m_controller without testing them, so it must be gone
    // before they are cleared.
    if (m_focusCheck)
        platform::EventLoop::current().remove(std::exchange(m_focusCheck, 0));
    if (platform::XConnection* display = platform::XConnection::shared(); display && m_savedScreenSaverTimeout)
        display->setScreenSaverTimeout(*std::exchange(m_savedScreenSaverTimeout, std::nullopt));
    if (m_frame)
        m_frame->destroy(startFailed);
    // The frame's destructor calls destroy again, with no saving; the main window is gone by then,
    // so nothing is closed twice.
    m_frame = nullptr;
    m_input = nullptr;
    m_controller = nullptr;
}

void UEventLoopPlatform::processEvent(bool wait)
{
    CrashReporter::runMessageStep([wait] { platform::EventLoop::current().runOnce(wait ? -1 : 0); });
}

void UEventLoopPlatform::flushEvents()
{
    // The loop step below can run code that asks for another flush; the nested call returns at
    // once.
    if (m_flushing)
        return;
    if (m_controller)
        m_controller->onIdle(true);
    m_flushing = true;
    // The former states are kept and put back, so a hold set further out, as by isDoubleClick,
    // outlasts this call.
    bool wasDropped = m_frame && m_frame->setTickDropped(true);
    bool wasHeld = m_input && m_input->setHeld(true);
    // The display's keys and button releases wait as the injected ones do.
    platform::XConnection* display = platform::XConnection::shared();
    bool displayWasHeld = display && display->setInputHeld(true);
    platform::EventLoop::current().runOnce(0);
    if (m_input) {
        // Flushed while the hold is still in force, so what the hold keeps back stays in the
        // queue.
        m_input->flush();
        m_input->setHeld(wasHeld);
    }
    if (display)
        display->setInputHeld(displayWasHeld);
    if (m_frame)
        m_frame->setTickDropped(wasDropped);
    m_flushing = false;
}

void UEventLoopPlatform::runLoop()
{
    // A step abandoned after a fault goes on with the next.
    while (!CrashReporter::runMessageStep([] { platform::EventLoop::current().run(); })) { }
}

void UEventLoopPlatform::stopLoop()
{
    platform::EventLoop::current().stop();
}

void UEventLoopPlatform::displayFocusChanged(bool focused)
{
    if (!m_frame || !m_controller)
        return;
    if (focused) {
        if (!m_controller->isApplicationActive())
            m_frame->applicationActivated(true);
        return;
    }
    // One timer is enough for several losses, because it reads the focus when it fires. If the
    // focus goes from one of our windows to another, the loss starts the timer, the gain finds the
    // application active already, and the check then finds the focus in our own window and changes
    // nothing.
    if (m_focusCheck)
        return;
    m_focusCheck = platform::EventLoop::current().addTimer(kFocusSettleTime, [this] {
        // Removing the source first makes the timer fire once, and the zeroed id lets the next
        // loss start a new one.
        platform::EventLoop::current().remove(std::exchange(m_focusCheck, 0));
        platform::XConnection* display = platform::XConnection::shared();
        if (display && m_controller->isApplicationActive() && !XcbWindow::holding(display->inputFocus()))
            m_frame->applicationActivated(false);
    });
}

int32 UEventLoopPlatform::scanCodeToCharacter(int32 scanCode)
{
    platform::XConnection* display = platform::XConnection::shared();
    // A negative code would become a huge one in the unsigned cast.
    if (!display || scanCode < 0)
        return 0;
    return static_cast<int32>(display->characterOfScanCode(static_cast<uint32>(scanCode)));
}

bool UEventLoopPlatform::setScreenSaverEnabled(bool enable)
{
    platform::XConnection* display = platform::XConnection::shared();
    if (!display)
        return true;
    const std::optional<int> now = display->screenSaverTimeout();
    const bool on = now && *now != 0;
    // Kept once, at the first real change. With a time-out of 600, switching off saves 600 and
    // sets 0; switching on then finds 0 and sets 600 again.
    if (!m_savedScreenSaverTimeout && now && on != enable)
        m_savedScreenSaverTimeout = now;
    if (!enable) {
        display->setScreenSaverTimeout(0);
        return true;
    }
    // On again: the time-out found before, or the server's default when it was off then.
    constexpr int kServerDefault = -1;
    const int before = m_savedScreenSaverTimeout.value_or(0);
    if (!on)
        display->setScreenSaverTimeout(before > 0 ? before : kServerDefault);
    return true;
}

bool UEventLoopPlatform::isEscapeDown()
{
    if (m_input && m_input->isEscapeHeld())
        return true;
    platform::XConnection* display = platform::XConnection::shared();
    if (!display)
        return false;
    // Escape may stand under several key symbols; one held is enough.
    for (uint32 keysym : KeySymbolTable::symbolsOf(UKeyCode::kEscapeKey)) {
        if (display->isKeyHeld(keysym))
            return true;
    }
    return false;
}

void UEventLoopPlatform::setMousePosition(const UPoint& position)
{
    if (m_input)
        m_input->setCursorPosition(position);
}

bool UEventLoopPlatform::isDoubleClick()
{
    if (!m_controller || !m_input)
        return false;
    // The queue's clock is the controller's ticks, so the press time and the ticks read below can
    // be compared.
    int32 deadline = m_input->getLastPressTime() + PlatformInputQueue::kDoubleClickTime;
    UPoint centre = m_controller->getMousePosition();
    Rect square(centre.x - 3, centre.y - 3, centre.x + 3, centre.y + 3);
    bool wasHeld = m_input->setHeld(true);
    bool found = false;
    for (;;) {
        int32 left = deadline - m_controller->ticks();
        if (left <= 0 || !square.pointInside(m_input->cursorPosition()))
            break;
        if (m_input->takeLeftPress()) {
            found = true;
            break;
        }
        // Drawing is brought up to date before the wait. Whatever ends the wait, the loop tests
        // time, position and press anew.
        m_controller->flushDisplay();
        // Waits in the loop's poll for new input or the deadline.
        platform::EventLoop::current().runOnce(left);
    }
    m_input->setHeld(wasHeld);
    return found;
}

} // namespace Quillmark
