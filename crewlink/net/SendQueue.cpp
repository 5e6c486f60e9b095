#include "crewlink/net/SendQueue.h"

namespace crewlink {

bool SendQueue::push(const char* bytes, int length)
{
    std::unique_lock lock(m_mutex);
    if (m_stop || m_failed)
        return false;
    m_items.emplace_back(bytes, bytes + length);
    m_condition.notify_all();
    return true;
}

std::optional<std::vector<char>> SendQueue::take()
{
    std::unique_lock lock(m_mutex);
    m_condition.wait(lock, [this] { return !m_items.empty() || m_stop; });
    if (m_items.empty())
        return std::nullopt;
    std::vector<char> item = std::move(m_items.front());
    m_items.pop_front();
    return item;
}

void SendQueue::stop()
{
    std::unique_lock lock(m_mutex);
    m_stop = true;
    m_condition.notify_all();
}

void SendQueue::markFailed()
{
    std::unique_lock lock(m_mutex);
    m_failed = true;
    m_stop = true;
    m_items.clear();
    m_condition.notify_all();
}

} // namespace crewlink
