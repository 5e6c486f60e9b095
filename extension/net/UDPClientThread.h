#pragma once

#include "base/core/thread/FThread.h"
#include "extension/net/TxQueue.h"
#include "platform/network/Socket.h"

#include <memory>

// The sender of the presence datagrams of one network interface: sends what is queued to
// its destination, ff02::1 on the interface, on a thread of its own.
class UDPClientThread : public Quillmark::FThread {
public:
    static constexpr Quillmark::int32 kStopWaitMs = 1000;

    UDPClientThread(std::shared_ptr<platform::Socket> socket, const platform::Endpoint6& destination);
    // Closes the queue and waits for the thread; a send that blocks longer is cut short by
    // closing the socket.
    ~UDPClientThread() override;

    // Queues a copy of the datagram and wakes the thread; false when it cannot be queued.
    bool send(const Quillmark::uint8* bytes, Quillmark::int32 length);
    Quillmark::uint32 run() override;
    void stop() override;

private:
    std::shared_ptr<platform::Socket> m_socket;
    platform::Endpoint6 m_destination;
    TxQueue m_queue { "UDPClientThread" };
};
