#include "platform/network/LocalMessages.h"

#include "platform/system/DebugOutput.h"
#include "platform/files/FolderLock.h"
#include "platform/files/StandardFolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// A send waits this long for room in the socket.
constexpr int kSendTimeout = 2000;
// Connections that wait for the listener to accept them.
constexpr int kListenBacklog = 8;

// A folder of the user's own that no one else may enter.
bool isPrivateFolder(const std::string& path)
{
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    return info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool addressOf(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

} // namespace

bool isLocalSocketPath(const std::string& path)
{
    sockaddr_un address {};
    return addressOf(path, address);
}

namespace {

// A stream socket; flags may add SOCK_NONBLOCK.
int newSocket(int flags = 0)
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
}

enum class Connect { kConnected,
    kNoListener,
    kFailed };

Connect connectTo(int fd, const std::string& path)
{
    sockaddr_un address {};
    if (!addressOf(path, address))
        return Connect::kFailed;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        return Connect::kConnected;
    return errno == ENOENT || errno == ECONNREFUSED ? Connect::kNoListener : Connect::kFailed;
}

} // namespace

std::string userRuntimeFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/' && isPrivateFolder(runtime))
        return runtime;
    std::string folder = temporaryFolder() + "/quillmark-" + std::to_string(::geteuid());
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return {};
    return isPrivateFolder(folder) ? folder : std::string();
}

LocalSendResult sendLocalMessage(const std::string& path, const std::string& message)
{
    if (message.size() > LocalMessageListener::kMaximumMessage)
        return LocalSendResult::Failed;
    int fd = newSocket();
    if (fd < 0)
        return LocalSendResult::Failed;
    LocalSendResult result = LocalSendResult::Failed;
    switch (connectTo(fd, path)) {
    case Connect::kNoListener:
        result = LocalSendResult::NoListener;
        break;
    case Connect::kConnected:
        if (isLocalPeerOfThisUser(fd) && sendLocalData(fd, message) && ::shutdown(fd, SHUT_WR) == 0)
            result = LocalSendResult::Delivered;
        break;
    case Connect::kFailed:
        break;
    }
    ::close(fd);
    return result;
}

namespace {

// The identity of the socket file at path; false when what stands there is no socket file (a
// link to one included) or nothing does.
bool socketFileAt(const std::string& path, LocalSocket& file)
{
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return false;
    file.device = info.st_dev;
    file.inode = info.st_ino;
    return true;
}

// Whether path is a socket file that no process listens at any more, as an ended process
// leaves it. The look does not wait: a listener whose queue of connections is full refuses
// it at once, and is no abandoned socket.
bool isAbandonedSocket(const std::string& path)
{
    LocalSocket file;
    if (!socketFileAt(path, file))
        return false;
    int probe = newSocket(SOCK_NONBLOCK);
    if (probe < 0)
        return false;
    const Connect state = connectTo(probe, path);
    ::close(probe);
    return state == Connect::kNoListener;
}

// Removes the socket file at path when it is the one made; the caller holds the folder's
// lock.
void removeIfMade(const std::string& path, const LocalSocket& made)
{
    LocalSocket standing;
    if (socketFileAt(path, standing) && standing.device == made.device && standing.inode == made.inode)
        ::unlink(path.c_str());
}

} // namespace

ErrorOr<LocalSocket> listenLocalSocket(const std::string& path)
{
    sockaddr_un address {};
    if (!addressOf(path, address))
        return SystemError::fromCode(ENAMETOOLONG);
    // Starters at one path take turns from their look at what stands there to the identity of
    // what they bound: a later one finds the earlier one's socket listening, and a socket that
    // no process listens at is replaced by one starter only.
    const FolderLock turn(path);
    if (turn.error().failed())
        return turn.error();
    int fd = newSocket();
    if (fd < 0)
        return SystemError::last();
    auto bindAndListen = [&] {
        return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
            && ::listen(fd, kListenBacklog) == 0;
    };
    bool bound = bindAndListen();
    if (!bound && errno == EADDRINUSE) {
        // Only a socket file of an ended process is replaced: whatever else stands at the path
        // (a file, a link, a FIFO, a device, a socket a process listens at) is kept.
        if (!isAbandonedSocket(path)) {
            ::close(fd);
            return SystemError::fromCode(EEXIST);
        }
        ::unlink(path.c_str());
        bound = bindAndListen();
    }
    if (!bound) {
        SystemError error = SystemError::last();
        ::close(fd);
        return error;
    }
    LocalSocket made;
    made.fd = fd;
    // In its turn, what stands at the path right after the bind is the file it made, unless a
    // process that takes no turns took the path at once.
    if (!socketFileAt(path, made)) {
        ::close(fd);
        return SystemError::fromCode(EEXIST);
    }
    if (::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || ::fcntl(fd, F_SETFL, O_NONBLOCK) != 0) {
        SystemError error = SystemError::last();
        removeIfMade(path, made);
        ::close(fd);
        return error;
    }
    return made;
}

void removeLocalSocket(const std::string& path, const LocalSocket& made)
{
    // In a turn of its own, so that a starter that takes the path as abandoned meanwhile
    // keeps its socket. Without the turn the file is left, which a later start replaces.
    const FolderLock turn(path);
    if (!turn.error().failed())
        removeIfMade(path, made);
}

bool sendLocalData(int fd, const std::string& message)
{
    std::size_t sent = 0;
    while (sent < message.size()) {
        pollfd wait { fd, POLLOUT, 0 };
        if (::poll(&wait, 1, kSendTimeout) <= 0)
            return false;
        ssize_t written = ::send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        sent += static_cast<std::size_t>(written);
    }
    return true;
}

bool isLocalPeerOfThisUser(int fd)
{
    ucred credentials {};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof(credentials))
        return false;
    return credentials.uid == ::geteuid();
}

ErrorOr<std::unique_ptr<LocalMessageListener>> LocalMessageListener::listen(const std::string& path, Receiver receiver)
{
    std::unique_ptr<LocalMessageListener> listener(new LocalMessageListener(std::move(receiver)));
    auto server = LocalSocketServer::listen(path, kMaximumConnections, [raw = listener.get()](int fd) { raw->read(fd); });
    if (server.isError())
        return server.error();
    listener->m_server = std::move(server.value());
    return listener;
}

LocalMessageListener::LocalMessageListener(Receiver receiver)
    : m_receiver(std::move(receiver))
{
}

void LocalMessageListener::read(int fd)
{
    std::string* data = m_server->pendingOf(fd);
    if (!data)
        return;
    char buffer[1024];
    for (;;) {
        ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (got < 0) {
            m_server->drop(fd);
            return;
        }
        if (got == 0)
            break;
        if (data->size() + static_cast<std::size_t>(got) > kMaximumMessage) {
            debugOutput("Local listener: a message above the bound was dropped\n");
            m_server->drop(fd);
            return;
        }
        data->append(buffer, static_cast<std::size_t>(got));
    }
    std::string message = std::move(*data);
    m_server->drop(fd);
    if (m_receiver && !message.empty())
        m_receiver(message);
}

} // namespace platform
