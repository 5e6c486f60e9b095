/*
 * Wraps a socket descriptor so that one thread may close it while others are still inside calls on
 * it. Methods that touch the descriptor hold a Use, which counts them in m_users; close() sets
 * m_closed and shuts the connection down to wake blocked calls, and whoever brings the count to
 * zero afterwards releases the descriptor. The public methods convert Endpoint and Endpoint6 to
 * system addresses and pass them to shared helpers such as connectTo() and sendToAddress(). Free
 * functions beside the class resolve and parse addresses and host names.
 */
#include "platform/network/Socket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace platform {

// open() passes family, type and protocol to the system unchanged, so these constants must equal
// the system's own.
static_assert(kAddressFamilyInet == AF_INET);
static_assert(kAddressFamilyInet6 == AF_INET6);
static_assert(kSocketStream == SOCK_STREAM);
static_assert(kSocketDatagram == SOCK_DGRAM);
static_assert(kProtocolTcp == IPPROTO_TCP);

namespace {

// The address is in network byte order already and is copied as it is; the port is in host order
// and is swapped where needed, so that 8080 (0x1F90) lies in memory as 1F 90.
sockaddr_in socketAddress(Endpoint endpoint)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    address.sin_addr.s_addr = endpoint.address;
    return address;
}

Endpoint endpointOf(const sockaddr_in& address)
{
    return { address.sin_addr.s_addr, ntohs(address.sin_port) };
}

// Starts from zeroes, so that the flow information, which an Endpoint6 does not carry, is 0.
sockaddr_in6 socketAddress6(const Endpoint6& endpoint)
{
    sockaddr_in6 address {};
    address.sin6_family = AF_INET6;
    address.sin6_port = htons(endpoint.port);
    std::memcpy(&address.sin6_addr, endpoint.address.data(), endpoint.address.size());
    address.sin6_scope_id = endpoint.scopeId;
    return address;
}

Endpoint6 endpointOf6(const sockaddr_in6& address)
{
    Endpoint6 endpoint;
    std::memcpy(endpoint.address.data(), &address.sin6_addr, endpoint.address.size());
    endpoint.port = ntohs(address.sin6_port);
    endpoint.scopeId = address.sin6_scope_id;
    return endpoint;
}

short pollEvents(Socket::Condition condition)
{
    switch (condition) {
    case Socket::Condition::Readable:
        return POLLIN;
    case Socket::Condition::Writable:
        return POLLOUT;
    case Socket::Condition::Exceptional:
        return POLLPRI;
    }
    return 0;
}

// Poll reports an end or an error whether asked or not. A socket with an error or without
// a connection counts as readable (the read reports it), never as writable: a connection
// that was refused must not look connected. An error is also the exceptional condition.
bool meetsCondition(Socket::Condition condition, short events)
{
    switch (condition) {
    case Socket::Condition::Readable:
        return events & (POLLIN | POLLHUP | POLLERR);
    case Socket::Condition::Writable:
        return (events & POLLOUT) && !(events & (POLLERR | POLLHUP));
    case Socket::Condition::Exceptional:
        return events & (POLLPRI | POLLERR);
    }
    return false;
}

