#pragma once

#include "base/core/thread/FThread.h"
#include "extension/net/TxQueue.h"

#include <memory>

namespace platform {
class Socket;
}

// The send thread of one connection: moves everything queued out at once and sends it in
// one write without holding the queue, so that producers never wait for the network. Of a
// queue that writes through, it sends only what the socket did not take at once. It ends
// when the queue is closing and empty.
class TCPThread_client : public Quillmark::FThread {
public:
    static constexpr Quillmark::int32 kStopWaitMs = 10000;

    // queue must outlive the thread.
    TCPThread_client(TxQueue& queue, std::shared_ptr<platform::Socket> socket);
    // Closes the queue and waits for the thread; when it has not ended after kStopWaitMs
    // (a peer that reads nothing), the socket is closed, which ends a blocked send.
    ~TCPThread_client() override;

    Quillmark::uint32 run() override;
    // Closes the queue: what is queued is still sent.
    void stop() override;

private:
    TxQueue& m_queue;
    std::shared_ptr<platform::Socket> m_socket;
    // The bytes taken at once, joined; its storage goes back to the queue with the next take.
    TxQueue::Buffer m_gathered;
};
