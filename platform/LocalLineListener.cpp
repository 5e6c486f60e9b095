#include "platform/LocalLineListener.h"

#include "platform/LocalMessages.h"

#include <cerrno>
#include <sys/socket.h>
#include <utility>

namespace platform {

ErrorOr<std::unique_ptr<LocalLineListener>> LocalLineListener::listen(const std::string& path, Handler handler)
{
    std::unique_ptr<LocalLineListener> listener(new LocalLineListener(std::move(handler)));
    auto server = LocalSocketServer::listen(path, kMaximumConnections, [raw = listener.get()](int fd) { raw->read(fd); });
    if (server.isError())
        return server.error();
    listener->m_server = std::move(server.value());
    return listener;
}

LocalLineListener::LocalLineListener(Handler handler)
    : m_handler(std::move(handler))
{
}

void LocalLineListener::read(int fd)
{
    char buffer[1024];
    for (;;) {
        std::string* pending = m_server->pendingOf(fd);
        if (!pending)
            return;
        ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (got <= 0) {
            m_server->drop(fd);
            return;
        }
        pending->append(buffer, static_cast<std::size_t>(got));
        if (!answerLines(fd, *pending)) {
            m_server->drop(fd);
            return;
        }
    }
}

bool LocalLineListener::answerLines(int fd, std::string& pending)
{
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
        if (end - start > kMaximumLine) {
            sendLocalData(fd, kTooLong);
            return false;
        }
        std::string line = pending.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!sendLocalData(fd, m_handler(line)))
            return false;
    }
    pending.erase(0, start);
    if (pending.size() > kMaximumLine) {
        sendLocalData(fd, kTooLong);
        return false;
    }
    return true;
}

} // namespace platform
