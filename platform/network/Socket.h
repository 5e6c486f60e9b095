#pragma once

#include "platform/system/SystemError.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Arguments of socket creation, with this system's values.
inline constexpr int kAddressFamilyInet = 2;
inline constexpr int kAddressFamilyInet6 = 10;
inline constexpr int kSocketStream = 1;
inline constexpr int kSocketDatagram = 2;
inline constexpr int kProtocolTcp = 6;

// An IPv4 address is a uint32 whose memory holds the four bytes in the order they travel
// (network byte order); ports are in host byte order.
inline constexpr std::uint32_t kAnyAddress = 0;
inline constexpr std::uint32_t kBroadcastAddress = 0xFFFFFFFF;
inline constexpr std::uint32_t kLoopbackAddress
    = std::endian::native == std::endian::little ? 0x0100007F : 0x7F000001;

struct Endpoint {
    std::uint32_t address { kAnyAddress };
    std::uint16_t port { 0 };
};

// An IPv6 address, its 16 bytes in the order they travel.
using Address6 = std::array<std::uint8_t, 16>;

// An IPv6 endpoint: the port in host byte order, and the scope, the index of the
// interface that a link-local address belongs to (0 for other addresses).
struct Endpoint6 {
    Address6 address {};
    std::uint16_t port { 0 };
    std::uint32_t scopeId { 0 };
};

// The first IPv6 stream endpoint the resolver gives for numeric address text with an
// optional "%" and interface index or name ("fe80::1%2", "::1") and a port, resolved
// for a socket that listens. Empty when the text does not resolve.
std::optional<Endpoint6> resolveListeningEndpoint6(const char* node, std::uint16_t port);

// The address of dotted IPv4 text ("127.0.0.1"); empty for anything else.
std::optional<std::uint32_t> parseIPv4Address(const char* text);
// The first IPv4 address the resolver gives for a host name, asked for the socket type
// and protocol; empty when the name does not resolve.
std::optional<std::uint32_t> resolveIPv4Address(const char* host, int type, int protocol);
// The name an address resolves back to; empty when it has none.
std::optional<std::string> hostNameOfAddress(std::uint32_t address);

// The computer's name as the system gives it; empty when it cannot be had.
std::optional<std::string> hostName();

// This host's name and its IPv4 addresses in the resolver's order, each once.
struct LocalHost {
    std::string name;
    std::vector<std::uint32_t> addresses;
};
// Empty when the name cannot be had or does not resolve.
std::optional<LocalHost> localHost();

// One socket descriptor. Calls that fail leave errno as the system set it. One thread blocks in it (accept, connect, receive, wait) while
// one other thread at a time writes to it or closes it. close() wakes the blocked calls,
// which then fail; the descriptor itself is released only when no call uses it any more,
// so that its number cannot be reused under a call still running. Sends never raise
// SIGPIPE.
class Socket {
public:
    enum class Condition {
        Readable,
        Writable,
        // An error, such as a refused connection, or urgent data.
        Exceptional,
    };

    enum class Option {
        NoDelay,
        Broadcast,
        ReceiveBufferSize,
        SendBufferSize,
        ReuseAddress,
        // Multicast datagrams sent are looped back to this host's own members.
        MulticastLoopback,
        // Datagrams received carry their destination address and interface (receiveWithInfo).
        PacketInfo,
        // IPv6 multicast datagrams sent are looped back to this host's own members.
        MulticastLoopback6,
        // The index of the interface IPv6 multicast datagrams leave by; 0 for the
        // system's choice.
        MulticastInterface6,
        // An IPv6 socket takes IPv6 only, no IPv4-mapped addresses.
        V6Only,
    };

    // A block of bytes for sendPiecesWithoutWaiting.
    struct Piece {
        const void* data { nullptr };
        std::size_t size { 0 };
    };
    static constexpr std::size_t kMostPieces = 64;

    // Where a datagram was received: the address it was sent to (a group for multicast)
    // and the index of the interface it came in on.
    struct PacketInfo {
        std::uint32_t destination { kAnyAddress };
        int interfaceIndex { 0 };
    };

