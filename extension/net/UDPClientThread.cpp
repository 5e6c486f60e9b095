/*
 * Sends datagrams to one fixed destination: send copies each into the queue, and run takes out the
 * whole batch but sends every buffer separately, so that datagram boundaries survive. Closing the
 * queue ends run once it is empty.
 */
#include "extension/net/UDPClientThread.h"

using namespace Quillmark;

UDPClientThread::UDPClientThread(std::shared_ptr<platform::Socket> socket, const platform::Endpoint6& destination)
    : FThread("UDPClientThread")
    , m_socket(std::move(socket))
    , m_destination(destination)
{
}

UDPClientThread::~UDPClientThread()
{
    stop();
    if (!waitDone(kStopWaitMs))
        m_socket->close();
    waitDone(-1);
}

bool UDPClientThread::send(const uint8* bytes, int32 length)
{
    return bytes && length > 0 && m_queue.add(bytes, length);
}

uint32 UDPClientThread::run()
{
    for (;;) {
        // An add between this check and the wait has already signalled the event, so the wait does
        // not miss it.
        if (m_queue.isEmpty() && !m_queue.isClosing())
            m_queue.event().wait();
        if (m_queue.isEmpty() && m_queue.isClosing())
            return 0;
        // A datagram that cannot be sent is dropped; the next one follows.
        for (const TxQueue::Buffer& datagram : m_queue.takeAll())
            m_socket->sendTo6(datagram.data(), static_cast<int>(datagram.size()), m_destination);
        m_queue.writeDone();
    }
}

void UDPClientThread::stop()
{
    m_queue.close();
}
