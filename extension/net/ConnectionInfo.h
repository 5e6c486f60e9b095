#pragma once

#include "base/core/object/Types.h"
#include "extension/net/SentItemHistory.h"
#include "extension/net/TxQueue.h"

#include <atomic>
#include <memory>
#include <string>

namespace platform {
class Socket;
}

class CommunicationThread;
class TCPThread2;

// What one unit connection keeps: the unit's identity once it has joined, the socket with
// the threads and the send queue that serve it, the numbering of its items in both
// directions and the items it sent that the peer has not acknowledged yet.
class ConnectionInfo {
public:
    // Made when the connection opens on an accepted socket: the send queue, named from the
    // prefix and a number counted over the connections of units and of the workgroup
    // program, and the receive thread that hands handler the frames; the receive thread is
    // not started yet.
    ConnectionInfo(std::unique_ptr<platform::Socket> socket, CommunicationThread* handler,
        const std::string& queuePrefix);
    // Stops the connection's threads first, then frees the queue and the history.
    ~ConnectionInfo();
    ConnectionInfo(const ConnectionInfo&) = delete;
    ConnectionInfo& operator=(const ConnectionInfo&) = delete;

    // Starts receiving; once the record is where the handler finds it.
    void startReceiving();
    // Lets the send thread send what is queued and ends it, stops the tick thread, tells the
    // receive thread to stop and closes the socket; the receive thread ends with the record.
    void close();
    // Stops the tick thread and waits for it.
    void stopTicks();
    // Stops the tick, send and receive threads, waits for them and deletes them.
    void stopThreads();

    // Filled when the unit joins.
    Quillmark::uint64 unitKey { 0 };
    Quillmark::int32 unitKind { 0 };
    Quillmark::int32 deviceRole { 0 };
    Quillmark::uint16 portBit { 0 };
    // Given when the unit's device exists.
    std::atomic<Quillmark::int32> deviceId { 0 };

    std::shared_ptr<platform::Socket> socket;
    std::unique_ptr<TxQueue> queue;
    // The number of the last item sent; written under the history's lock.
    Quillmark::uint16 outgoingSequence { 0 };
    // The number of the last item received in order; written by the receive thread.
    std::atomic<Quillmark::uint16> lastReceivedSequence { 0 };
    // Ticks since anything was sent.
    std::atomic<Quillmark::int32> keepAliveTicks { 0 };
    // Ticks without a received frame, counted once the unit joined.
    std::atomic<Quillmark::int32> idleTicks { 0 };
    // Ticks since the last resend request while one is pending.
    std::atomic<Quillmark::int32> resendRetryTicks { 0 };
    SentItemHistory history;
    // Last, so that it ends before what it uses goes.
    std::unique_ptr<TCPThread2> receiveThread;
};
