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
    if (length < 0 || Quillmark::int64(m_queued.size()) + length > kMaxQueuedBytes)
        return false;
    bool wasEmpty = !hasQueued();
    // Written through at once, this buffer reaches the peer without waking the send thread.
    // A failed write queues it all: the send thread meets the failure and drops it, as it
    // drops what it cannot send. The buffers whose wake is held all wait for each other,
    // which the send thread writes in one go after wake(): a batch costs the connection one
    // write.
    if (wake && wasEmpty && !m_writing && m_writeThrough && !isClosing() && length > 0) {
        int sent = m_writeThrough->sendWithoutWaiting(bytes, length);
        if (sent == length)
            return true;
        if (sent > 0) {
            bytes += sent;
            length -= sent;
        }
    }
    m_queued.insert(m_queued.end(), bytes, bytes + length);
    m_ends.push_back(m_queued.size());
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
    if (!std::exchange(m_wakeOwed, false) || !hasQueued())
        return;
    m_event.signal();
}

std::vector<TxQueue::Buffer> TxQueue::takeAll()
{
    FLockGuard guard(&m_lock);
    std::vector<Buffer> taken;
    taken.reserve(m_ends.size());
    size_t begin = 0;
    for (size_t end : m_ends) {
        taken.emplace_back(m_queued.begin() + std::ptrdiff_t(begin), m_queued.begin() + std::ptrdiff_t(end));
        begin = end;
    }
    m_queued.clear();
    keepOnlyCapacity(m_queued);
    settleTaken();
    return taken;
}

void TxQueue::takeAllJoined(Buffer& bytes)
{
    FLockGuard guard(&m_lock);
    bytes.clear();
    keepOnlyCapacity(bytes);
    bytes.swap(m_queued);
    settleTaken();
}

void TxQueue::keepOnlyCapacity(Buffer& bytes)
{
    // Storage that a stalled peer let grow goes back to the heap.
    if (bytes.capacity() > kKeptCapacity)
        Buffer().swap(bytes);
}

void TxQueue::settleTaken()
{
    m_writing = hasQueued();
    m_ends.clear();
    m_wakeOwed = false;
    m_event.reset();
}

void TxQueue::writeDone()
{
    FLockGuard guard(&m_lock);
    m_writing = false;
}

bool TxQueue::isEmpty()
{
    FLockGuard guard(&m_lock);
    return !hasQueued();
}

void TxQueue::close()
{
    m_closing.store(true);
    m_event.signal();
}
