/*
 * Runs a listening local socket on the event loop that is current when the server is made. The
 * constructor registers accept(), which admits connections up to the limit and hands each to
 * watch(); the loop then calls m_readable with the descriptor. m_connections ties a descriptor to
 * its loop source and its unread text, and drop() ends all of these together. The loop's handlers
 * hold a bare this, so the destructor has to unregister them.
 */
#include "platform/network/LocalSocketServer.h"

#include "platform/system/DebugOutput.h"
#include "platform/network/LocalMessages.h"

#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace platform {

ErrorOr<std::unique_ptr<LocalSocketServer>> LocalSocketServer::listen(
    const std::string& path, std::size_t maximumConnections, Readable readable)
{
    ErrorOr<LocalSocket> socket = listenLocalSocket(path);
    if (socket.isError())
        return socket.error();
    return std::unique_ptr<LocalSocketServer>(
        new LocalSocketServer(path, socket.value(), maximumConnections, std::move(readable)));
}

LocalSocketServer::LocalSocketServer(std::string path, LocalSocket socket, std::size_t maximumConnections, Readable readable)
    : m_path(std::move(path))
    , m_socket(socket)
    , m_maximumConnections(maximumConnections)
    , m_loop(EventLoop::current())
    , m_readable(std::move(readable))
{
    m_source = m_loop.addReader(m_socket.fd, [this] { accept(); });
}

LocalSocketServer::~LocalSocketServer()
{
    while (!m_connections.empty())
        drop(m_connections.begin()->first);
    m_loop.remove(m_source);
    ::close(m_socket.fd);
    removeLocalSocket(m_path, m_socket);
}

// The pointer leads into the map's entry. It holds while other connections come and go, since
// std::map does not move its nodes, and ends with drop(fd).
std::string* LocalSocketServer::pendingOf(int fd)
{
    auto found = m_connections.find(fd);
    return found == m_connections.end() ? nullptr : &found->second.pending;
}

void LocalSocketServer::pause(int fd)
{
    auto found = m_connections.find(fd);
    if (found == m_connections.end())
        return;
    m_loop.remove(found->second.source);
    // A source of 0 marks the connection as paused; resume() goes by it so as not to register a
    // descriptor twice.
    found->second.source = 0;
}

bool LocalSocketServer::resume(int fd)
{
    auto found = m_connections.find(fd);
    if (found == m_connections.end())
        return false;
    if (found->second.source != 0)
        return true;
    if (watch(fd, found->second))
        return true;
    drop(fd);
    return false;
}

void LocalSocketServer::accept()
{
    for (;;) {
        int fd = ::accept4(m_socket.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        if (!isLocalPeerOfThisUser(fd) || m_connections.size() >= m_maximumConnections) {
            debugOutput("Local listener: a connection was refused\n");
            ::close(fd);
            continue;
        }
        // The subscript makes the entry first, so that watch() has a Connection to store the
        // source in and drop() finds it when the loop refuses.
        if (!watch(fd, m_connections[fd]))
            drop(fd);
    }
}

bool LocalSocketServer::watch(int fd, Connection& connection)
{
    connection.source = m_loop.addReader(fd, [this, fd] { m_readable(fd); });
    return connection.source != 0;
}

void LocalSocketServer::drop(int fd)
{
    auto found = m_connections.find(fd);
    if (found == m_connections.end())
        return;
    m_loop.remove(found->second.source);
    ::close(fd);
    m_connections.erase(found);
}

} // namespace platform
