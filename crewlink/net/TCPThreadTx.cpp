#include "crewlink/net/TCPThreadTx.h"

#include "crewlink/net/SendQueue.h"
#include "crewlink/net/SocketOps.h"

#include <QDebug>

namespace crewlink {

TCPThreadTx::TCPThreadTx(SendQueue* queue, int socket)
    : m_queue(queue)
    , m_socket(socket)
{
}

void TCPThreadTx::run()
{
    // Sending happens outside the queue's lock, so a slow peer never blocks the threads
    // that queue requests; there is only this one sender, so the order holds.
    while (auto item = m_queue->take()) {
        if (!SocketOps::sendAll(m_socket, item->data(), static_cast<int>(item->size()))) {
            qWarning("crewlink: sending to a session peer failed; the connection is given up");
            m_queue->markFailed();
            return;
        }
    }
}

} // namespace crewlink
