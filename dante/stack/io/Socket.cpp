/*
 * Wraps platform::Socket in functions that return result codes. Each checks its arguments first,
 * then makes the system call and passes its outcome through resultOf or countResult, which turn a
 * failure into the system's last error. That error is only valid until the next system call, so it
 * has to be read straight after the one that failed. Addresses cross the boundary through
 * endpointOf and recordOf.
 */
#include "dante/stack/io/Socket.h"

#include "dante/stack/io/Platform.h"
#include "platform/network/Socket.h"
#include "platform/system/SystemError.h"

#include <climits>
#include <memory>
#include <new>

namespace dante {
namespace {

aud_error_t lastError()
{
    return aud_error_from_system(platform::SystemError::last().code());
}

// The argument is the finished call's outcome, so lastError runs right after that call and only
// when it failed.
aud_error_t resultOf(bool done)
{
    return done ? AUD_SUCCESS : lastError();
}

platform::Endpoint endpointOf(const aud_sockaddr_in* address)
{
    return { address->sin_addr, aud_sockaddr_port(address) };
}

void recordOf(platform::Endpoint endpoint, aud_sockaddr_in* out)
{
    // Callers pass their optional address outputs on unchecked; a null one is skipped here.
    if (out)
        aud_sockaddr_from_address(out, endpoint.address, endpoint.port);
}

// The platform calls take an int, so larger sizes are capped: 3,000,000,000 bytes become
// 2,147,483,647 instead of turning negative.
int byteCount(std::size_t size)
{
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

aud_error_t countResult(int count, std::size_t* out)
{
    // Only a negative count is a failure; 0 is a success, as for an empty datagram. On failure the
    // caller's count is left as it was.
    if (count < 0)
        return lastError();
    if (out)
        *out = static_cast<std::size_t>(count);
    return AUD_SUCCESS;
}

} // namespace

aud_error_t aud_socket_create_udp(aud_socket_t* out)
{
    if (!out)
        return AUD_ERR_INVALIDPARAMETER;
    auto socket = std::make_unique<platform::Socket>();
    // The error code is computed before the unique_ptr destroys the unopened Socket on return, so
    // the clean-up can't replace it. The handle is handed out only after a successful open.
    if (!socket->open(platform::kAddressFamilyInet, platform::kSocketDatagram, 0))
        return lastError();
    *out = socket.release();
    return AUD_SUCCESS;
}

aud_error_t aud_socket_borrow(int descriptor, aud_socket_t* out)
{
    if (descriptor < 0 || !out)
        return AUD_ERR_INVALIDPARAMETER;
    *out = new (std::nothrow) platform::Socket(descriptor, platform::Socket::Borrowed {});
    // When memory runs out, the caller's handle has already been set to null.
    return *out ? AUD_SUCCESS : AUD_ERR_NOMEMORY;
}

// Takes the handle's address so that it can be cleared: a second close through the same variable
// returns INVALIDPARAMETER instead of deleting twice. Other copies of the handle are not cleared
// and must no longer be used.
aud_error_t aud_socket_close(aud_socket_t* socket)
{
    if (!socket || !*socket)
        return AUD_ERR_INVALIDPARAMETER;
    delete *socket;
    *socket = AUD_SOCKET_INVALID;
    return AUD_SUCCESS;
}

int aud_socket_descriptor(aud_socket_t socket)
{
    return socket ? socket->descriptor() : -1;
}

aud_error_t aud_socket_bind(aud_socket_t socket, const aud_sockaddr_in* address)
{
    if (!socket || !address)
        return AUD_ERR_INVALIDPARAMETER;
    // The endpoint built below carries only address and port, so another family has to be turned
    // away here.
    if (address->sin_family != AUD_AF_INET)
        return AUD_ERR_AFNOSUPPORT;
    return resultOf(socket->bind(endpointOf(address)));
}

aud_error_t aud_socket_connect(aud_socket_t socket, const aud_sockaddr_in* address)
{
    if (!socket || !address)
        return AUD_ERR_INVALIDPARAMETER;
    if (address->sin_family != AUD_AF_INET)
        return AUD_ERR_AFNOSUPPORT;
    return resultOf(socket->connect(endpointOf(address)));
}

aud_error_t aud_socket_set_nonblocking(aud_socket_t socket, bool on)
{
    if (!socket)
        return AUD_ERR_INVALIDPARAMETER;
    return resultOf(socket->setNonBlocking(on));
}

aud_error_t aud_socket_local_address(aud_socket_t socket, aud_sockaddr_in* out)
{
    if (!socket || !out)
        return AUD_ERR_INVALIDPARAMETER;
    auto local = socket->localEndpoint();
    if (!local)
        return lastError();
    // Reached only when the lookup succeeded, so a failure leaves the caller's record untouched.
    recordOf(*local, out);
    return AUD_SUCCESS;
}

aud_error_t aud_socket_join_group(aud_socket_t socket, std::uint32_t group, int interfaceIndex)
{
    if (!socket || !aud_address_is_multicast(group))
        return AUD_ERR_INVALIDPARAMETER;
    return resultOf(socket->joinGroup(group, interfaceIndex));
}

aud_error_t aud_socket_leave_group(aud_socket_t socket, std::uint32_t group, int interfaceIndex)
{
    if (!socket || !aud_address_is_multicast(group))
        return AUD_ERR_INVALIDPARAMETER;
    return resultOf(socket->leaveGroup(group, interfaceIndex));
}

aud_error_t aud_socket_set_multicast_interface(aud_socket_t socket, int interfaceIndex)
{
    if (!socket)
        return AUD_ERR_INVALIDPARAMETER;
    return resultOf(socket->setMulticastInterface(interfaceIndex));
}

aud_error_t aud_socket_set_multicast_loopback(aud_socket_t socket, bool on)
{
    if (!socket)
        return AUD_ERR_INVALIDPARAMETER;
    return resultOf(socket->setOption(platform::Socket::Option::MulticastLoopback, on));
}

aud_error_t aud_socket_set_packet_info(aud_socket_t socket, bool on)
{
    if (!socket)
        return AUD_ERR_INVALIDPARAMETER;
    return resultOf(socket->setOption(platform::Socket::Option::PacketInfo, on));
}

aud_error_t aud_socket_set_reuse_address(aud_socket_t socket, bool on)
{
    if (!socket)
        return AUD_ERR_INVALIDPARAMETER;
    return resultOf(socket->setOption(platform::Socket::Option::ReuseAddress, on));
}

aud_error_t aud_socket_set_reuse_port(aud_socket_t socket, bool)
{
    // The flag is ignored; only the handle is checked.
    return socket ? AUD_SUCCESS : AUD_ERR_INVALIDPARAMETER;
}

aud_error_t aud_socket_send(aud_socket_t socket, const void* data, std::size_t size, std::size_t* sent)
{
    // Null data is accepted with size 0, which sends an empty datagram.
    if (!socket || (!data && size))
        return AUD_ERR_INVALIDPARAMETER;
    return countResult(socket->send(data, byteCount(size)), sent);
}

aud_error_t aud_socket_sendto(aud_socket_t socket, const void* data, std::size_t size,
    const aud_sockaddr_in* to, std::size_t* sent)
{
    if (!socket || !to || (!data && size))
        return AUD_ERR_INVALIDPARAMETER;
    return countResult(socket->sendTo(data, byteCount(size), endpointOf(to)), sent);
}

aud_error_t aud_socket_recv(aud_socket_t socket, void* buffer, std::size_t size, std::size_t* received)
{
    if (!socket || !buffer)
        return AUD_ERR_INVALIDPARAMETER;
    // The count written can't exceed the capped size, so a buffer above INT_MAX bytes is filled
    // only in part.
    return countResult(socket->receive(buffer, byteCount(size)), received);
}

aud_error_t aud_socket_recvfrom(aud_socket_t socket, void* buffer, std::size_t size,
    aud_sockaddr_in* from, std::size_t* received)
{
    if (!socket || !buffer)
        return AUD_ERR_INVALIDPARAMETER;
    platform::Endpoint sender;
    aud_error_t result = countResult(socket->receiveFrom(buffer, byteCount(size), sender), received);
    // The sender is filled in only by a successful receive; after a failure the caller's address
    // keeps its old contents.
    if (result == AUD_SUCCESS)
        recordOf(sender, from);
    return result;
}

aud_error_t aud_socket_recvmsg(aud_socket_t socket, void* buffer, std::size_t size,
    aud_sockaddr_in* from, aud_sockaddr_in* to, int* interfaceIndex, std::size_t* received)
{
    if (!socket || !buffer)
        return AUD_ERR_INVALIDPARAMETER;
    // Checked after the arguments and before the receive, so no datagram is taken from the queue
    // when the layer is stopped.
    if (!aud_platform_is_started())
        return AUD_ERR_NOTINITIALISED;
    platform::Endpoint sender;
    platform::Socket::PacketInfo info;
    int count = socket->receiveWithInfo(buffer, byteCount(size), sender, info);
    // Has to come before localEndpoint below, whose own system call could overwrite the error of
    // the receive.
    aud_error_t result = countResult(count, received);
    if (result != AUD_SUCCESS)
        return result;
    recordOf(sender, from);
    if (to) {
        auto local = socket->localEndpoint();
        recordOf({ info.destination, local ? local->port : std::uint16_t(0) }, to);
    }
    if (interfaceIndex)
        *interfaceIndex = info.interfaceIndex;
    return AUD_SUCCESS;
}

} // namespace dante
