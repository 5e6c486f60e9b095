#pragma once

#include "base/core/object/Types.h"
#include "base/core/thread/FEvent.h"
#include "base/core/thread/FLock.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Socket;
}

// The send queue of one connection: buffers that producers on any thread append and the
// connection's send thread moves out all at once. Its lock may be taken again by the
// thread that holds it.
//
// A queue may write through to its socket: a buffer added while nothing is queued or being
// written goes out at once on the adding thread, as far as the socket takes it without
// waiting, and only the rest waits for the send thread. The bytes keep the order of the
// adds either way, since both writers write only under the lock or while the other waits.
// Buffers whose wake is held (a batch) always go to the send thread: one wake costs the
// adding thread far less than the write, which on a local connection carries the peer's
// receipt too.
class TxQueue {
public:
    using Buffer = std::vector<Quillmark::uint8>;
    // More queued bytes than this are refused: the peer stopped reading.
    static constexpr Quillmark::int64 kMaxQueuedBytes = 32 * 1024 * 1024;
    // The queue keeps at most this much storage for its next buffers once the send thread
    // took them.
    static constexpr size_t kKeptCapacity = 256 * 1024;

    explicit TxQueue(const std::string& name);
    TxQueue(const TxQueue&) = delete;
    TxQueue& operator=(const TxQueue&) = delete;

    // From now on buffers are written through to the socket while the queue is idle.
    void writeThrough(std::shared_ptr<platform::Socket> socket);

    // Appends a copy of the bytes and signals the event when the queue was empty; false
    // when the queue would hold more than kMaxQueuedBytes. A queue that writes through
    // sends them at once instead when it is idle, and queues what the socket did not take.
    // Without wake the bytes are not written through and the signal is owed instead: the
    // send thread sleeps on until wake() or the next add that wakes it, so that a batch of
    // buffers queued in one pass goes out in one write.
    bool add(const Quillmark::uint8* bytes, Quillmark::int32 length, bool wake = true);
    // Gives the signal that adds without wake owe, while buffers are queued.
    void wake();
    // Every queued buffer in order; the queue is empty and its event reset afterwards.
    // What was taken counts as being written until writeDone.
    std::vector<Buffer> takeAll();
    // As takeAll, every queued byte in order swapped into bytes as one buffer; the queue
    // keeps the storage bytes had for its next buffers.
    void takeAllJoined(Buffer& bytes);
    void writeDone();
    bool isEmpty();

    // The send thread sends what is queued and then ends.
    void close();
    bool isClosing() const { return m_closing.load(); }

    Quillmark::FEvent& event() { return m_event; }
    Quillmark::FLock& lock() { return m_lock; }
    const std::string& name() const { return m_name; }

private:
    bool hasQueued() const { return !m_ends.empty(); }
    // Empties the buffer's storage when it is larger than kKeptCapacity; bytes is empty.
    static void keepOnlyCapacity(Buffer& bytes);
    // What taking every buffer leaves: the queue empty, the take being written, nothing
    // owed. Call under the lock.
    void settleTaken();

    std::atomic<bool> m_closing { false };
    std::string m_name;
    Quillmark::FEvent m_event;
    Quillmark::FLock m_lock;
    // The queued buffers back to back, and where each ends: both keep their storage from
    // one batch to the next, so that queueing allocates nothing once the queue has run a while.
    Buffer m_queued;
    std::vector<size_t> m_ends;
    // Set from takeAll that took buffers until writeDone.
    bool m_writing { false };
    // An add without wake left the event unsignalled; takeAll settles it.
    bool m_wakeOwed { false };
    std::shared_ptr<platform::Socket> m_writeThrough;
};
