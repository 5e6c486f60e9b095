/*
 * Collects copied byte buffers under a lock until one call takes them all in order. The event is
 * signalled when data arrives or the queue closes.
 */
#include "extension/transport/TxQueue.h"

#include "base/core/thread/FLockGuard.h"

using namespace Quillmark;

TxQueue::TxQueue(const std::string& name)
    : m_name(name)
    , m_event((name + "-Flag").c_str())
    , m_lock((name + "-Lock").c_str())
{
    m_event.reset();
}

bool TxQueue::add(const uint8* bytes, int32 length)
{
    FLockGuard guard(&m_lock);
    // The limit itself is allowed; a buffer going past it is refused whole.
    if (length < 0 || m_queuedBytes + length > kMaxQueuedBytes)
        return false;
    if (!m_elements.add(Buffer(bytes, bytes + length)))
        return false;
    m_queuedBytes += length;
    m_event.signal();
    return true;
}

std::vector<TxQueue::Buffer> TxQueue::takeAll()
{
    FLockGuard guard(&m_lock);
    std::vector<Buffer> taken;
    taken.reserve(static_cast<size_t>(m_elements.count()));
    for (Buffer& element : m_elements)
        taken.push_back(std::move(element));
    m_elements.removeAll();
    m_queuedBytes = 0;
    // Reset under the lock add signals under, so a later add's signal is not wiped.
    m_event.reset();
    return taken;
}

bool TxQueue::isEmpty()
{
    FLockGuard guard(&m_lock);
    return m_elements.count() == 0;
}

void TxQueue::close()
{
    m_closing.store(true);
    m_event.signal();
}
