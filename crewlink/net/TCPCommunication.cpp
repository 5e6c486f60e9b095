/*
 * Carries one connection through connecting, running and closing. The connect thread's finished
 * signal runs slotFnished(), which takes over the socket, starts the send and receive threads and
 * posts the outcome to the session. Outgoing bytes pass through enqueue(), which reaches the
 * SendQueue through the atomic m_openQueue. The destructor works in a fixed order: sending ends
 * first, then receiving, and the socket is closed last.
 */
#include "crewlink/net/TCPCommunication.h"

#include "crewlink/net/NetPeriods.h"
#include "crewlink/net/SendQueue.h"
#include "crewlink/net/SessionConnectEvent.h"
#include "crewlink/net/SocketOps.h"
#include "crewlink/net/TCPConnectThread.h"
#include "crewlink/net/TCPThreadRx.h"
#include "crewlink/net/TCPThreadTx.h"
#include "crewlink/net/HandedOffEvent.h"

#include <QCoreApplication>
#include <QDebug>

namespace crewlink {

namespace {

// A thread object must not be destroyed while its thread runs: after the timed wait
// the socket is already shut down, so the thread is bound to end; wait for it.
void waitForEnd(QThread& thread, int milliseconds)
{
    if (thread.wait(milliseconds))
        return;
    qWarning("crewlink: a session thread did not end in time; waiting for it");
    thread.wait();
}

} // namespace

TCPCommunication::TCPCommunication(QObject* session, FrameHandler* frames, int connectKind)
    : m_session(session)
    , m_frames(frames)
    , m_connectKind(connectKind)
{
}

TCPCommunication::~TCPCommunication()
{
    if (m_connectThread) {
        // Without this, a connect that finishes during destruction could still call slotFnished().
        disconnect(m_connectThread.get(), &QThread::finished, this, &TCPCommunication::slotFnished);
        m_connectThread.reset();
    }
    m_openQueue.store(nullptr);
    // A stopped queue still drains, so buffers already queued have the wait below to go out.
    if (m_queue)
        m_queue->stop();
    if (m_sendThread) {
        if (!m_sendThread->wait(NetPeriods::ms(NetPeriod::ThreadEndWait)))
            SocketOps::shutdownBoth(m_socket); // a stalled peer: end the blocked send
        waitForEnd(*m_sendThread, 0);
        m_sendThread.reset();
    }
    // Comes after the send thread has ended, so the peer sees the end of the stream behind the
    // last bytes sent.
    if (m_socket >= 0)
        SocketOps::shutdownSend(m_socket);
    stopReceiveThread();
    m_queue.reset();
    // Closed only after both threads have ended, because the system may give the number to another
    // descriptor at once.
    if (m_socket >= 0)
        SocketOps::close(m_socket);
}

void TCPCommunication::stopReceiveThread()
{
    if (!m_receiveThread)
        return;
    m_receiveThread->requestStop();
    m_receiveThread->clearReceiver();
    // Wakes a receive that is blocked in the thread; without it the wait could last as long as the
    // peer stays silent.
    SocketOps::shutdownBoth(m_socket);
    waitForEnd(*m_receiveThread, NetPeriods::ms(NetPeriod::ThreadEndWait));
    m_receiveThread.reset();
}

bool TCPCommunication::connectToUnit(const QByteArray& host, int port)
{
    Q_ASSERT(!m_connectThread);
    m_host = QString::fromLocal8Bit(host);
    m_port = port;
    m_connectThread = std::make_unique<TCPConnectThread>(host, port);
    connect(m_connectThread.get(), &QThread::finished, this, &TCPCommunication::slotFnished);
    m_connectThread->start(QThread::InheritPriority);
    return true;
}

bool TCPCommunication::sendBytes(const std::vector<unsigned char>& bytes)
{
    if (bytes.empty())
        return false;
    return enqueue(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}

bool TCPCommunication::enqueue(const char* bytes, int length)
{
    // Null before the connection is up, after a failed attempt and once destruction begins.
    SendQueue* queue = m_openQueue.load();
    if (!queue)
        return false;
    return queue->push(bytes, length);
}

void TCPCommunication::cancelConnect(int milliseconds)
{
    if (!m_connectThread)
        return;
    // The finished signal stays connected, so the outcome event still follows a cancel.
    m_connectThread->cancel();
    m_connectThread->wait(milliseconds);
}

void TCPCommunication::slotFnished()
{
    int socket = m_connectThread->takeResult();
    if (socket >= 0) {
        m_socket = socket;
        SocketOps::setBlocking(m_socket, true);
        m_queue = std::make_unique<SendQueue>();
        m_sendThread = std::make_unique<TCPThreadTx>(m_queue.get(), m_socket);
        m_sendThread->start(QThread::InheritPriority);
        m_receiveThread = std::make_unique<TCPThreadRx>(m_frames, m_socket);
        m_receiveThread->start(QThread::InheritPriority);
        m_openQueue.store(m_queue.get());
    }
    // Posted last, so that a session told of success can queue bytes at once.
    postHandedOffEvent(m_session, new SessionConnectEvent(socket >= 0, m_connectKind));
}

} // namespace crewlink
