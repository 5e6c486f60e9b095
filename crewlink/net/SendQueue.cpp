#include "crewlink/net/SendQueue.h"

namespace crewlink {

bool SendQueue::push(const char* bytes, int length)
{
    QMutexLocker locker(&m_mutex);
    if (m_stop || m_failed)
        return false;
    m_items.emplace_back(bytes, length);
    m_condition.wakeAll();
    return true;
}

std::optional<QByteArray> SendQueue::take()
{
    QMutexLocker locker(&m_mutex);
    while (m_items.empty() && !m_stop)
        m_condition.wait(&m_mutex);
    if (m_items.empty())
        return std::nullopt;
    QByteArray item = std::move(m_items.front());
    m_items.pop_front();
    return item;
}

void SendQueue::stop()
{
    QMutexLocker locker(&m_mutex);
    m_stop = true;
    m_condition.wakeAll();
}

void SendQueue::markFailed()
{
    QMutexLocker locker(&m_mutex);
    m_failed = true;
    m_stop = true;
    m_items.clear();
    m_condition.wakeAll();
}

bool SendQueue::hasFailed() const
{
    QMutexLocker locker(&m_mutex);
    return m_failed;
}

} // namespace crewlink
