#pragma once

#include "base/core/thread/FThread.h"

#include <condition_variable>
#include <mutex>

namespace JMU {

class TimerBtn;

// The repeat worker of a timed key: while not paused it sleeps its period and then hands its
// key a tick (TimerBtn::postTick, which posts it to the main thread). It starts paused;
// resume and requestStop wake it under its lock, so that no wake-up is lost between a check
// and a wait, and a stop ends a sleep at once. The key starts it, pauses and resumes it on
// the main thread and joins it (requestStop, then waitDone) before it goes.
class TimerThread final : public Quillmark::FThread {
public:
    static constexpr Quillmark::int32 kPeriodMs = 200;

    // target outlives the thread's run.
    TimerThread(TimerBtn* target, Quillmark::int32 periodMs);

    Quillmark::uint32 run() override;
    void stop() override { requestStop(); }
    void pause();
    void resume();
    void requestStop();

private:
    TimerBtn* m_target;
    const Quillmark::int32 m_periodMs;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_paused { true };
    bool m_stopRequested { false };
};

} // namespace JMU
