#pragma once

#include "base/core/runtime/Timer.h"
#include "platform/loop/EventLoop.h"

namespace Quillmark {

class ITimerCallback;

// The timer behind Timer::create: a timer of the creating thread's event loop.
class PlatformTimer final : public Timer {
public:
    explicit PlatformTimer(ITimerCallback* callback);
    ~PlatformTimer() override;

    // False when the system refuses a timer.
    bool start(int32 milliseconds);
    void stop() override;
    void pause() override;
    bool restart(int32 milliseconds) override;

private:
    void tick();

    ITimerCallback* m_callback;
    platform::EventLoop& m_loop;
    platform::EventLoop::SourceId m_timerId { 0 };
};

} // namespace Quillmark
