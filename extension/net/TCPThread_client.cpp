#include "extension/net/TCPThread_client.h"

#include "extension/net/TxQueue.h"
#include "platform/Socket.h"

using namespace Quillmark;

TCPThread_client::TCPThread_client(TxQueue& queue, std::shared_ptr<platform::Socket> socket)
    : FThread("TCPThread_client")
    , m_queue(queue)
    , m_socket(std::move(socket))
{
}

TCPThread_client::~TCPThread_client()
{
    stop();
    if (!waitDone(kStopWaitMs))
        m_socket->close();
    waitDone(-1);
}

uint32 TCPThread_client::run()
{
    for (;;) {
        if (m_queue.isEmpty() && !m_queue.isClosing())
            m_queue.event().wait();
        if (m_queue.isEmpty() && m_queue.isClosing())
            return 0;
        // A buffer that cannot be sent is dropped; the connection's watch ends a dead link.
        for (const TxQueue::Buffer& buffer : m_queue.takeAll())
            m_socket->sendAll(buffer.data(), static_cast<int>(buffer.size()));
    }
}

void TCPThread_client::stop()
{
    m_queue.close();
}
