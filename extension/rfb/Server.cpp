#include "extension/rfb/Server.h"

#include "extension/rfb/ISourceView.h"
#include "extension/rfb/LoopThread.h"
#include "extension/rfb/ServerConnection.h"

#include "base/core/thread/FLockGuard.h"
#include "base/network/NServer.h"
#include "base/objects/sockets/NSocket.h"
#include "base/objects/sockets/NStream.h"
#include "platform/loop/SystemClock.h"
#include "ui/application/native/IPlatformInfo.h"
#include "ui/application/native/PlatformInfo.h"

#include <algorithm>

namespace Quillmark::RFB {

namespace {

constexpr int32 kStopPollMs = 5;

} // namespace

Server::Server(int32 port, ISourceView* source)
    : m_listener(adoptRef(new NServer(uint16(port), platform::kProtocolTcp, NSocket::kLoopbackAddress)))
    , m_source(source)
{
}

Server::~Server()
{
    stop();
}

bool Server::start()
{
    if (m_acceptThread || !m_listener->listen(kBacklog))
        return false;
    m_stopping = false;
    m_acceptThread = std::make_unique<LoopThread>("RFB Server Thread", [this] { acceptLoop(); });
    m_acceptThread->start();
    return true;
}

bool Server::stop()
{
    removeAll();
    if (!m_acceptThread)
        return false;
    m_stopping = true;
    m_listener->close();
    m_acceptThread->waitDone(kStopWaitMs);
    m_acceptThread.reset();
    // The receive threads end as their sockets close; none may outlive the server.
    for (int32 waited = 0; m_receivers.load() > 0 && waited < kStopWaitMs; waited += kStopPollMs)
        platform::sleepMilliseconds(kStopPollMs);
    return true;
}

void Server::acceptLoop()
{
    while (!m_stopping) {
        OPtr<NStream> stream = adoptRef(m_listener->accept());
        if (!stream) {
            // Out of descriptors or buffers: the connections held go on, and the listener
            // asks again later instead of spinning.
            backOff();
            continue;
        }
        if (getConnectionCount() >= m_maxConnections.load()) {
            stream->close();
            continue;
        }
        if (NSocket* socket = stream->getSocket()) {
            socket->setNoDelay(true);
            socket->setReceiveBufferSize(kReceiveBufferBytes);
        }
        addConnection(stream.get());
    }
}

void Server::backOff()
{
    for (int32 waited = 0; !m_stopping && waited < kAcceptBackOffMs; waited += kStopPollMs)
        platform::sleepMilliseconds(kStopPollMs);
}

void Server::setMaxConnections(int32 count)
{
    m_maxConnections = std::max(count, 1);
}

void Server::addConnection(NStream* stream)
{
    FLockGuard guard(&m_connectionsLock);
    IPtr<ServerConnection> connection = adoptRef(new ServerConnection(this, stream));
    m_connections.push_back(connection);
    connection->startReceiving();
    ++m_receivers;
    auto* receiver = new LoopThread(
        "RFB Receive Thread",
        [this, connection]() mutable {
            connection->receiveLoop();
            connection = nullptr;
            --m_receivers;
        },
        LoopThread::Ending::kDetached);
    receiver->start();
}

int32 Server::getConnectionCount()
{
    FLockGuard guard(&m_connectionsLock);
    return int32(m_connections.size());
}

uint16 Server::getPort()
{
    return m_acceptThread ? m_listener->getPort() : 0;
}

bool Server::getDesktopName(String& name)
{
    IPlatformInfo* info = PlatformInfo::instance();
    return info && info->getComputerName(name);
}

bool Server::setClientActive(bool active)
{
    if (!m_source)
        return true;
    if (active) {
        if (m_activeClients.fetch_add(1) == 0) {
            m_source->setHandler(this);
            m_source->setActive(true);
        }
        return true;
    }
    if (m_activeClients.fetch_sub(1) == 1) {
        m_source->setHandler(nullptr);
        m_source->setActive(false);
        // The next activation's framebuffer is made anew.
        ISourceView::BitmapLock locked(*m_source);
        m_tracker.clear();
    }
    return true;
}

bool Server::flushDirtyRegion()
{
    URegion dirty;
    {
        FLockGuard guard(&m_dirtyLock);
        if (m_dirty.isEmpty())
            return false;
        dirty = m_dirty;
        m_dirty.clear();
    }
    FLockGuard guard(&m_connectionsLock);
    for (const IPtr<ServerConnection>& connection : m_connections)
        connection->addModifiedRegion(dirty);
    return true;
}

bool Server::removeConnection(ServerConnection* connection)
{
    if (!connection)
        return false;
    IPtr<ServerConnection> removed;
    {
        FLockGuard guard(&m_connectionsLock);
        connection->close();
        auto found = std::find_if(m_connections.begin(), m_connections.end(),
            [connection](const IPtr<ServerConnection>& listed) { return listed.get() == connection; });
        if (found == m_connections.end())
            return false;
        removed = *found;
        m_connections.erase(found);
    }
    if (removed->isCounted())
        setClientActive(false);
    return true;
}

bool Server::disconnectOthers(ServerConnection* connection)
{
    FLockGuard guard(&m_connectionsLock);
    const std::vector<IPtr<ServerConnection>> listed = m_connections;
    for (const IPtr<ServerConnection>& other : listed) {
        if (other.get() != connection)
            removeConnection(other.get());
    }
    return true;
}

bool Server::limitsInput(ServerConnection*)
{
    return true;
}

void Server::removeAll()
{
    std::vector<IPtr<ServerConnection>> listed;
    {
        FLockGuard guard(&m_connectionsLock);
        listed = m_connections;
    }
    for (const IPtr<ServerConnection>& connection : listed)
        removeConnection(connection.get());
}

void Server::invalidate(const Rect& rect)
{
    const URegion changed = m_tracker.compare(m_source ? m_source->getBitmap() : nullptr, rect);
    if (changed.isEmpty())
        return;
    FLockGuard guard(&m_dirtyLock);
    m_dirty.uniteWith(changed);
}

void Server::update()
{
    if (!flushDirtyRegion())
        return;
    FLockGuard guard(&m_connectionsLock);
    for (const IPtr<ServerConnection>& connection : m_connections)
        connection->sendUpdate();
}

} // namespace Quillmark::RFB
