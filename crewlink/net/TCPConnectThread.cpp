/*
 * Opens one non-blocking socket and retries the connect in timed rounds, leaving the connected
 * descriptor in an atomic slot that either the caller takes or the destructor closes.
 */
#include "crewlink/net/TCPConnectThread.h"

#include "crewlink/net/NetPeriods.h"
#include "crewlink/net/SocketOps.h"

namespace crewlink {

TCPConnectThread::TCPConnectThread(QByteArray host, int port)
    : m_host(std::move(host))
    , m_port(port)
{
}

TCPConnectThread::~TCPConnectThread()
{
    cancel();
    // run() uses the members and may still store a socket, so the thread has to end before the
    // slot is emptied below.
    wait();
    if (int socket = m_result.exchange(-1); socket >= 0)
        SocketOps::close(socket);
}

void TCPConnectThread::cancel()
{
    m_cancel.store(true);
}

int TCPConnectThread::takeResult()
{
    // Swapping in -1 hands the socket over once: a second call gets -1, and the destructor no
    // longer closes it.
    return m_result.exchange(-1);
}

void TCPConnectThread::run()
{
    SocketOps::Target target = SocketOps::openNonBlocking(m_host, m_port);
    if (target.socket < 0)
        return;
    while (!m_cancel.load()) {
        SocketOps::Connect step = SocketOps::startConnect(target);
        if (step == SocketOps::Connect::Done) {
            m_result.store(target.socket);
            return;
        }
        if (step == SocketOps::Connect::Failed)
            break;
        SocketOps::Wait wait = SocketOps::waitWritable(target.socket, NetPeriods::ms(NetPeriod::ConnectRound));
        if (wait == SocketOps::Wait::Timeout)
            continue;
        // Writable also means "refused": only the socket's pending error tells.
        if (wait == SocketOps::Wait::Ready && SocketOps::pendingError(target.socket) == 0) {
            m_result.store(target.socket);
            return;
        }
        break;
    }
    SocketOps::close(target.socket);
}

} // namespace crewlink
