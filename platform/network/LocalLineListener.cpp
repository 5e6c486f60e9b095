/*
 * Cuts what each connection sends into lines and answers them through the handler. The server
 * reports a readable descriptor to read(), which appends the bytes to the connection's pending
 * text, and answerLines() takes complete lines off its front. Both look that text up again on
 * every round, because the connection may have been closed while a handler ran.
 */
#include "platform/network/LocalLineListener.h"

#include "platform/network/LocalMessages.h"

#include <cerrno>
#include <sys/socket.h>
#include <utility>

namespace platform {

ErrorOr<std::unique_ptr<LocalLineListener>> LocalLineListener::listen(const std::string& path, Handler handler)
{
    std::unique_ptr<LocalLineListener> listener(new LocalLineListener(std::move(handler)));
    // read() uses m_server, which is set only after this call has returned, so no connection may
    // be served before then.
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
        // At the end of the stream, an unfinished line goes unanswered with its connection.
        if (got <= 0) {
            m_server->drop(fd);
            return;
        }
        pending->append(buffer, static_cast<std::size_t>(got));
        if (!answerLines(fd)) {
            m_server->drop(fd);
            return;
        }
    }
}

bool LocalLineListener::answerLines(int fd)
{
    for (;;) {
        std::string* pending = m_server->pendingOf(fd);
        // True although the connection is gone: read() then finds no pending text and leaves,
        // while false would make it drop the descriptor again.
        if (!pending)
            return true;
        std::size_t end = pending->find('\n');
        // 4096 bytes without an end may still become a valid line, 4097 cannot. A "\r" counts
        // towards the limit.
        if (end == std::string::npos)
            return pending->size() <= kMaximumLine || refuseTooLong(fd);
        if (end > kMaximumLine)
            return refuseTooLong(fd);
        std::string line = pending->substr(0, end);
        pending->erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The handler may run passes of the loop (a modal wait): the connection is not
        // read meanwhile, so its lines are answered one after the other and it stays open.
        m_server->pause(fd);
        const std::string reply = m_handler(line);
        if (!m_server->resume(fd))
            return true; // closed already
        if (!sendLocalData(fd, reply))
            return false;
    }
}

bool LocalLineListener::refuseTooLong(int fd)
{
    sendLocalData(fd, kTooLong);
    return false;
}

} // namespace platform
