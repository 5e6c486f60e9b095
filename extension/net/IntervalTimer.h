#pragma once

#include "base/core/thread/FEvent.h"
#include "base/core/thread/FThread.h"

#include <atomic>

namespace Quillmark {
class CmObject;
}

// A thread that hands its target a message "Timer" every interval, on this thread, while
// it is not paused. It is made paused.
class IntervalTimer : public Quillmark::FThread {
public:
    static constexpr Quillmark::int32 kStopWaitMs = 10000;

    // target must outlive the thread.
    IntervalTimer(Quillmark::CmObject* target, Quillmark::int32 intervalMs);
    // Stops the thread and waits for it.
    ~IntervalTimer() override;

    Quillmark::uint32 run() override;
    // Sets the pause and stop flags and wakes the thread.
    void stop() override;
    // Clears the pause flag and wakes the thread.
    void resume();

private:
    Quillmark::CmObject* m_target;
    Quillmark::int32 m_interval;
    std::atomic<bool> m_paused { true };
    std::atomic<bool> m_stop { false };
    Quillmark::FEvent m_event { "Timer" };
};
