#pragma once

#include "base/core/thread/FEvent.h"
#include "base/core/thread/FThread.h"

#include <atomic>

class CommunicationThread;

// The tick thread of one connection: calls the connection's onTimer every period while
// it is not paused. It is made paused; resume starts the ticks.
class TCPThread_Timer : public Quillmark::FThread {
public:
    static constexpr Quillmark::int32 kPeriodMs = 200;
    static constexpr Quillmark::int32 kStopWaitMs = 1000;

    explicit TCPThread_Timer(CommunicationThread* connection);
    // Stops the thread and waits for its end.
    ~TCPThread_Timer() override;

    Quillmark::uint32 run() override;
    // Sets the pause and stop flags and wakes the thread.
    void stop() override;
    // Clears the pause flag and wakes the thread.
    void resume();
    // stop, then waits up to kStopWaitMs; true when the thread ended.
    bool stopAndWait();

private:
    CommunicationThread* m_connection;
    Quillmark::int32 m_period { kPeriodMs };
    Quillmark::FEvent m_event { "Timer" };
    std::atomic<bool> m_paused { true };
    std::atomic<bool> m_stop { false };
};
