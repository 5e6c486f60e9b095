#include "platform/LocalLineListener.h"

#include "platform/DebugOutput.h"
#include "platform/LocalMessages.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace platform {

ErrorOr<std::unique_ptr<LocalLineListener>> LocalLineListener::listen(const std::string& path, Handler handler)
{
    ErrorOr<int> fd = listenLocalSocket(path);
    if (fd.isError())
        return fd.error();
    return std::unique_ptr<LocalLineListener>(new LocalLineListener(path, fd.value(), std::move(handler)));
}

LocalLineListener::LocalLineListener(std::string path, int fd, Handler handler)
    : m_path(std::move(path))
    , m_fd(fd)
    , m_loop(EventLoop::current())
    , m_handler(std::move(handler))
{
    m_source = m_loop.addReader(m_fd, [this] { accept(); });
}

LocalLineListener::~LocalLineListener()
{
    while (!m_connections.empty())
        drop(m_connections.begin()->first);
    m_loop.remove(m_source);
    ::close(m_fd);
    ::unlink(m_path.c_str());
}

void LocalLineListener::accept()
{
    for (;;) {
        int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        if (!isLocalPeerOfThisUser(fd) || m_connections.size() >= kMaximumConnections) {
            debugOutput("Line listener: a connection was refused\n");
            ::close(fd);
            continue;
        }
        m_connections[fd].source = m_loop.addReader(fd, [this, fd] { read(fd); });
    }
}

void LocalLineListener::read(int fd)
{
    char buffer[1024];
    for (;;) {
        auto found = m_connections.find(fd);
        if (found == m_connections.end())
            return;
        ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (got <= 0) {
            drop(fd);
            return;
        }
        found->second.pending.append(buffer, static_cast<std::size_t>(got));
        if (!answerLines(fd, found->second)) {
            drop(fd);
            return;
        }
    }
}

bool LocalLineListener::answerLines(int fd, Connection& connection)
{
    std::size_t start = 0;
    for (std::size_t end; (end = connection.pending.find('\n', start)) != std::string::npos; start = end + 1) {
        if (end - start > kMaximumLine) {
            sendLocalData(fd, kTooLong);
            return false;
        }
        std::string line = connection.pending.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!sendLocalData(fd, m_handler(line)))
            return false;
    }
    connection.pending.erase(0, start);
    if (connection.pending.size() > kMaximumLine) {
        sendLocalData(fd, kTooLong);
        return false;
    }
    return true;
}

void LocalLineListener::drop(int fd)
{
    auto found = m_connections.find(fd);
    if (found == m_connections.end())
        return;
    m_loop.remove(found->second.source);
    ::close(fd);
    m_connections.erase(found);
}

} // namespace platform
