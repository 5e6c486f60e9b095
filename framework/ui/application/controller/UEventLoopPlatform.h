#pragma once

#include "platform/loop/EventLoop.h"
#include "ui/application/controller/HostInputLink.h"
#include "ui/application/controller/IControllerPlatform.h"
#include "ui/application/controller/PlatformInputQueue.h"
#include "ui/application/controller/UFrameWindow.h"

#include <memory>
#include <optional>

namespace Quillmark {

// The controller's platform on the calling thread's event loop: the idle tick is the frame
// window's timer, events are that loop's sources, and the windows' input comes through the
// input queue (the offscreen windows' injected input), which also tells the buttons,
// modifier keys and cursor position of now. Where a display exists its keys, menu tracker and
// native child windows are installed for the time the platform runs.
class UEventLoopPlatform final : public IControllerPlatform {
public:
    // The frame of the mode; false when the frame's timer cannot run or a running
    // instance of the program took the command line.
    bool start(int32 mode, UController& controller) override;
    void terminate(bool startFailed) override;
    void startApplication() override
    {
        if (m_frame)
            m_frame->startApplication();
    }

    bool hasPendingEvent() override { return m_input && m_input->hasPending(); }
    bool isMouseEventWaiting() override { return m_input && m_input->isMouseEventWaiting(); }
    void processEvent(bool wait) override;
    // One throttled idle pass, the due timers and paints with the idle tick dropped, the
    // waiting mouse moves and one more event, a key or a button release kept back for
    // after the long operation.
    void flushEvents() override;
    void runLoop() override;
    void stopLoop() override;
    void beginModal() override { }
    void endModal() override { }

    // The windows' own input and, inside a host, the buttons held there.
    int32 mouseButtons() override { return (m_input ? m_input->buttonsHeld() : 0) | HostInputLink::mouseButtons(); }
    UPoint mousePosition() override { return m_input ? m_input->cursorPosition() : UPoint(); }
    void setMousePosition(const UPoint& position) override;
    int32 modifierKeys() override { return m_input ? static_cast<int32>(m_input->modifiersHeld()) : 0; }
    // Escape held in the injected input or on the display.
    bool isEscapeDown() override;
    // Waits for the second press of a double click: false once the double-click time
    // since the first press passed or the cursor left the 6 x 6 square round it.
    bool isDoubleClick() override;
    void showCursor(bool) override { }
    void cancelMouseMode() override
    {
        if (m_frame)
            m_frame->cancelMouseMode();
    }
    // On the display's keyboard; 0 without a display.
    int32 scanCodeToCharacter(int32 scanCode) override;
    // The display's screen saver; nothing changes without a display.
    bool setScreenSaverEnabled(bool enable) override;

    // A window of the display got or lost the keyboard focus: the application becomes
    // active with the first focused window and inactive once the focus, settled, lies in
    // none of its windows.
    void displayFocusChanged(bool focused);

    // The queue of the windows' input while the platform runs; null before and after.
    PlatformInputQueue* getInputQueue() { return m_input.get(); }
    // The frame window while the platform runs; null before and after.
    UFrameWindow* getFrameWindow() { return m_frame.get(); }

private:
    UController* m_controller = nullptr;
    std::unique_ptr<UFrameWindow> m_frame;
    std::unique_ptr<PlatformInputQueue> m_input;
    bool m_flushing = false;
    platform::EventLoop::SourceId m_focusCheck = 0;
    // The screen saver's time-out before the first change of it, which terminate puts back.
    std::optional<int> m_savedScreenSaverTimeout;
};

} // namespace Quillmark
