#include "extension/net/TCPThread_client.h"

#include "extension/net/TxQueue.h"
#include "platform/network/Socket.h"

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
        // What was queued goes out in one write, its bytes in the order queued. What cannot
        // be sent is dropped; the connection's watch ends a dead link.
        m_queue.takeAllJoined(m_gathered);
        if (!m_gathered.empty())
            m_socket->sendAll(m_gathered.data(), static_cast<int>(m_gathered.size()));
        m_queue.writeDone();
    }
}

void TCPThread_client::stop()
{
    m_queue.close();
}