// Translates an Option into the pair that setsockopt() and getsockopt() take. On false, level and
// name are left unset, so callers must test the result before they read them.
bool optionPlace(Socket::Option option, int& level, int& name)
{
    switch (option) {
    case Socket::Option::NoDelay:
        level = IPPROTO_TCP;
        name = TCP_NODELAY;
        return true;
    case Socket::Option::Broadcast:
        level = SOL_SOCKET;
        name = SO_BROADCAST;
        return true;
    case Socket::Option::ReceiveBufferSize:
        level = SOL_SOCKET;
        name = SO_RCVBUF;
        return true;
    case Socket::Option::SendBufferSize:
        level = SOL_SOCKET;
        name = SO_SNDBUF;
        return true;
    case Socket::Option::ReuseAddress:
        level = SOL_SOCKET;
        name = SO_REUSEADDR;
        return true;
    case Socket::Option::MulticastLoopback:
        level = IPPROTO_IP;
        name = IP_MULTICAST_LOOP;
        return true;
    case Socket::Option::PacketInfo:
        level = IPPROTO_IP;
        name = IP_PKTINFO;
        return true;
    case Socket::Option::MulticastLoopback6:
        level = IPPROTO_IPV6;
        name = IPV6_MULTICAST_LOOP;
        return true;
    case Socket::Option::MulticastInterface6:
        level = IPPROTO_IPV6;
        name = IPV6_MULTICAST_IF;
        return true;
    case Socket::Option::V6Only:
        level = IPPROTO_IPV6;
        name = IPV6_V6ONLY;
        return true;
    }
    return false;
}

// Returns what poll() returns: above 0 when something happened, 0 when the time ran out, below 0
// on failure. A negative time means no limit, and happened may hold POLLERR or POLLHUP although
// events did not ask for them.
int waitFor(int descriptor, short events, int milliseconds, short& happened)
{
    pollfd entry { descriptor, events, 0 };
    int ready;
    do {
        ready = poll(&entry, 1, milliseconds < 0 ? -1 : milliseconds);
    } while (ready < 0 && errno == EINTR);
    happened = entry.revents;
    return ready;
}

} // namespace

std::optional<Endpoint6> resolveListeningEndpoint6(const char* node, std::uint16_t port)
{
    addrinfo hints {};
    // With both numeric flags nothing is looked up: text such as "::1" is converted, while a host
    // name fails at once.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_family = AF_INET6;
    hints.ai_socktype = SOCK_STREAM;
    std::string service = std::to_string(port);
    addrinfo* results = nullptr;
    if (!node || getaddrinfo(node, service.c_str(), &hints, &results) != 0 || !results)
        return std::nullopt;
    sockaddr_in6 address {};
    // Copies no more than either side holds, so a shorter result leaves the rest of address zero.
    std::memcpy(&address, results->ai_addr, std::min<std::size_t>(results->ai_addrlen, sizeof(address)));
    freeaddrinfo(results);
    return endpointOf6(address);
}

std::optional<std::uint32_t> parseIPv4Address(const char* text)
{
    in_addr address;
    if (!text || inet_aton(text, &address) == 0)
        return std::nullopt;
    return address.s_addr;
}

