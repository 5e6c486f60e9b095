/*
 * Keeps the open and signalled flags and the counts of waiters and pulses under one mutex; waiting
 * threads sleep on a single condition variable until there is something to take.
 */
#include "base/core/thread/FEvent.h"

#include <chrono>

namespace Quillmark {

FEvent::FEvent(const char8*)
{
}

bool FEvent::close()
{
    std::lock_guard lock(m_mutex);
    if (!m_open)
        return false;
    m_open = false;
    // Wakes all the waiters, since each has to see the closed state and return false.
    m_changed.notify_all();
    return true;
}

bool FEvent::signal()
{
    std::lock_guard lock(m_mutex);
    if (!m_open)
        return false;
    m_signalled = true;
    m_changed.notify_one();
    return true;
}

bool FEvent::pulse()
{
    std::lock_guard lock(m_mutex);
    if (!m_open)
        return false;
    m_signalled = false;
    // Pulses never outnumber waiters: with two waiting, a third pulse is dropped unless one has
    // woken meanwhile.
    if (m_waiters > m_pulses) {
        ++m_pulses;
        m_changed.notify_all();
    }
    return true;
}

bool FEvent::reset()
{
    std::lock_guard lock(m_mutex);
    if (!m_open)
        return false;
    m_signalled = false;
    return true;
}

bool FEvent::wait()
{
    std::unique_lock lock(m_mutex);
    return waitUntilTaken(lock, -1);
}

bool FEvent::waitTimeout(int32 milliseconds)
{
    std::unique_lock lock(m_mutex);
    return waitUntilTaken(lock, milliseconds);
}

bool FEvent::waitUntilTaken(std::unique_lock<std::mutex>& lock, int32 milliseconds)
{
    if (!m_open)
        return false;
    auto ready = [this] { return !m_open || m_signalled || m_pulses > 0; };
    ++m_waiters;
    bool woken = true;
    if (milliseconds < 0)
        m_changed.wait(lock, ready);
    else
        woken = m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
    --m_waiters;

    if (!woken || !m_open)
        return false;
    // A pulse is used up before the signal, which then stays set for another waiter.
    if (m_pulses > 0)
        --m_pulses;
    else
        m_signalled = false;
    return true;
}

} // namespace Quillmark
