#pragma once

#include "dante/stack/io/Address.h"
#include "dante/stack/support/Error.h"

#include <cstddef>

namespace platform {
class Socket;
}

// The stack's UDP sockets. A socket is owned by its handle from create to close; every
// failing system call answers its error as a result code, and a missing handle answers
// INVALIDPARAMETER before any call.
namespace dante {

using aud_socket_t = platform::Socket*;
inline constexpr aud_socket_t AUD_SOCKET_INVALID = nullptr;

// An IPv4 datagram socket. A socket that is not connected never reports the port-
// unreachable notices of earlier sends; once connected it does (CONNREFUSED).
aud_error_t aud_socket_create_udp(aud_socket_t* out);
// A handle over a descriptor that another library owns (the DNS-SD connections'): closing
// the handle leaves the descriptor open. INVALIDPARAMETER for a negative descriptor.
aud_error_t aud_socket_borrow(int descriptor, aud_socket_t* out);
// Closes and sets the handle to AUD_SOCKET_INVALID; nothing for an invalid handle.
aud_error_t aud_socket_close(aud_socket_t* socket);
// The descriptor, for waits over several sockets; -1 for an invalid handle.
int aud_socket_descriptor(aud_socket_t socket);

aud_error_t aud_socket_bind(aud_socket_t socket, const aud_sockaddr_in* address);
aud_error_t aud_socket_connect(aud_socket_t socket, const aud_sockaddr_in* address);
aud_error_t aud_socket_set_nonblocking(aud_socket_t socket, bool on);
aud_error_t aud_socket_local_address(aud_socket_t socket, aud_sockaddr_in* out);

// Group membership on the interface of that index; INVALIDPARAMETER when the group is not
// a multicast address.
aud_error_t aud_socket_join_group(aud_socket_t socket, std::uint32_t group, int interfaceIndex);
aud_error_t aud_socket_leave_group(aud_socket_t socket, std::uint32_t group, int interfaceIndex);
// The interface multicast leaves by; 0 for the default.
aud_error_t aud_socket_set_multicast_interface(aud_socket_t socket, int interfaceIndex);
aud_error_t aud_socket_set_multicast_loopback(aud_socket_t socket, bool on);
aud_error_t aud_socket_set_packet_info(aud_socket_t socket, bool on);
aud_error_t aud_socket_set_reuse_address(aud_socket_t socket, bool on);
// Ports are always shared as addresses are; succeeds without a call.
aud_error_t aud_socket_set_reuse_port(aud_socket_t socket, bool on);

// Each answers the byte count through out (which may be null).
aud_error_t aud_socket_send(aud_socket_t socket, const void* data, std::size_t size, std::size_t* sent);
aud_error_t aud_socket_sendto(aud_socket_t socket, const void* data, std::size_t size,
    const aud_sockaddr_in* to, std::size_t* sent);
aud_error_t aud_socket_recv(aud_socket_t socket, void* buffer, std::size_t size, std::size_t* received);
aud_error_t aud_socket_recvfrom(aud_socket_t socket, void* buffer, std::size_t size,
    aud_sockaddr_in* from, std::size_t* received);
// Also the destination address (with the socket's own port) and the receiving interface
// when asked for (either may be null); packet information must be on. NOTINITIALISED
// while the platform layer is not started.
aud_error_t aud_socket_recvmsg(aud_socket_t socket, void* buffer, std::size_t size,
    aud_sockaddr_in* from, aud_sockaddr_in* to, int* interfaceIndex, std::size_t* received);

} // namespace dante
