#pragma once

#include "platform/loop/EventLoop.h"
#include "platform/system/SystemError.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

// A socket listening at a path: its descriptor and the identity of the socket file it made
// there (listenLocalSocket).
struct LocalSocket {
    int fd = -1;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// A Unix-domain stream socket at a path that accepts connections from processes of the same
// user only, on the calling thread's event loop, and calls readable with a connection's
// descriptor whenever it has data or has ended. Each connection keeps the text its reader
// has not used yet. At most maximumConnections are open at a time; further ones, and peers of
// another user, are closed at once.
class LocalSocketServer {
public:
    using Readable = std::function<void(int fd)>;

    // Listens at path (owner-only permissions), as listenLocalSocket.
    static ErrorOr<std::unique_ptr<LocalSocketServer>> listen(
        const std::string& path, std::size_t maximumConnections, Readable readable);

    LocalSocketServer(const LocalSocketServer&) = delete;
    LocalSocketServer& operator=(const LocalSocketServer&) = delete;
    // Closes every connection, stops listening and removes the socket file it made (not
    // what may stand in its place).
    ~LocalSocketServer();

    const std::string& path() const { return m_path; }

    // The text kept for the connection fd; null once it is closed.
    std::string* pendingOf(int fd);
    // Stops calling readable for fd until resume, so that a nested pass of the loop leaves
    // the connection alone.
    void pause(int fd);
    // Calls readable for fd again; false, and the connection is closed, when the loop
    // refuses it.
    bool resume(int fd);
    // Closes the connection fd.
    void drop(int fd);

private:
    struct Connection {
        EventLoop::SourceId source = 0;
        std::string pending;
    };

    LocalSocketServer(std::string path, LocalSocket socket, std::size_t maximumConnections, Readable readable);
    void accept();
    bool watch(int fd, Connection& connection);

    std::string m_path;
    LocalSocket m_socket;
    std::size_t m_maximumConnections;
    EventLoop& m_loop;
    EventLoop::SourceId m_source = 0;
    Readable m_readable;
    std::map<int, Connection> m_connections;
};

} // namespace platform
