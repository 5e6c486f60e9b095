#pragma once

#include "base/core/object/Types.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace Quillmark {
class FMemoryStream;
}

namespace Quillmark::RFB {

// The messages that one connection's send thread sends, in order, each a block of memory the
// queue owns. A message is refused, and the client is to be dropped, once the queue is closed,
// when it would put more than the backlog bound waiting, or while the message being sent has
// been stuck for longer than the stuck bound (the client reads nothing). Thread-safe: the
// connection's threads queue, its send thread takes.
class SendQueue {
public:
    // A message: its bytes, a block of the C heap (freed with std::free), and their count.
    struct Message {
        struct FreeBlock {
            void operator()(uint8* block) const { std::free(block); }
        };
        std::unique_ptr<uint8, FreeBlock> bytes;
        int64 length = 0;
    };

    SendQueue(int64 maxBacklogBytes, int64 stuckAfterMs);

    // Queues what stream (which owns its memory) holds, taking its memory: the bytes are
    // written once, by whoever wrote them into the stream, which is left empty (a block of
    // far more room than bytes is cut to them first); false when refused (the stream is
    // emptied all the same).
    bool take(FMemoryStream& stream);
    // Queues a copy of length bytes; false when refused.
    bool copy(const uint8* bytes, int64 length);
    // The send thread's: drops message, the one it took before and has sent, waits for the
    // next one and takes it, marked as being sent until the next call; every watchPeriodMs
    // while nothing comes, asks overdue whether to give up. False when the queue was closed or
    // overdue said so.
    bool next(Message& message, int64 watchPeriodMs, const std::function<bool()>& overdue);
    // Drops what waits; from now on every message is refused and next returns false.
    void close();

private:
    bool queue(Message message);

    const int64 m_maxBacklogBytes;
    const int64 m_stuckAfterMs;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<Message> m_messages;
    int64 m_queuedBytes = 0;
    // When the message being sent was taken; 0 while none is sent.
    int64 m_sendingSince = 0;
    bool m_closed = false;
};

} // namespace Quillmark::RFB
