#pragma once

#include "base/core/object/Types.h"
#include "ui/graphics/types/UPoint.h"

namespace Quillmark {

class UController;

// What the controller asks of the platform layer: its start (the frame window with the
// 10 ms idle tick), its events, and the state of mouse and keyboard now. The event loop of
// the calling thread serves unless a test installs its own.
class IControllerPlatform {
public:
    // Starts the idle tick that calls controller.onIdle(false) every 10 ms; false when the
    // platform cannot start.
    virtual bool start(int32 mode, UController& controller) = 0;
    // Stops the tick; a start that failed saves nothing.
    virtual void terminate(bool startFailed) = 0;
    // The stand-alone start, before the main loop runs: the main window is shown and the
    // command line's document opened.
    virtual void startApplication() = 0;

    // Events
    virtual bool hasPendingEvent() = 0;
    virtual bool isMouseEventWaiting() = 0;
    // Processes one event; with wait, waits for one.
    virtual void processEvent(bool wait) = 0;
    // Lets the pending paint, timer and mouse-move events through.
    virtual void flushEvents() = 0;
    // Runs events until stopLoop.
    virtual void runLoop() = 0;
    virtual void stopLoop() = 0;
    virtual void beginModal() = 0;
    virtual void endModal() = 0;

    // Mouse and keyboard now
    // 1 left, 2 middle, 4 right.
    virtual int32 mouseButtons() = 0;
    virtual UPoint mousePosition() = 0;
    virtual void setMousePosition(const UPoint& position) = 0;
    // 0x1 Shift, 0x2 Alt, 0x4 Ctrl.
    virtual int32 modifierKeys() = 0;
    virtual bool isEscapeDown() = 0;
    // Whether the last click was the second of a double click.
    virtual bool isDoubleClick() = 0;
    virtual void showCursor(bool show) = 0;
    // Ends the mouse modes: the window that captures the mouse releases it.
    virtual void cancelMouseMode() = 0;
    // The character of a keyboard scan code's key in the current layout, unshifted:
    // letters as capitals, a dead key's accent with the top bit set; 0 for none.
    virtual int32 scanCodeToCharacter(int32 scanCode) = 0;
    // Turns the screen saver on or off; the setting found before the first change that
    // changed it is put back when the platform terminates. Always true.
    virtual bool setScreenSaverEnabled(bool enable) = 0;

protected:
    ~IControllerPlatform() = default;
};

} // namespace Quillmark
