/*
 * Keeps the listener list under a recursive lock, so a listener may add or remove entries from
 * inside its own notification.
 */
#include "dante/wrapper/CNotification.h"

#include <algorithm>

namespace Dante {

bool CNotification::add(INotification* listener)
{
    std::lock_guard guard(m_lock);
    if (!listener || std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
        return false;
    m_listeners.push_back(listener);
    return true;
}

bool CNotification::remove(INotification* listener)
{
    std::lock_guard guard(m_lock);
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found == m_listeners.end())
        return false;
    m_listeners.erase(found);
    return true;
}

void CNotification::clear()
{
    std::lock_guard guard(m_lock);
    m_listeners.clear();
}

bool CNotification::empty() const
{
    std::lock_guard guard(m_lock);
    return m_listeners.empty();
}

void CNotification::notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2)
{
    // Held through all the calls: a remove on another thread waits until the round ends. A
    // listener removed by another during the round is still called from the copy, so it must stay
    // alive until then.
    std::lock_guard guard(m_lock);
    // A listener may remove itself while it is told; the copy keeps the walk valid.
    std::vector<INotification*> listeners = m_listeners;
    for (INotification* listener : listeners)
        listener->notify(text, code, value1, value2);
}

} // namespace Dante
