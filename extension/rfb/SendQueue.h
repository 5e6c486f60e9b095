#pragma once

#include "base/core/object/Types.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Quillmark {
class FMemoryStream;
}

namespace Quillmark::RFB {

// The bytes that one connection sends, in order. A queue may write through to its socket:
// while nothing waits and the send thread sends nothing, a message goes out at once on the
// thread that gives it, as far as the socket takes it without waiting, and only the rest
// waits for the send thread, each message a block of memory the queue owns. Both writers
// write only under the queue's lock or while the other has nothing to write, so the bytes
// keep their order. A message is refused, and the client is to be dropped, once the queue is
// closed, when it would put more than the backlog bound waiting or being sent, while the
// send thread has got nothing out for longer than the stuck bound (the client reads nothing),
// and when the write through fails (the queue is closed then). Thread-safe: the connection's
// threads give, its send thread takes.
class SendQueue {
public:
    // A message: its bytes, a block of the C heap (freed with std::free), their count and
    // how many of them have been sent.
    struct Message {
        struct FreeBlock {
            void operator()(uint8* block) const { std::free(block); }
        };
        std::unique_ptr<uint8, FreeBlock> bytes;
        int64 length = 0;
        int64 sent = 0;
    };
    // Writes what the socket takes of the bytes at once, without waiting: the count, 0 when
    // it takes nothing now, -1 when the socket failed.
    using WriteAtOnce = std::function<int64(const uint8* bytes, int64 length)>;
    // A stream's block of more than this is not kept for its next bytes once written.
    static constexpr int64 kKeptCapacity = 65536;

    // Without writeAtOnce every message waits for the send thread.
    SendQueue(int64 maxBacklogBytes, int64 stuckAfterMs, WriteAtOnce writeAtOnce = {});

    // Sends what stream (which owns its memory) holds: written through when it can, and what
    // waits keeps the stream's memory, so the bytes are written into memory once, by whoever
    // wrote them into the stream (a block of far more room than bytes waiting is copied from
    // instead). The stream is left empty, keeping its block when it was all written and the
    // block is at most kKeptCapacity; false when refused (the stream is emptied all the same).
    bool take(FMemoryStream& stream);
    // Sends length bytes, written through when it can, queuing a copy of what waits; false
    // when refused.
    bool copy(const uint8* bytes, int64 length);
    // The send thread's: drops batch, the messages it took before and has sent, waits for
    // the next ones and takes every one that waits, in order, marked as being sent until the
    // next call; every watchPeriodMs while nothing comes, asks overdue whether to give up.
    // False when the queue was closed or overdue said so.
    bool next(std::vector<Message>& batch, int64 watchPeriodMs, const std::function<bool()>& overdue);
    // The send thread's: some bytes of its batch went out, which restarts the stuck bound.
    void progressed();
    // Drops what waits; from now on every message is refused and next returns false.
    void close();

private:
    // What of length bytes is written through (under the lock): the count, or -1 after the
    // write failed and closed the queue.
    int64 writeThrough(const uint8* bytes, int64 length);
    // Whether a message of length bytes may wait (under the lock).
    bool admits(int64 length) const;
    void queue(Message message, std::unique_lock<std::mutex>& lock);

    const int64 m_maxBacklogBytes;
    const int64 m_stuckAfterMs;
    const WriteAtOnce m_writeAtOnce;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<Message> m_messages;
    // The bytes waiting and those of the batch being sent, until it is dropped.
    int64 m_queuedBytes = 0;
    int64 m_batchBytes = 0;
    bool m_sending = false;
    // When the batch being sent was taken or last got bytes out, which the send thread marks
    // without the lock.
    std::atomic<int64> m_progressAt { 0 };
    bool m_closed = false;
};

} // namespace Quillmark::RFB