// May block while the name is looked up. The first result is taken, and the hints limit the
// results to IPv4 addresses that suit the given type and protocol.
std::optional<std::uint32_t> resolveIPv4Address(const char* host, int type, int protocol)
{
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = type;
    hints.ai_protocol = protocol;
    addrinfo* results = nullptr;
    if (!host || getaddrinfo(host, nullptr, &hints, &results) != 0 || !results)
        return std::nullopt;
    std::uint32_t address = reinterpret_cast<sockaddr_in*>(results->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(results);
    return address;
}

std::optional<std::string> hostNameOfAddress(std::uint32_t address)
{
    sockaddr_in query = socketAddress({ address, 0 });
    char name[NI_MAXHOST];
    // NI_NAMEREQD makes an address without a name fail; otherwise its numeric text would come back
    // as if it were a name.
    if (getnameinfo(reinterpret_cast<sockaddr*>(&query), sizeof(query), name,
            sizeof(name), nullptr, 0, NI_NAMEREQD)
        != 0)
        return std::nullopt;
    return std::string(name);
}

std::optional<std::string> hostName()
{
    char name[HOST_NAME_MAX + 1] {};
    // The zeroed array and the length short by one keep the name terminated even when the system
    // cuts it.
    if (gethostname(name, sizeof(name) - 1) != 0)
        return std::nullopt;
    return std::string(name);
}

std::optional<LocalHost> localHost()
{
    char name[HOST_NAME_MAX + 1] {};
    if (gethostname(name, sizeof(name) - 1) != 0)
        return std::nullopt;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    // Without a socket type, getaddrinfo() would list an address once for each type it supports.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &results) != 0)
        return std::nullopt;
    LocalHost host { name, {} };
    for (addrinfo* entry = results; entry; entry = entry->ai_next) {
        std::uint32_t address = reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
        // The same address can still be listed twice; the first is kept, so the system's order
        // stays.
        if (std::find(host.addresses.begin(), host.addresses.end(), address) == host.addresses.end())
            host.addresses.push_back(address);
    }
    freeaddrinfo(results);
    return host;
}

// Counts a call that uses the descriptor, so that close() leaves the descriptor open
// until the call has returned.
class Socket::Use {
public:
    // The socket must outlive the Use, which keeps a reference to it. The count is given back only
    // when enter() succeeded, since a failed enter() has already settled its own.
    explicit Use(Socket& socket)
        : m_socket(socket)
        , m_entered(socket.enter())
    {
    }
    ~Use()
    {
        if (m_entered)
            m_socket.leave();
    }
    explicit operator bool() const { return m_entered; }

private:
    Socket& m_socket;
    bool m_entered;
};

Socket::Socket(int descriptor)
    : m_descriptor(descriptor)
{
}

// A borrowed descriptor stays its owner's: close() marks this object closed but neither shuts the
// descriptor down nor closes it.
Socket::Socket(int descriptor, Borrowed)
    : m_descriptor(descriptor)
    , m_borrowed(true)
{
}

// The count delays the release of the descriptor, not the end of the object, so no other thread
// may still be inside a call here.
Socket::~Socket()
{
    close();
}

bool Socket::enter()
{
    if (m_descriptor < 0)
        return false;
    // Counts first and looks at m_closed second. In the other order, close() could run between the
    // two steps, find no user and release the descriptor that this call is about to use.
    m_users.fetch_add(1);
    if (!m_closed.load())
        return true;
    // The count taken above may have been the one that held back the release, so it goes through
    // leave(), which then does the release itself.
    leave();
    return false;
}

void Socket::leave()
{
    // fetch_sub() returns the count before the step, so 1 means that this was the last user. While
    // the socket is open, a count of zero releases nothing.
    if (m_users.fetch_sub(1) == 1 && m_closed.load())
        releaseDescriptor();
}

void Socket::releaseDescriptor()
{
    // The count can reach zero more than once, as when a late enter() on a closed socket takes it
    // from 0 to 1 and back. The exchange lets one caller through; a second ::close() could hit a
    // descriptor that has been given the same number since.
    if (!m_released.exchange(true) && !m_borrowed)
        ::close(m_descriptor);
}

bool Socket::open(int family, int type, int protocol)
{
    // A Socket takes one descriptor in its life: m_descriptor keeps its number after close(), and
    // a socket closed before it was opened stays closed.
    if (m_descriptor >= 0 || m_closed.load())
        return false;
    // SOCK_CLOEXEC keeps the descriptor from passing to programs that this process starts.
    m_descriptor = socket(family, type | SOCK_CLOEXEC, protocol);
    return m_descriptor >= 0;
}

// Can be called again and from another thread. With one receive() blocked, the count goes from 1
// to 2, the shutdown wakes the receive, leave() brings the count to 1, and the returning receive()
// brings it to 0 and releases the descriptor. With nobody inside, it is released before close()
// returns.
void Socket::close()
{
    if (m_descriptor < 0) {
        m_closed.store(true);
        return;
    }
    // Counted as a use, so that a call returning meanwhile cannot release the descriptor
    // before the shutdown has reached it.
    m_users.fetch_add(1);
    // The exchange returns the earlier state, so that only the first close() shuts the connection
    // down.
    if (!m_closed.exchange(true) && !m_borrowed)
        shutdown(m_descriptor, SHUT_RDWR);
    leave();
}

bool Socket::setNonBlocking(bool on)
{
    Use use(*this);
    if (!use)
        return false;
    int flags = fcntl(m_descriptor, F_GETFL);
    if (flags < 0)
        return false;
    // The other status flags are read first and written back, since F_SETFL replaces the whole
    // set.
    flags = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return fcntl(m_descriptor, F_SETFL, flags) == 0;
}

bool Socket::bind(Endpoint local)
{
    Use use(*this);
    if (!use)
        return false;
    sockaddr_in address = socketAddress(local);
    return ::bind(m_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
}

bool Socket::bind6(const Endpoint6& local)
{
    Use use(*this);
    if (!use)
        return false;
    sockaddr_in6 address = socketAddress6(local);
    return ::bind(m_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
}

bool Socket::listen(int backlog)
{
    Use use(*this);
    return use && ::listen(m_descriptor, backlog) == 0;
}

// For callers that need no reason: any failure becomes -1, where acceptConnection() tells the
// error.
int Socket::accept()
{
    ErrorOr<int> accepted = acceptConnection();
    return accepted.isError() ? -1 : accepted.value();
}

// The descriptor returned is the caller's to close. It starts out blocking, as Linux does not pass
// on the listener's non-blocking mode.
ErrorOr<int> Socket::acceptConnection()
{
    Use use(*this);
    if (!use)
        return SystemError::fromCode(EBADF);
    int accepted;
    do {
        accepted = accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC);
    } while (accepted < 0 && errno == EINTR && !isClosed());
    // A connection that arrived while the socket was being closed is dropped, so that the caller
    // gets none from a closed listener.
    if (isClosed()) {
        if (accepted >= 0)
            ::close(accepted);
        return SystemError::fromCode(EBADF);
    }
    if (accepted < 0)
        return SystemError::last();
    return accepted;
}

bool Socket::connect(Endpoint peer)
{
    sockaddr_in address = socketAddress(peer);
    return connectTo(reinterpret_cast<sockaddr*>(&address), sizeof(address));
}

bool Socket::connect6(const Endpoint6& peer)
{
    sockaddr_in6 address = socketAddress6(peer);
    return connectTo(reinterpret_cast<sockaddr*>(&address), sizeof(address));
}

// Returns once the connection stands or has failed, on a non-blocking socket too: EINPROGRESS
// leads to a wait without a time limit, which close() from another thread can end.
bool Socket::connectTo(const void* address, unsigned addressSize)
{
    Use use(*this);
    if (!use)
        return false;
    if (::connect(m_descriptor, static_cast<const sockaddr*>(address), addressSize) == 0)
        return true;
    // Interrupted, the connection goes on as on a non-blocking socket.
    if (errno != EINPROGRESS && errno != EINTR)
        return false;
    short happened = 0;
    // The qualified name is needed because the member waitFor() hides the free function.
    if (platform::waitFor(m_descriptor, POLLOUT, -1, happened) <= 0 || isClosed())
        return false;
    // poll() also returns when the attempt failed, so the outcome is read from SO_ERROR: 0 means
    // connected, while a refused connection gives ECONNREFUSED.
    int error = 0;
    socklen_t size = sizeof(error);
    if (getsockopt(m_descriptor, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        return false;
    return error == 0;
}

// Returns the bytes received, 0 when the peer has ended its stream, and -1 on failure or once this
// socket is closed.
int Socket::receive(void* buffer, int size)
{
    Use use(*this);
    // A negative size is refused before the cast, which would turn -1 into the largest size_t.
    if (!use || size < 0)
        return -1;
    ssize_t got;
    do {
        got = recv(m_descriptor, buffer, static_cast<size_t>(size), 0);
    } while (got < 0 && errno == EINTR);
    // A shutdown by close() ends a blocked receive as if the peer had closed.
    if (isClosed())
        return -1;
    return static_cast<int>(got);
}

// Makes one send, which may take fewer bytes than asked. MSG_NOSIGNAL turns a broken connection
// into an EPIPE error instead of a SIGPIPE that could end the process.
int Socket::send(const void* data, int size)
{
    return sendWithFlags(data, size, MSG_NOSIGNAL);
}

int Socket::sendWithFlags(const void* data, int size, int flags)
{
    Use use(*this);
    if (!use || size < 0)
        return -1;
    ssize_t sent;
    do {
        sent = ::send(m_descriptor, data, static_cast<size_t>(size), flags);
    } while (sent < 0 && errno == EINTR);
    return static_cast<int>(sent);
}

// Repeats until everything is taken: of 10000 bytes, a first send of 4096 leaves 5904 to go from
// the advanced pointer. After false, a part may already have gone out, and the caller is not told
// how much. One Use spans the loop, so the descriptor stays the same throughout.
bool Socket::sendAll(const void* data, int size)
{
    Use use(*this);
    if (!use || size < 0)
        return false;
    const char* next = static_cast<const char*>(data);
    std::size_t left = static_cast<std::size_t>(size);
    while (left > 0) {
        ssize_t sent = ::send(m_descriptor, next, left, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR && !isClosed())
            continue;
        if (sent <= 0 || isClosed())
            return false;
        next += sent;
        left -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Gives 0 when there is no room at the moment and -1 on a real failure. MSG_DONTWAIT applies to
// this one call, so the socket's own blocking mode stays as it is.
int Socket::sendWithoutWaiting(const void* data, int size)
{
    int sent = sendWithFlags(data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    return sent;
}

// Sends up to kMostPieces pieces in one system call; the caller passes the rest again. The result
// counts bytes, not pieces, and may end inside one: with pieces of 100 and 200 bytes, 150 means
// that the first is gone and 50 bytes of the second.
std::int64_t Socket::sendPiecesWithoutWaiting(std::span<const Piece> pieces)
{
    Use use(*this);
    if (!use)
        return -1;
    iovec vectors[kMostPieces];
    const std::size_t count = std::min(pieces.size(), kMostPieces);
    for (std::size_t i = 0; i < count; ++i)
        vectors[i] = { const_cast<void*>(pieces[i].data), pieces[i].size };
    msghdr message {};
    message.msg_iov = vectors;
    message.msg_iovlen = count;
    ssize_t sent;
    do {
        sent = ::sendmsg(m_descriptor, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    return sent;
}

int Socket::receiveFrom(void* buffer, int size, Endpoint& sender)
{
    sockaddr_in address {};
    int got = receiveFromAddress(buffer, size, &address, sizeof(address));
    // On failure the caller's sender keeps its earlier value.
    if (got >= 0)
        sender = endpointOf(address);
    return got;
}

int Socket::receiveFrom6(void* buffer, int size, Endpoint6& sender)
{
    sockaddr_in6 address {};
    int got = receiveFromAddress(buffer, size, &address, sizeof(address));
    if (got >= 0)
        sender = endpointOf6(address);
    return got;
}

// Shared by both address families; address must have room for addressSize bytes. With datagrams, 0
// is an empty one and not an end, and whatever of a datagram exceeds size is lost.
int Socket::receiveFromAddress(void* buffer, int size, void* address, unsigned addressSize)
{
    Use use(*this);
    if (!use || size < 0)
        return -1;
    socklen_t length = addressSize;
    ssize_t got;
    do {
        got = recvfrom(m_descriptor, buffer, static_cast<size_t>(size), 0,
            static_cast<sockaddr*>(address), &length);
    } while (got < 0 && errno == EINTR);
    if (got < 0 || isClosed())
        return -1;
    return static_cast<int>(got);
}

int Socket::sendTo(const void* data, int size, Endpoint target)
{
    sockaddr_in address = socketAddress(target);
    return sendToAddress(data, size, &address, sizeof(address));
}

int Socket::sendTo6(const void* data, int size, const Endpoint6& target)
{
    sockaddr_in6 address = socketAddress6(target);
    return sendToAddress(data, size, &address, sizeof(address));
}

int Socket::sendToAddress(const void* data, int size, const void* address, unsigned addressSize)
{
    Use use(*this);
    if (!use || size < 0)
        return -1;
    ssize_t sent;
    do {
        sent = sendto(m_descriptor, data, static_cast<size_t>(size), MSG_NOSIGNAL,
            static_cast<const sockaddr*>(address), addressSize);
    } while (sent < 0 && errno == EINTR);
    return static_cast<int>(sent);
}

// Receives a datagram along with the address it was sent to and the interface it came in on. The
// system adds these only when Option::PacketInfo is on; otherwise info is left as the caller
// passed it.
int Socket::receiveWithInfo(void* buffer, int size, Endpoint& sender, PacketInfo& info)
{
    Use use(*this);
    if (!use || size < 0)
        return -1;
    sockaddr_in address {};
    iovec data { buffer, static_cast<size_t>(size) };
    // Holds one in_pktinfo with its header and padding; the alignment is that of the cmsghdr that
    // is read from it.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
    msghdr message {};
    message.msg_name = &address;
    message.msg_namelen = sizeof(address);
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    ssize_t got;
    do {
        got = recvmsg(m_descriptor, &message, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0 || isClosed())
        return -1;
    sender = endpointOf(address);
    for (cmsghdr* entry = CMSG_FIRSTHDR(&message); entry; entry = CMSG_NXTHDR(&message, entry)) {
        if (entry->cmsg_level != IPPROTO_IP || entry->cmsg_type != IP_PKTINFO)
            continue;
        in_pktinfo packet;
        // Copied out, because the data of a control message need not be aligned for in_pktinfo.
        std::memcpy(&packet, CMSG_DATA(entry), sizeof(packet));
        info.destination = packet.ipi_addr.s_addr;
        info.interfaceIndex = packet.ipi_ifindex;
    }
    return static_cast<int>(got);
}

// The group is in network byte order. The interface is chosen by index, and 0 leaves the choice to
// the system.
bool Socket::joinGroup(std::uint32_t group, int interfaceIndex)
{
    Use use(*this);
    ip_mreqn request {};
    request.imr_multiaddr.s_addr = group;
    request.imr_ifindex = interfaceIndex;
    // The request can be filled in before use is tested, as it does not touch the descriptor; the
    // && keeps setsockopt() from running on a closed socket.
    return use && setsockopt(m_descriptor, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof(request)) == 0;
}

bool Socket::leaveGroup(std::uint32_t group, int interfaceIndex)
{
    Use use(*this);
    ip_mreqn request {};
    request.imr_multiaddr.s_addr = group;
    request.imr_ifindex = interfaceIndex;
    return use && setsockopt(m_descriptor, IPPROTO_IP, IP_DROP_MEMBERSHIP, &request, sizeof(request)) == 0;
}

bool Socket::joinGroup6(const Address6& group, int interfaceIndex)
{
    return changeMembership6(IPV6_JOIN_GROUP, group, interfaceIndex);
}

bool Socket::leaveGroup6(const Address6& group, int interfaceIndex)
{
    return changeMembership6(IPV6_LEAVE_GROUP, group, interfaceIndex);
}

// The join and leave requests have the same form for IPv6, and change is the option name that
// tells them apart.
bool Socket::changeMembership6(int change, const Address6& group, int interfaceIndex)
{
    Use use(*this);
    ipv6_mreq request {};
    std::memcpy(&request.ipv6mr_multiaddr, group.data(), group.size());
    request.ipv6mr_interface = static_cast<unsigned>(interfaceIndex);
    return use && setsockopt(m_descriptor, IPPROTO_IPV6, change, &request, sizeof(request)) == 0;
}

// Chooses where outgoing IPv4 multicast leaves and does not affect the groups joined. For IPv6 the
// same is set through Option::MulticastInterface6.
bool Socket::setMulticastInterface(int interfaceIndex)
{
    Use use(*this);
    ip_mreqn request {};
    request.imr_ifindex = interfaceIndex;
    return use && setsockopt(m_descriptor, IPPROTO_IP, IP_MULTICAST_IF, &request, sizeof(request)) == 0;
}

bool Socket::waitFor(Condition condition, int milliseconds)
{
    Use use(*this);
    if (!use)
        return false;
    short happened = 0;
    if (platform::waitFor(m_descriptor, pollEvents(condition), milliseconds, happened) <= 0)
        return false;
    // False can come before the time is up: for a refused connection poll() returns at once, yet
    // the socket does not count as writable.
    return meetsCondition(condition, happened);
}

// For a datagram socket Linux reports the size of the next datagram, not the sum of those waiting.
std::optional<std::uint32_t> Socket::bytesAvailable()
{
    Use use(*this);
    int count = 0;
    if (!use || ioctl(m_descriptor, FIONREAD, &count) != 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(count);
}

bool Socket::setOption(Option option, int value)
{
    Use use(*this);
    int level, name;
    if (!use || !optionPlace(option, level, name))
        return false;
    return setsockopt(m_descriptor, level, name, &value, sizeof(value)) == 0;
}

// The value read need not be the one set: Linux doubles buffer sizes, so a ReceiveBufferSize of
// 65536, when the system's limit allows it, reads back as 131072.
std::optional<int> Socket::option(Option option)
{
    Use use(*this);
    int level, name;
    if (!use || !optionPlace(option, level, name))
        return std::nullopt;
    int value = 0;
    socklen_t size = sizeof(value);
    if (getsockopt(m_descriptor, level, name, &value, &size) != 0)
        return std::nullopt;
    return value;
}

// The result compares directly with kSocketStream and kSocketDatagram, which equal the system's
// values.
int Socket::type()
{
    Use use(*this);
    int value = -1;
    socklen_t size = sizeof(value);
    if (!use || getsockopt(m_descriptor, SOL_SOCKET, SO_TYPE, &value, &size) != 0)
        return -1;
    return value;
}

// After a bind to port 0 this tells the port that the system chose.
std::optional<Endpoint> Socket::localEndpoint()
{
    sockaddr_storage address {};
    // sockaddr_storage has room for an address of either family, and the family is checked before
    // the cast, so an IPv6 socket gives nullopt here instead of misread bytes.
    if (!endpointAddress(false, &address, sizeof(address)) || address.ss_family != AF_INET)
        return std::nullopt;
    return endpointOf(reinterpret_cast<const sockaddr_in&>(address));
}

// A socket without a peer gives nullopt, since getpeername() fails on it.
std::optional<Endpoint> Socket::peerEndpoint()
{
    sockaddr_storage address {};
    if (!endpointAddress(true, &address, sizeof(address)) || address.ss_family != AF_INET)
        return std::nullopt;
    return endpointOf(reinterpret_cast<const sockaddr_in&>(address));
}

std::optional<Endpoint6> Socket::localEndpoint6()
{
    sockaddr_storage address {};
    if (!endpointAddress(false, &address, sizeof(address)) || address.ss_family != AF_INET6)
        return std::nullopt;
    return endpointOf6(reinterpret_cast<const sockaddr_in6&>(address));
}

std::optional<Endpoint6> Socket::peerEndpoint6()
{
    sockaddr_storage address {};
    if (!endpointAddress(true, &address, sizeof(address)) || address.ss_family != AF_INET6)
        return std::nullopt;
    return endpointOf6(reinterpret_cast<const sockaddr_in6&>(address));
}

// Fills address with the peer's end or this socket's own; the caller has to check the family
// before reading it as a particular type.
bool Socket::endpointAddress(bool peer, void* address, unsigned addressSize)
{
    Use use(*this);
    socklen_t size = addressSize;
    if (!use)
        return false;
    sockaddr* place = static_cast<sockaddr*>(address);
    return (peer ? getpeername(m_descriptor, place, &size) : getsockname(m_descriptor, place, &size)) == 0;
}

} // namespace platform
