/*
 * Runs a thread that calls the connection's onTimer once per period until stopped. Two atomic
 * flags steer the loop, and each change to them is followed by a signal that ends the current
 * wait.
 */
#include "extension/transport/TCPThread_Timer.h"

#include "extension/transport/CommunicationThread.h"
#include "extension/transport/TransportClock.h"

using namespace Quillmark;

TCPThread_Timer::TCPThread_Timer(CommunicationThread* connection)
    : FThread("TCPThread_Timer")
    , m_connection(connection)
{
}

TCPThread_Timer::~TCPThread_Timer()
{
    stop();
    // The loop uses this object's members, so they must not go before it has ended.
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
        // Checked again after the wait, so a stop during it brings no further tick.
        if (!m_paused.load() && !m_stop.load())
            m_connection->onTimer(this);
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

bool TCPThread_Timer::stopAndWait()
{
    stop();
    return waitDone(kStopWaitMs);
}
