/*
 * Carries length-prefixed frames over one TCP socket, which the object owns from construction
 * until the destructor closes it. connectTo yields a bare descriptor that belongs to the caller
 * until a Connection is built on it. Reading goes in two steps through readExactly, first the head
 * and then as many bytes as the head announces, and takes no lock, so two reading threads would
 * split frames between them. Writing holds m_writeLock for a whole frame.
 */
#include "sim/common/Connection.h"

#include "sim/common/NumberText.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <limits>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {

namespace {

// The magic and the total length that start every frame.
constexpr std::uint32_t kFrameHead = 8;

} // namespace

Connection::Connection(int socket)
    : m_socket(socket)
{
    // Each frame goes out as it is written, as a unit sends its items.
    const int on = 1;
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void Connection::limitSendBuffer(int bytes)
{
    ::setsockopt(m_socket, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

Connection::~Connection()
{
    ::close(m_socket);
}

std::optional<int> Connection::connectTo(const std::string& address, std::uint16_t port, std::string* failure)
{
    sockaddr_in6 target {};
    target.sin6_family = AF_INET6;
    target.sin6_port = htons(port);
    std::string host = address;
    std::optional<std::uint64_t> scope = 0;
    // "fe80::1%3" becomes host "fe80::1" and scope 3; without a percent sign the scope stays 0. An
    // empty scope after parsing means the text behind the sign was no 32-bit number.
    if (auto percent = host.find('%'); percent != std::string::npos) {
        scope = numberOf(host.substr(percent + 1), 0, std::numeric_limits<std::uint32_t>::max());
        host.resize(percent);
    }
    if (!scope || ::inet_pton(AF_INET6, host.c_str(), &target.sin6_addr) != 1) {
        if (failure)
            *failure = address + " is no IPv6 address (with %INDEX for an interface's scope)";
        return std::nullopt;
    }
    target.sin6_scope_id = static_cast<std::uint32_t>(*scope);
    int socket = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0)
        return socket;
    // errno is read before the close below, which may overwrite it.
    if (failure)
        *failure = std::strerror(errno);
    if (socket >= 0)
        ::close(socket);
    return std::nullopt;
}

bool Connection::readExactly(std::uint8_t* buffer, std::size_t count, std::string* ended)
{
    while (count > 0) {
        ssize_t received = ::recv(m_socket, buffer, count, 0);
        if (received < 0 && errno == EINTR)
            continue;
        // Zero is the peer's orderly close, also in the middle of a frame; the bytes read so far
        // are then dropped with the frame.
        if (received <= 0) {
            if (ended)
                *ended = received == 0 ? "the peer closed the connection" : "a read failed: " + std::string(std::strerror(errno));
            return false;
        }
        buffer += received;
        count -= static_cast<std::size_t>(received);
    }
    return true;
}

std::optional<Bytes> Connection::readFrame(std::string* ended)
{
    Bytes frame(kFrameHead);
    if (!readExactly(frame.data(), kFrameHead, ended))
        return std::nullopt;
    // Bytes 4 to 7 hold the length: 00 01 00 02 gives 1 << 16 | 2 = 65538, head included.
    std::uint32_t total = static_cast<std::uint32_t>(get16(frame, 4)) << 16 | get16(frame, 6);
    // Checked before the buffer grows: the lower bound keeps total - kFrameHead from wrapping
    // around, the upper one limits what a peer can make this allocate. A total of exactly 8 is a
    // frame without a body.
    if (total < kFrameHead || total > kMostFrame) {
        if (ended)
            *ended = "a frame of " + std::to_string(total) + " bytes, which is no frame of 8 to " + std::to_string(kMostFrame) + " bytes";
        return std::nullopt;
    }
    frame.resize(total);
    if (!readExactly(frame.data() + kFrameHead, total - kFrameHead, ended))
        return std::nullopt;
    return frame;
}

bool Connection::write(const Bytes& bytes)
{
    // Held across all partial sends, so that frames of several threads never interleave.
    std::lock_guard lock(m_writeLock);
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the process.
        ssize_t sent = ::send(m_socket, bytes.data() + offset, bytes.size() - offset, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        // Part of the frame may already be out, so after false the stream no longer ends at a
        // frame boundary.
        if (sent <= 0)
            return false;
        offset += static_cast<std::size_t>(sent);
    }
    return true;
}

// Leaves the descriptor open, so its number cannot be reused while another thread is still inside
// recv or send.
void Connection::shutdown()
{
    ::shutdown(m_socket, SHUT_RDWR);
}

} // namespace sim
