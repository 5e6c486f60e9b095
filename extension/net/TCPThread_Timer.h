#pragma once

#include "base/core/thread/FEvent.h"
#include "base/core/thread/FThread.h"

#include <atomic>

class CommunicationThread;

// A tick thread: calls its target's onTimer every period while it is not paused. It is
// made paused; resume starts the ticks. A connection's ticks every 200 ms; a unit
// session's ("RCSession-Timer-Thread" or "MonitorSession-Timer-Thread", with the event
// "RCSession-Timer" or "MonitorSession-Timer") every 1000 ms; the heartbeat's
// ("IntervalTimer", with the event "Timer") every 2000 ms.
class TCPThread_Timer : public Quillmark::FThread {
public:
    static constexpr Quillmark::int32 kPeriodMs = 200;
    static constexpr Quillmark::int32 kSessionPeriodMs = 1000;
    static constexpr Quillmark::int32 kStopWaitMs = 1000;
    static constexpr Quillmark::int32 kSessionStopWaitMs = 10000;

    // A connection's tick thread; it ticks nothing without a connection.
    explicit TCPThread_Timer(CommunicationThread* connection);
    TCPThread_Timer(CommunicationThread* target, const Quillmark::char8* threadName, Quillmark::int32 periodMs,
        const Quillmark::char8* eventName);
    // Stops the thread and waits for its end.
    ~TCPThread_Timer() override;

    Quillmark::uint32 run() override;
    // Sets the pause and stop flags and wakes the thread.
    void stop() override;
    // Clears the pause flag and wakes the thread.
    void resume();
    // stop, then waits up to the time; true when the thread ended. On the thread itself it
    // only stops.
    bool stopAndWait(Quillmark::int32 milliseconds = kStopWaitMs);

private:
    CommunicationThread* m_target;
    Quillmark::int32 m_period;
    Quillmark::FEvent m_event;
    std::atomic<bool> m_paused { true };
    std::atomic<bool> m_stop { false };
};
