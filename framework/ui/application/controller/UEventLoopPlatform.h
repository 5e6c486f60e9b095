#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/runtime/ITimerCallback.h"
#include "base/core/runtime/Timer.h"
#include "ui/application/controller/IControllerPlatform.h"

namespace Quillmark {

// The controller's platform without a display: the idle tick is a timer of the calling
// thread's event loop, events are that loop's sources, and no mouse button or key is ever
// held.
class UEventLoopPlatform final : public IControllerPlatform, public ITimerCallback {
public:
    bool start(int32 mode, UController& controller) override;
    void terminate(bool startFailed) override;

    bool hasPendingEvent() override { return false; }
    bool isMouseEventWaiting() override { return false; }
    void processEvent(bool wait) override;
    void flushEvents() override;
    void runLoop() override;
    void stopLoop() override;
    void beginModal() override { }
    void endModal() override { }

    int32 mouseButtons() override { return 0; }
    UPoint mousePosition() override { return m_mouse; }
    void setMousePosition(const UPoint& position) override { m_mouse = position; }
    int32 modifierKeys() override { return 0; }
    bool isEscapeDown() override { return false; }
    bool isDoubleClick() override { return false; }
    void showCursor(bool) override { }

private:
    void onTimer(Timer* timer) override;

    UController* m_controller = nullptr;
    OPtr<Timer> m_tick;
    UPoint m_mouse;
};

} // namespace Quillmark
