/*
 * Opens a listening TCP socket, hands out accepted connections as bare descriptors that the caller
 * must close, and closes its own socket on destruction. The two open functions differ in address
 * family and reach; both ask the system for the bound port, so port() is right even when 0 was
 * requested. close only wakes and disables the listener, leaving the descriptor to the destructor.
 */
#include "sim/common/Listener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {

std::optional<Listener> Listener::open(std::uint16_t port)
{
    int socket = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return std::nullopt;
    // Lets a restarted program bind the port again while old connections on it are still in
    // TIME_WAIT.
    int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in6 local {};
    local.sin6_family = AF_INET6;
    local.sin6_addr = in6addr_any;
    local.sin6_port = htons(port);
    socklen_t length = sizeof local;
    // getsockname comes last and overwrites local, whose port is then the one the system chose if
    // port was 0.
    if (::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || ::listen(socket, 8) != 0
        || ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        ::close(socket);
        return std::nullopt;
    }
    return Listener(socket, ntohs(local.sin6_port));
}

std::optional<Listener> Listener::openLoopback(std::uint16_t port)
{
    int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return std::nullopt;
    int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    local.sin_port = htons(port);
    socklen_t length = sizeof local;
    // As in open, any failing step closes the socket, since no Listener owns it yet.
    if (::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || ::listen(socket, 8) != 0
        || ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        ::close(socket);
        return std::nullopt;
    }
    return Listener(socket, ntohs(local.sin_port));
}

Listener::Listener(int socket, std::uint16_t port)
    : m_socket(socket)
    , m_port(port)
{
}

Listener::Listener(Listener&& other) noexcept
    : m_socket(other.m_socket)
    , m_port(other.m_port)
{
    // Leaves the source without a socket, so that its destructor does not close the one now owned
    // here.
    other.m_socket = -1;
}

Listener::~Listener()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

int Listener::accept()
{
    for (;;) {
        int socket = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        // A signal that interrupts the wait is no failure, so the loop waits again; other errors
        // return -1.
        if (socket >= 0 || errno != EINTR)
            return socket;
    }
}

void Listener::close()
{
    // A shutdown rather than a close: the descriptor stays reserved while another thread may be
    // blocked on it in accept.
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

} // namespace sim
