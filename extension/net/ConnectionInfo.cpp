/*
 * Builds a connection's send queue and receive thread around its socket and takes them down in
 * stages. close() and stopTicks() work through the receive thread object, so neither may follow
 * stopThreads(), which deletes it.
 */
#include "extension/net/ConnectionInfo.h"

#include "extension/net/TCPThread2.h"
#include "extension/net/TCPThread_Timer.h"
#include "platform/network/Socket.h"

#include <atomic>

using namespace Quillmark;

namespace {

// The number in the name of a new connection's send queue.
int32 nextConnectionQueueNumber()
{
    // Atomic, so connections opened on different threads get different numbers; the first is 0.
    static std::atomic<int32> counter { 0 };
    return counter.fetch_add(1);
}

} // namespace

ConnectionInfo::ConnectionInfo(std::unique_ptr<platform::Socket> socket, CommunicationThread* handler,
    const std::string& queuePrefix)
    : socket(std::move(socket))
    , queue(std::make_unique<TxQueue>(queuePrefix + std::to_string(nextConnectionQueueNumber())))
    , receiveThread(std::make_unique<TCPThread2>(this->socket, handler, *queue))
{
}

ConnectionInfo::~ConnectionInfo()
{
    stopThreads();
    history.clear();
}

void ConnectionInfo::startReceiving()
{
    receiveThread->start();
}

void ConnectionInfo::close()
{
    // The send thread ends first and the socket closes last, since what is queued still has to go
    // out through it.
    receiveThread->stopSendThread();
    receiveThread->tickThread()->stopAndWait();
    receiveThread->stop();
    socket->close();
}

void ConnectionInfo::stopTicks()
{
    receiveThread->tickThread()->stopAndWait();
}

void ConnectionInfo::stopThreads()
{
    receiveThread.reset();
}
