#pragma once

#include "platform/network/LocalSocketServer.h"
#include "platform/system/SystemError.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The user's runtime folder for sockets: "$XDG_RUNTIME_DIR" when it names a folder of the
// user's that no one else may enter; else "quillmark-<uid>" in the temporary folder, made
// with owner-only permissions and refused when another user owns it or others may enter
// it. Empty when there is none.
std::string userRuntimeFolder();

// Whether path fits the address of a Unix-domain socket (a deep folder gives a path too long
// for it, at which nothing can listen or connect).
bool isLocalSocketPath(const std::string& path);

// A non-blocking Unix-domain stream socket listening at path with owner-only permissions. A
// socket file left there by a process that has ended is replaced; anything else that stands
// at path (a file, a symbolic link, a FIFO, a device, a socket that a running process listens
// at) is left untouched and gives ErrorKind::Exists. Processes that start at one path at once
// take turns (the FolderLock of the path's folder, which must be readable), so that exactly
// one of them listens there and the others find it listening; the identity returned is that
// of the socket file it bound.
ErrorOr<LocalSocket> listenLocalSocket(const std::string& path);
// Removes the socket file that listenLocalSocket made at path, in a turn of its own; whatever
// stands there in its place is left.
void removeLocalSocket(const std::string& path, const LocalSocket& made);

// Whether the process at the other end of the connection fd runs as this user.
bool isLocalPeerOfThisUser(int fd);

// Writes all of data to the connection fd, waiting a bounded time for room each time;
// false when the peer takes nothing in that time or the connection failed.
bool sendLocalData(int fd, const std::string& data);

// What became of a message sent to a local listener.
enum class LocalSendResult {
    // The message is queued to the listener, as a posted message is.
    Delivered,
    // Nothing listens at the path.
    NoListener,
    // A listener of another user, a message above the bound, or a failed write.
    Failed,
};

// Sends one message to the listener at path (a Unix-domain socket) and closes the
// connection; the listener must run as the same user (the peer's credentials are checked).
LocalSendResult sendLocalMessage(const std::string& path, const std::string& message);

// A Unix-domain stream socket at a path that takes one message per connection, from
// processes of the same user only, on the calling thread's event loop. Each connection's
// message ends with its end of stream, and a connection closed without a byte (a look
// whether anyone listens) gives none; a peer of another user is closed at once, and a
// message above kMaximumMessage drops its connection. At most kMaximumConnections wait at
// a time; further ones are closed at once.
class LocalMessageListener {
public:
    static constexpr std::size_t kMaximumMessage = 4096;
    static constexpr std::size_t kMaximumConnections = 8;

    using Receiver = std::function<void(const std::string& message)>;

    // Listens at path (owner-only permissions), as listenLocalSocket.
    static ErrorOr<std::unique_ptr<LocalMessageListener>> listen(const std::string& path, Receiver receiver);

    LocalMessageListener(const LocalMessageListener&) = delete;
    LocalMessageListener& operator=(const LocalMessageListener&) = delete;

    const std::string& path() const { return m_server->path(); }

private:
    explicit LocalMessageListener(Receiver receiver);
    void read(int fd);

    Receiver m_receiver;
    std::unique_ptr<LocalSocketServer> m_server;
};

} // namespace platform
