#include "extension/rfb/SendQueue.h"

#include "base/objects/streams/FMemoryStream.h"
#include "platform/loop/SystemClock.h"

#include <chrono>
#include <cstring>

namespace Quillmark::RFB {

namespace {

// The most memory a queued message holds per byte of it, which the backlog counts.
constexpr int64 kMostRoomPerByte = 2;

} // namespace

SendQueue::SendQueue(int64 maxBacklogBytes, int64 stuckAfterMs)
    : m_maxBacklogBytes(maxBacklogBytes)
    , m_stuckAfterMs(stuckAfterMs)
{
}

bool SendQueue::take(FMemoryStream& stream)
{
    const int64 length = stream.getSize();
    // A small message in a block that was reserved for a part would hold many times the bytes
    // the backlog counts: its block is cut to its bytes first (in place, without a copy).
    if (length > 0 && stream.getCapacity() > kMostRoomPerByte * length)
        (void)stream.compact();
    Message message { std::unique_ptr<uint8, Message::FreeBlock>(static_cast<uint8*>(stream.detach())), length };
    return length <= 0 || queue(std::move(message));
}

bool SendQueue::copy(const uint8* bytes, int64 length)
{
    if (length <= 0)
        return true;
    Message message { std::unique_ptr<uint8, Message::FreeBlock>(static_cast<uint8*>(std::malloc(size_t(length)))),
        length };
    if (!message.bytes)
        return false;
    std::memcpy(message.bytes.get(), bytes, size_t(length));
    return queue(std::move(message));
}

bool SendQueue::queue(Message message)
{
    {
        // The bounds are seconds long and their marks are set per message: the coarse clock.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_closed)
            return false;
        const bool stuck = m_sendingSince != 0 && platform::coarseMonotonicMilliseconds() - m_sendingSince > m_stuckAfterMs;
        if (stuck || m_queuedBytes + message.length > m_maxBacklogBytes)
            return false;
        m_queuedBytes += message.length;
        m_messages.push_back(std::move(message));
    }
    m_ready.notify_one();
    return true;
}

bool SendQueue::next(Message& message, int64 watchPeriodMs, const std::function<bool()>& overdue)
{
    message = {};
    std::unique_lock<std::mutex> lock(m_mutex);
    m_sendingSince = 0;
    const auto ready = [this] { return m_closed || !m_messages.empty(); };
    // A message that waits already is taken without reading the clock for a wait.
    while (!ready() && !m_ready.wait_for(lock, std::chrono::milliseconds(watchPeriodMs), ready)) {
        if (overdue())
            return false;
    }
    if (m_closed)
        return false;
    message = std::move(m_messages.front());
    m_messages.pop_front();
    m_queuedBytes -= message.length;
    m_sendingSince = platform::coarseMonotonicMilliseconds();
    return true;
}

void SendQueue::close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
        m_messages.clear();
        m_queuedBytes = 0;
    }
    m_ready.notify_all();
}

} // namespace Quillmark::RFB
