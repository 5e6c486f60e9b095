#include "extension/net/TxQueue.h"

#include "base/core/thread/FLockGuard.h"
#include "platform/network/Socket.h"

#include <utility>

using namespace Quillmark;

TxQueue::TxQueue(const std::string& name)
    : m_name(name)
    , m_event((name + "-Flag").c_str())
    , m_lock((name + "-Lock").c_str())
{
    m_event.reset();
}

void TxQueue::writeThrough(std::shared_ptr<platform::Socket> socket)
{
    FLockGuard guard(&m_lock);
    m_writeThrough = std::move(socket);
}

bool TxQueue::add(const uint8* bytes, int32 length, bool wake)
{
    FLockGuard guard(&m_lock);
    if (length < 0 || m_queuedBytes + length > kMaxQueuedBytes)
        return false;
    bool wasEmpty = m_elements.empty();
    // Written through at once, this buffer reaches the peer without waking the send thread.
    // A failed write queues it all: the send thread meets the failure and drops it, as it
    // drops what it cannot send. The buffers whose wake is held all wait for each other,
    // which wake() writes in one go: a batch costs the connection one write.
    if (wake && wasEmpty && !m_writing && m_writeThrough && !isClosing() && length > 0) {
        int sent = m_writeThrough->sendWithoutWaiting(bytes, length);
        if (sent == length)
            return true;
        if (sent > 0) {
            bytes += sent;
            length -= sent;
        }
    }
    m_elements.emplace_back(bytes, bytes + length);
    m_queuedBytes += length;
    // A queue that held buffers already has its event set, its sender at work or its wake
    // owed: the sender moves everything out under the lock, this buffer too.
    if (wasEmpty || m_wakeOwed) {
        m_wakeOwed = !wake;
        if (wake)
            m_event.signal();
    }
    return true;
}

void TxQueue::wake()
{
    FLockGuard guard(&m_lock);
    if (!std::exchange(m_wakeOwed, false) || m_elements.empty())
        return;
    if (!m_writing && m_writeThrough && !isClosing() && writeQueuedThrough())
        return;
    m_event.signal();
}

bool TxQueue::writeQueuedThrough()
{
    const Buffer* bytes = &m_elements.front();
    if (m_elements.size() > 1) {
        m_gathered.clear();
        for (const Buffer& buffer : m_elements)
            m_gathered.insert(m_gathered.end(), buffer.begin(), buffer.end());
        bytes = &m_gathered;
    }
    const int32 length = static_cast<int32>(bytes->size());
    const int sent = length > 0 ? m_writeThrough->sendWithoutWaiting(bytes->data(), length) : 0;
    if (sent == length) {
        m_elements.clear();
        m_queuedBytes = 0;
        return true;
    }
    // The rest waits for the send thread as one buffer, in its place before later adds.
    if (sent > 0) {
        Buffer rest(bytes->begin() + sent, bytes->end());
        m_elements.clear();
        m_elements.push_back(std::move(rest));
        m_queuedBytes = length - sent;
    }
    return false;
}

std::vector<TxQueue::Buffer> TxQueue::takeAll()
{
    FLockGuard guard(&m_lock);
    std::vector<Buffer> taken;
    taken.swap(m_elements);
    m_queuedBytes = 0;
    m_writing = !taken.empty();
    m_wakeOwed = false;
    m_event.reset();
    return taken;
}

void TxQueue::writeDone()
{
    FLockGuard guard(&m_lock);
    m_writing = false;
}

bool TxQueue::isEmpty()
{
    FLockGuard guard(&m_lock);
    return m_elements.empty();
}

void TxQueue::close()
{
    m_closing.store(true);
    m_event.signal();
}
