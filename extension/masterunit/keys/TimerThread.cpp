/*
 * Loops between waiting for a resume, sleeping one period and ticking the key, until a stop is
 * requested. Both flags are read and written under m_lock.
 */
#include "extension/masterunit/keys/TimerThread.h"

#include "extension/masterunit/keys/TimerBtn.h"

#include "platform/system/Assert.h"

#include <chrono>

using namespace Quillmark;

namespace JMU {

TimerThread::TimerThread(TimerBtn* target, int32 periodMs)
    : FThread("FThread")
    , m_target(target)
    , m_periodMs(periodMs)
{
    QM_ASSERT(target, "a repeat thread ticks a key");
    QM_ASSERT(periodMs > 0, "a repeat thread needs a period");
}

uint32 TimerThread::run()
{
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_stopRequested) {
        m_wake.wait(lock, [this] { return !m_paused || m_stopRequested; });
        if (m_stopRequested)
            break;
        // Only a stop cuts this sleep short. A pause is noticed when it ends, and a pause and
        // resume within one sleep leave its tick in place.
        m_wake.wait_for(lock, std::chrono::milliseconds(m_periodMs), [this] { return m_stopRequested; });
        if (m_stopRequested || m_paused)
            continue;
        // The lock is released while posting, so that pause and resume need not wait for it.
        lock.unlock();
        m_target->postTick();
        lock.lock();
    }
    return 0;
}

void TimerThread::pause()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_paused = true;
}

void TimerThread::resume()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_paused = false;
    }
    m_wake.notify_all();
}

void TimerThread::requestStop()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_paused = true;
        m_stopRequested = true;
    }
    m_wake.notify_all();
}

} // namespace JMU
