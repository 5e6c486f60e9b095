/*
 * Wraps the socket calls so that callers get small results instead of handling errno. A connection
 * goes through openNonBlocking(), startConnect() and, when that reports InProgress, waitWritable()
 * followed by pendingError(). setBlocking() then prepares the socket for sendAll(), which takes a
 * full send buffer on a non-blocking socket for a failure. The waits, sendAll() and receive()
 * repeat a call that a signal interrupted.
 */
#include "crewlink/net/SocketOps.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace crewlink::SocketOps {

namespace {

Wait waitFor(int socket, short events, int milliseconds)
{
    pollfd entry { socket, events, 0 };
    int result;
    do {
        result = ::poll(&entry, 1, milliseconds);
    } while (result < 0 && errno == EINTR);
    if (result == 0)
        return Wait::Timeout;
    if (result < 0 || (entry.revents & POLLNVAL))
        return Wait::Failed;
    // Ready also covers POLLERR and POLLHUP, so a socket reported writable may hold a failed
    // connect; pendingError() tells the two apart.
    return Wait::Ready;
}

} // namespace

Target openNonBlocking(const QByteArray& host, int port)
{
    Target target;
    addrinfo hints {};
    hints.ai_family = AF_INET6;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    QByteArray service = QByteArray::number(port);
    if (::getaddrinfo(host.constData(), service.constData(), &hints, &list) != 0 || !list)
        return target;
    int socket = ::socket(list->ai_family, list->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
        list->ai_protocol);
    // The address must fit the 128 bytes of the target; otherwise the socket is closed and the
    // target keeps -1.
    if (socket >= 0 && list->ai_addrlen <= sizeof(target.address)) {
        std::memcpy(target.address, list->ai_addr, list->ai_addrlen);
        target.addressLength = list->ai_addrlen;
        target.socket = socket;
    } else if (socket >= 0) {
        ::close(socket);
    }
    ::freeaddrinfo(list);
    return target;
}

Connect startConnect(const Target& target)
{
    auto* address = reinterpret_cast<const sockaddr*>(target.address);
    if (::connect(target.socket, address, target.addressLength) == 0)
        return Connect::Done;
    // An interrupted connect continues in the background, so EINTR counts as in progress; calling
    // again gives EALREADY or, once connected, EISCONN.
    if (errno == EINPROGRESS || errno == EALREADY || errno == EINTR)
        return Connect::InProgress;
    if (errno == EISCONN)
        return Connect::Done;
    return Connect::Failed;
}

Wait waitWritable(int socket, int milliseconds)
{
    return waitFor(socket, POLLOUT, milliseconds);
}

Wait waitReadable(int socket, int milliseconds)
{
    return waitFor(socket, POLLIN, milliseconds);
}

int pendingError(int socket)
{
    int error = 0;
    socklen_t length = sizeof(error);
    // Reading SO_ERROR also clears it, so the caller must keep the result: a second call can
    // return 0.
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return errno;
    return error;
}

void setBlocking(int socket, bool blocking)
{
    int flags = ::fcntl(socket, F_GETFL);
    if (flags < 0)
        return;
    ::fcntl(socket, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK));
}

bool sendAll(int socket, const char* data, int length)
{
    while (length > 0) {
        ssize_t sent = ::send(socket, data, static_cast<size_t>(length), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        // If 600 of 1000 bytes were taken, the next round sends the remaining 400 from offset 600.
        data += sent;
        length -= static_cast<int>(sent);
    }
    return true;
}

int receive(int socket, char* buffer, int length)
{
    for (;;) {
        ssize_t received = ::recv(socket, buffer, static_cast<size_t>(length), 0);
        if (received >= 0)
            return static_cast<int>(received);
        if (errno != EINTR)
            return -1;
    }
}

void shutdownBoth(int socket)
{
    ::shutdown(socket, SHUT_RDWR);
}

void shutdownSend(int socket)
{
    ::shutdown(socket, SHUT_WR);
}

// The body needs the global ::close; a plain close would call this function again.
void close(int socket)
{
    ::close(socket);
}

} // namespace crewlink::SocketOps
