#include "ui/views/window/UWindow.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/views/controller/IController.h"
#include "ui/views/drawing/PermanentDrawDevice.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/input/UWaitCursorSuspender.h"
#include "ui/views/window/ICloseWindowNotification.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/ModalAnswerPolicy.h"

#include <utility>

namespace Quillmark {

namespace {

UWindow* windowOf(CmObject* item)
{
    return static_cast<UWindow*>(static_cast<UView*>(item));
}

void clearMouseDown()
{
    if (IViewEventController* controller = viewEventController())
        controller->setMouseDownActive(false);
}

} // namespace

// Modal loop

void UWindow::beginModal()
{
    UWaitCursorSuspender waitCursor;
    if (getWindowType() == kDocument)
        return;
    IViewEventController* controller = viewEventController();
    if (controller && controller->areModalLoopsForbidden())
        return;
    if (!(m_windowFlags & kWindowStateRestored))
        center();
    if (!isShown())
        show();
    if (m_windowController) {
        FMessage message("Window beginModal");
        message.setObject("UWindow", static_cast<UView*>(this), false);
        m_windowController->interpret(message);
    }
    if (IViewDesktop* desktop = viewDesktop())
        desktop->setCaptureWindow(nullptr);
    if (!m_platformWindow)
        return;
    clearMouseDown();
    if (ModalAnswerPolicy::isScripted()) {
        answerByDefaultButton();
        return;
    }
    m_selfReference = this;
    IPtr<IPlatformWindow> platformWindow = m_platformWindow;
    platformWindow->setModalState(IPlatformWindow::kModalLoop);
}

// Nothing may wait for a user: the window script acts first; unless it answered, the
// default button (the Return key) answers. The window closes either way.
void UWindow::answerByDefaultButton()
{
    IPtr<UView> held(this);
    if (ModalAnswerPolicy::runWindowScript(*this)) {
        ModalAnswerPolicy::logAnswer("Modal window", getName().wideText(), "the script");
        closeNow();
        return;
    }
    ModalAnswerPolicy::logAnswer("Modal window", getName().wideText(), "its default button");
    onKeyDown(UKeyCode(0, UKeyCode::kReturnKey, 0));
    closeNow();
}

void UWindow::setModal(bool on)
{
    if (!isShown())
        show();
    if (!m_platformWindow)
        return;
    clearMouseDown();
    m_platformWindow->setModalState(on ? IPlatformWindow::kModalNoLoop : IPlatformWindow::kNotModal);
}

bool UWindow::isRunningModal()
{
    return m_platformWindow && m_platformWindow->getModalState() == IPlatformWindow::kModalLoop;
}

bool UWindow::isModalEntered()
{
    return m_platformWindow && m_platformWindow->getModalState() == IPlatformWindow::kModalNoLoop;
}

// Closing

bool UWindow::close()
{
    // A window that is closing already (asked again from its own notices) stays as it is.
    if (isClosing() || !canClose())
        return false;
    if (notifyController("MsgCloseRequest") == -1)
        return false;
    if (!closeOwnedWindows())
        return false;
    closeNow();
    return true;
}

// Each owned window is asked in turn; one that said yes and stayed in the list would be
// asked for ever, so it counts as a refusal.
bool UWindow::closeOwnedWindows()
{
    UWindow* lastTried = nullptr;
    while (!m_ownedWindows.isEmpty()) {
        UWindow* window = windowOf(m_ownedWindows.at(0));
        if (window->isClosing()) {
            removeOwnedWindow(window);
            continue;
        }
        if (window == lastTried || !window->close())
            return false;
        lastTried = window;
    }
    return true;
}

bool UWindow::canCloseAll()
{
    if (!canClose())
        return false;
    for (auto it = m_ownedWindows.newIterator(); !it->done();) {
        if (!windowOf(it->next())->canCloseAll())
            return false;
    }
    return true;
}

void UWindow::closeNow()
{
    if (m_windowFlags & (kWindowShowing | kWindowClosing))
        return;
    setWindowFlags(kWindowClosing, true);
    // The last reference may be the one beginModal took: it goes last of all.
    IPtr<UView> self = std::move(m_selfReference);
    if (m_platformWindow && m_platformWindow->getModalState() != IPlatformWindow::kNotModal)
        m_platformWindow->setModalState(IPlatformWindow::kNotModal);
    collectUpdates(1);
    std::vector<ICloseWindowNotification*> listeners = std::move(m_closeListeners);
    m_closeListeners.clear();
    for (ICloseWindowNotification* listener : listeners)
        listener->windowClosed(this);
    if (m_windowFlags & kWindowShownOnce) {
        saveState();
    } else if (m_windowController) {
        FMessage canceled("Window Canceled");
        m_windowController->interpret(canceled);
    }
    if (m_owner)
        m_owner->removeOwnedWindow(this);
    closeOwnedWindowsNow();
    removed(getParent());
    setFlags(kVisible, false);
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<UView*>(this));
    if (IPtr<IPlatformWindow> platformWindow = std::move(m_platformWindow))
        platformWindow->show(false);
}

void UWindow::closeOwnedWindowsNow()
{
    while (!m_ownedWindows.isEmpty()) {
        UWindow* window = windowOf(m_ownedWindows.at(0));
        if (window->isClosing())
            removeOwnedWindow(window);
        else
            window->closeNow();
        // An owned window that closes leaves the list itself; one that cannot (it is
        // being shown) is let go here so that the loop ends.
        if (!m_ownedWindows.isEmpty() && m_ownedWindows.at(0) == window)
            removeOwnedWindow(window);
    }
}

// The controller (or a single content view) hears "Before Close", the state the style asks
// to keep is written, then the window leaves the desktop's registry, the global watchers
// hear that it closed and its permanent draw device goes.
void UWindow::saveState()
{
    FMessage message("Before Close");
    message.setObject("Window", static_cast<UView*>(this), false);
    int32 answer = m_windowController ? m_windowController->interpret(message) : 0;
    if (answer == 0) {
        if (UView* content = singleBaseView())
            content->handleMessage(message);
    }
    writeSavedState();
    if (IViewDesktop* desktop = viewDesktop()) {
        desktop->removeWindow(this);
        desktop->reportWindowEvent(this, IViewDesktop::WindowEvent::kClosed);
    }
    removePermanentDrawDevice(this);
}

bool UWindow::deferClose()
{
    IViewDesktop* desktop = viewDesktop();
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return true;
    if (desktop && desktop->isModal())
        messenger->setPaused(false);
    messenger->postMessage(static_cast<UView*>(this), new FMessage("closeWindow"), false, 0);
    return true;
}

} // namespace Quillmark
