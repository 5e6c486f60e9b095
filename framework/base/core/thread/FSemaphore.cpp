/*
 * Counts permits under one mutex and wakes waiters through one condition variable, whose predicate
 * covers both a free permit and a close.
 */
#include "base/core/thread/FSemaphore.h"

#include <chrono>

namespace Quillmark {

FSemaphore::FSemaphore(int32 initialCount)
    : m_valid(initialCount >= 0)
    , m_count(initialCount)
{
}

bool FSemaphore::isValid()
{
    std::lock_guard lock(m_mutex);
    return m_valid;
}

void FSemaphore::close()
{
    std::lock_guard lock(m_mutex);
    m_valid = false;
    m_changed.notify_all();
}

bool FSemaphore::wait(int32 milliseconds)
{
    std::unique_lock lock(m_mutex);
    auto ready = [this] { return !m_valid || m_count > 0; };
    if (milliseconds < 0)
        m_changed.wait(lock, ready);
    else if (!m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), ready))
        return false;
    // A close wins over a positive count: permits left at that moment are not handed out.
    if (!m_valid)
        return false;
    --m_count;
    return true;
}

bool FSemaphore::signal(int32 n)
{
    std::lock_guard lock(m_mutex);
    // Subtracting from the maximum avoids overflow: at a count of 0x7FFFFFFE, n = 1 passes and n =
    // 2 is refused.
    if (!m_valid || n < 1 || n > kMaximumCount - m_count)
        return false;
    m_count += n;
    if (n == 1)
        m_changed.notify_one();
    else
        m_changed.notify_all();
    return true;
}

} // namespace Quillmark
