#include "extension/net/ConnectionInfo.h"

#include "extension/net/TCPThread2.h"
#include "platform/Socket.h"

#include <atomic>

using namespace Quillmark;

ConnectionInfo::ConnectionInfo(std::shared_ptr<platform::Socket> socket, std::unique_ptr<TxQueue> queue,
    std::unique_ptr<TCPThread2> receiveThread)
    : socket(std::move(socket))
    , queue(std::move(queue))
    , receiveThread(std::move(receiveThread))
{
}

ConnectionInfo::~ConnectionInfo()
{
    stopThreads();
    history.clear();
}

void ConnectionInfo::stopThreads()
{
    receiveThread.reset();
}

int32 ConnectionInfo::nextQueueNumber()
{
    static std::atomic<int32> counter { 0 };
    return counter.fetch_add(1);
}
