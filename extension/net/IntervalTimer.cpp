/*
 * Runs a loop that waits one interval on an event and then calls the target directly, steered by
 * two atomic flags and that event.
 */
#include "extension/net/IntervalTimer.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "extension/net/TransportClock.h"

using namespace Quillmark;

IntervalTimer::IntervalTimer(CmObject* target, int32 intervalMs)
    : FThread("IntervalTimer")
    , m_target(target)
    , m_interval(intervalMs)
{
}

IntervalTimer::~IntervalTimer()
{
    // The loop uses this object's flags and event, so it has to end before they go.
    stop();
    waitDone(kStopWaitMs);
    waitDone(-1);
}

uint32 IntervalTimer::run()
{
    while (!m_stop.load()) {
        if (m_paused.load())
            m_event.wait();
        if (m_stop.load())
            break;
        // The event cuts the interval short only when the thread is stopped or resumed.
        m_event.waitTimeout(TransportClock::period(m_interval));
        // The flags are read again after the wait, so a pause or stop during the interval sends no
        // message.
        if (m_paused.load() || m_stop.load())
            continue;
        OPtr<FMessage> message = adoptRef(new FMessage("Timer"));
        m_target->handleMessage(*message);
    }
    return 0;
}

void IntervalTimer::stop()
{
    // Both flags are set before the signal, so the woken loop already sees them.
    m_paused.store(true);
    m_stop.store(true);
    m_event.signal();
}

void IntervalTimer::resume()
{
    m_paused.store(false);
    m_event.signal();
}
