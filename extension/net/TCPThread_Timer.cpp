#include "extension/net/TCPThread_Timer.h"

#include "extension/net/CommunicationThread.h"
#include "extension/net/TransportClock.h"

using namespace Quillmark;

TCPThread_Timer::TCPThread_Timer(CommunicationThread* connection)
    : TCPThread_Timer(connection, "TCPThread_Timer", kPeriodMs, "Timer")
{
}

TCPThread_Timer::TCPThread_Timer(CommunicationThread* target, const char8* threadName, int32 periodMs,
    const char8* eventName)
    : FThread(threadName)
    , m_target(target)
    , m_period(periodMs)
    , m_event(eventName)
{
}

TCPThread_Timer::~TCPThread_Timer()
{
    stop();
    waitDone(-1);
}

uint32 TCPThread_Timer::run()
{
    while (!m_stop.load()) {
        if (m_paused.load())
            m_event.wait();
        if (m_stop.load())
            break;
        // The event cuts the wait short only when the thread is stopped or resumed.
        m_event.waitTimeout(TransportClock::period(m_period));
        // A connection's reader made without a handler ticks nothing.
        if (m_target && !m_paused.load() && !m_stop.load())
            m_target->onTimer(this);
    }
    return 0;
}

void TCPThread_Timer::stop()
{
    m_paused.store(true);
    m_stop.store(true);
    m_event.signal();
}

void TCPThread_Timer::resume()
{
    m_paused.store(false);
    m_event.signal();
}

bool TCPThread_Timer::stopAndWait(int32 milliseconds)
{
    stop();
    // A tick's target may stop its own ticks (a silent unit's connection closes itself):
    // the thread ends after that tick.
    if (isCurrentThread())
        return false;
    return waitDone(milliseconds);
}
