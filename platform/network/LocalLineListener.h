#pragma once

#include "platform/network/LocalSocketServer.h"
#include "platform/system/SystemError.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// A Unix-domain stream socket at a path that answers lines, from processes of the same user
// only, on the calling thread's event loop: every line a connection sends (ended by "\n",
// a "\r" before it dropped) is handed to the handler, and the handler's reply is written
// back before the next line is read. A line longer than kMaximumLine gets the reply
// kTooLong and its connection is closed; at most kMaximumConnections are open at a time,
// further ones are closed at once.
class LocalLineListener {
public:
    static constexpr std::size_t kMaximumLine = 4096;
    static constexpr std::size_t kMaximumConnections = 8;
    static constexpr const char* kTooLong = "error line too long\n";

    // The reply to line (without its end), written back as it stands.
    using Handler = std::function<std::string(const std::string& line)>;

    // Listens at path (owner-only permissions); a socket left there by a process that has
    // ended is replaced, one that a running process listens at gives ErrorKind::Exists.
    static ErrorOr<std::unique_ptr<LocalLineListener>> listen(const std::string& path, Handler handler);

    LocalLineListener(const LocalLineListener&) = delete;
    LocalLineListener& operator=(const LocalLineListener&) = delete;

    const std::string& path() const { return m_server->path(); }

private:
    explicit LocalLineListener(Handler handler);
    void read(int fd);
    // Answers the complete lines in the connection's pending text, taking each out before
    // its handler runs; false when the connection must close.
    bool answerLines(int fd);
    bool refuseTooLong(int fd);

    Handler m_handler;
    std::unique_ptr<LocalSocketServer> m_server;
};

} // namespace platform