    Socket() = default;
    // Takes over an open descriptor.
    explicit Socket(int descriptor);
    // Over a descriptor that another library owns: closing this socket neither shuts the
    // connection down nor closes the descriptor.
    struct Borrowed { };
    Socket(int descriptor, Borrowed);
    // Closes the socket.
    ~Socket();

    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // False when the socket has had a descriptor already or the system refuses.
    bool open(int family, int type, int protocol);
    // True from open (or construction over a descriptor) on, also after close.
    bool hasDescriptor() const { return m_descriptor >= 0; }
    // For waits over several sockets; -1 before open.
    int descriptor() const { return m_descriptor; }
    bool isClosed() const { return m_closed.load(); }
    // Once only: shuts both directions down, which ends calls blocked in other threads.
    void close();

    bool setNonBlocking(bool on);
    bool bind(Endpoint local);
    bool bind6(const Endpoint6& local);
    bool listen(int backlog);
    // The descriptor of an accepted connection (blocking), or -1 on failure, when the
    // socket was closed and, for a non-blocking socket, when no connection is waiting.
    int accept();
    // accept, answering the error: of kind ErrorKind::Transient when a later call may
    // succeed (a connection aborted before it was taken, descriptors or memory short).
    // A closed socket answers ErrorKind::Other.
    ErrorOr<int> acceptConnection();
    // On a non-blocking socket it waits until the connection is made or refused, which
    // the socket's pending error tells.
    bool connect(Endpoint peer);
    bool connect6(const Endpoint6& peer);

    // The byte count; 0 at the end of the connection; -1 on failure and once closed,
    // also for a call that close() ended.
    int receive(void* buffer, int size);
    // The byte count, or -1.
    int send(const void* data, int size);
    // Sends all the bytes, going on after partial sends and interruptions; false when the
    // connection fails or the socket is closed before all are sent.
    bool sendAll(const void* data, int size);
    // Sends what the system takes at once without waiting, also on a blocking socket: the
    // byte count, 0 when it would have to wait, -1 on failure and once closed.
    int sendWithoutWaiting(const void* data, int size);
    // sendWithoutWaiting of several blocks of bytes in one call, in order, as if they were
    // one: the count of their bytes sent, which may end inside any of them. At most
    // kMostPieces pieces go in one call; those after them are left for the next.
    std::int64_t sendPiecesWithoutWaiting(std::span<const Piece> pieces);
    int receiveFrom(void* buffer, int size, Endpoint& sender);
    int receiveFrom6(void* buffer, int size, Endpoint6& sender);
    int sendTo(const void* data, int size, Endpoint target);
    int sendTo6(const void* data, int size, const Endpoint6& target);
    // receiveFrom that also tells where the datagram was received; the information is
    // there when the PacketInfo option is on, else info is left as it was.
    int receiveWithInfo(void* buffer, int size, Endpoint& sender, PacketInfo& info);

    // Membership of an IPv4 multicast group on the interface of that index (0: the one the
    // system chooses).
    bool joinGroup(std::uint32_t group, int interfaceIndex);
    bool leaveGroup(std::uint32_t group, int interfaceIndex);
    // Membership of an IPv6 multicast group on the interface of that index.
    bool joinGroup6(const Address6& group, int interfaceIndex);
    bool leaveGroup6(const Address6& group, int interfaceIndex);
    // The interface multicast datagrams leave by; 0 for the system's choice.
    bool setMulticastInterface(int interfaceIndex);

    // A negative time waits without limit, 0 does not wait. False on time-out or failure.
    bool waitFor(Condition condition, int milliseconds);
    std::optional<std::uint32_t> bytesAvailable();
    bool setOption(Option option, int value);
    std::optional<int> option(Option option);
    int type();
    std::optional<Endpoint> localEndpoint();
    std::optional<Endpoint> peerEndpoint();
    std::optional<Endpoint6> localEndpoint6();
    std::optional<Endpoint6> peerEndpoint6();

private:
    class Use;

    bool enter();
    void leave();
    // The calls of both address families over a system socket address of that size.
    bool connectTo(const void* address, unsigned addressSize);
    int receiveFromAddress(void* buffer, int size, void* address, unsigned addressSize);
    int sendToAddress(const void* data, int size, const void* address, unsigned addressSize);
    // send with the system's flags; -1 with errno as the system left it.
    int sendWithFlags(const void* data, int size, int flags);
    bool changeMembership6(int change, const Address6& group, int interfaceIndex);
    bool endpointAddress(bool peer, void* address, unsigned addressSize);
    void releaseDescriptor();

    int m_descriptor { -1 };
    std::atomic<int> m_users { 0 };
    std::atomic<bool> m_closed { false };
    std::atomic<bool> m_released { false };
    bool m_borrowed { false };
};

} // namespace platform
