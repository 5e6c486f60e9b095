#include "extension/rfb/SendQueue.h"

#include "base/objects/streams/FMemoryStream.h"
#include "platform/loop/SystemClock.h"

#include <chrono>
#include <cstring>

namespace Quillmark::RFB {

namespace {

// The most memory a waiting message holds per byte of it, which the backlog counts.
constexpr int64 kMostRoomPerByte = 2;

// A message of a copy of length bytes; without bytes when there is no memory.
SendQueue::Message copied(const uint8* bytes, int64 length)
{
    SendQueue::Message message { std::unique_ptr<uint8, SendQueue::Message::FreeBlock>(
                                     static_cast<uint8*>(std::malloc(size_t(length)))),
        length };
    if (message.bytes)
        std::memcpy(message.bytes.get(), bytes, size_t(length));
    return message;
}

// Empties a stream whose bytes went, keeping a block of at most kKeptCapacity for its next.
void emptied(FMemoryStream& stream)
{
    if (stream.getCapacity() > SendQueue::kKeptCapacity)
        std::free(stream.detach());
    else
        stream.clear();
}

} // namespace

SendQueue::SendQueue(int64 maxBacklogBytes, int64 stuckAfterMs, WriteAtOnce writeAtOnce)
    : m_maxBacklogBytes(maxBacklogBytes)
    , m_stuckAfterMs(stuckAfterMs)
    , m_writeAtOnce(std::move(writeAtOnce))
{
}

bool SendQueue::take(FMemoryStream& stream)
{
    const int64 length = stream.getSize();
    if (length <= 0)
        return true;
    std::unique_lock<std::mutex> lock(m_mutex);
    const int64 written = writeThrough(stream.getData(), length);
    if (written == length) {
        emptied(stream);
        return true;
    }
    if (written < 0 || !admits(length - written)) {
        std::free(stream.detach());
        return false;
    }
    // The rest of a small message in a block that was reserved for a part would hold many
    // times the bytes the backlog counts: it is copied, and the stream keeps its block.
    const int64 rest = length - written;
    if (stream.getCapacity() > kMostRoomPerByte * rest) {
        Message message = copied(stream.getData() + written, rest);
        emptied(stream);
        if (!message.bytes)
            return false;
        queue(std::move(message), lock);
        return true;
    }
    queue(Message { std::unique_ptr<uint8, Message::FreeBlock>(static_cast<uint8*>(stream.detach())), length, written },
        lock);
    return true;
}

bool SendQueue::copy(const uint8* bytes, int64 length)
{
    if (length <= 0)
        return true;
    std::unique_lock<std::mutex> lock(m_mutex);
    const int64 written = writeThrough(bytes, length);
    if (written == length)
        return true;
    if (written < 0 || !admits(length - written))
        return false;
    Message message = copied(bytes + written, length - written);
    if (!message.bytes)
        return false;
    queue(std::move(message), lock);
    return true;
}

int64 SendQueue::writeThrough(const uint8* bytes, int64 length)
{
    if (m_closed)
        return -1;
    if (!m_writeAtOnce || m_sending || !m_messages.empty())
        return 0;
    const int64 written = m_writeAtOnce(bytes, length);
    if (written >= 0)
        return written;
    m_closed = true;
    m_ready.notify_all();
    return -1;
}

bool SendQueue::admits(int64 length) const
{
    // The bounds are seconds long and their marks are set per write: the coarse clock.
    const bool stuck = m_sending && platform::coarseMonotonicMilliseconds() - m_progressAt.load() > m_stuckAfterMs;
    return !stuck && m_queuedBytes + length <= m_maxBacklogBytes;
}

void SendQueue::queue(Message message, std::unique_lock<std::mutex>& lock)
{
    m_queuedBytes += message.length - message.sent;
    m_messages.push_back(std::move(message));
    lock.unlock();
    m_ready.notify_one();
}

bool SendQueue::next(std::vector<Message>& batch, int64 watchPeriodMs, const std::function<bool()>& overdue)
{
    batch.clear();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_sending = false;
    m_queuedBytes -= m_batchBytes;
    m_batchBytes = 0;
    const auto ready = [this] { return m_closed || !m_messages.empty(); };
    // Messages that wait already are taken without reading the clock for a wait.
    while (!ready() && !m_ready.wait_for(lock, std::chrono::milliseconds(watchPeriodMs), ready)) {
        if (overdue())
            return false;
    }
    if (m_closed)
        return false;
    for (Message& message : m_messages) {
        m_batchBytes += message.length - message.sent;
        batch.push_back(std::move(message));
    }
    m_messages.clear();
    m_sending = true;
    m_progressAt = platform::coarseMonotonicMilliseconds();
    return true;
}

void SendQueue::progressed()
{
    m_progressAt = platform::coarseMonotonicMilliseconds();
}

void SendQueue::close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
        m_messages.clear();
        m_queuedBytes = 0;
        m_batchBytes = 0;
    }
    m_ready.notify_all();
}

} // namespace Quillmark::RFB
