/*
 * Replaces the controller's platform layer with one that runs no loop: a test sets the input state
 * in public fields and reads back what the controller asked for from counters and flags. The
 * controller pointer kept by start() is what tick() calls, and terminate() clears it, so a tick
 * outside that span does nothing. A small scope class installs such a platform.
 */
#pragma once

#include "ui/application/controller/UController.h"
#include "ui/application/controller/IControllerPlatform.h"

#include <functional>

namespace Quillmark::AppTest {

// A platform the test drives: tick() is the 10 ms idle tick, processEvent runs the
// test's event, and the mouse and keys are what the test sets.
class FakeControllerPlatform : public IControllerPlatform {
public:
    // The controller is kept whatever the result, so after a start that reports failure tick()
    // still reaches it until terminate() is called.
    bool start(int32 mode, UController& controller) override
    {
        startedMode = mode;
        this->controller = &controller;
        return startSucceeds;
    }
    void terminate(bool startFailed) override
    {
        terminatedFailed = startFailed;
        controller = nullptr;
    }
    void startApplication() override { ++applicationStarts; }
    void tick()
    {
        if (controller)
            controller->onIdle(false);
    }

    bool hasPendingEvent() override { return false; }
    bool isMouseEventWaiting() override { return false; }
    // The count rises before the hook runs, so a hook sees its own call included. As
    // hasPendingEvent() answers false, a caller that asks first does not get here.
    void processEvent(bool) override
    {
        ++events;
        if (onEvent)
            onEvent();
    }
    void flushEvents() override
    {
        ++flushes;
        if (onFlush)
            onFlush();
    }
    void runLoop() override { }
    void stopLoop() override { ++stops; }
    // Balanced calls bring the depth back to 0; a negative value means an end without a begin.
    void beginModal() override { ++modalDepth; }
    void endModal() override { --modalDepth; }

    int32 mouseButtons() override { return buttons; }
    UPoint mousePosition() override { return mouse; }
    void setMousePosition(const UPoint& position) override { mouse = position; }
    int32 modifierKeys() override { return modifiers; }
    bool isEscapeDown() override { return escape; }
    bool isDoubleClick() override
    {
        ++doubleClickQuestions;
        return doubleClick;
    }
    void showCursor(bool) override { }
    void cancelMouseMode() override { }
    int32 scanCodeToCharacter(int32) override { return 0; }
    bool setScreenSaverEnabled(bool) override { return true; }

    bool startSucceeds = true;
    int32 startedMode = -1;
    int32 applicationStarts = 0;
    bool terminatedFailed = false;
    // Not owned, and null before start() and after terminate().
    UController* controller = nullptr;
    int events = 0;
    int flushes = 0;
    int stops = 0;
    int modalDepth = 0;
    std::function<void()> onEvent;
    std::function<void()> onFlush;
    int32 buttons = 0;
    UPoint mouse;
    int32 modifiers = 0;
    bool escape = false;
    bool doubleClick = false;
    int doubleClickQuestions = 0;
};

// Installs a platform for the controllers made while it lives.
class PlatformInstalled {
public:
    // Has to exist before the controller is made; one made earlier is not covered.
    explicit PlatformInstalled(IControllerPlatform* platform);
    ~PlatformInstalled();
};

} // namespace Quillmark::AppTest
