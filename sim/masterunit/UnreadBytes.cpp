#include "sim/masterunit/UnreadBytes.h"

#include <cerrno>
#include <cstddef>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {

namespace {

// The reply to one socket's look-up: its header and the socket's record, with room for the
// attributes that follow it.
constexpr std::size_t kReplyBytes = 4096;

// The receive queue of the socket at the other end of socket's connection, which has the
// connection's addresses the other way round; 0 when there is none.
std::uint64_t peerReceiveQueue(int socket)
{
    sockaddr_in local {};
    sockaddr_in peer {};
    socklen_t length = sizeof local;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_family != AF_INET)
        return 0;
    length = sizeof peer;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return 0;
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } lookUp {};
    lookUp.header.nlmsg_len = sizeof lookUp;
    lookUp.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    lookUp.header.nlmsg_flags = NLM_F_REQUEST;
    lookUp.request.sdiag_family = AF_INET;
    lookUp.request.sdiag_protocol = IPPROTO_TCP;
    lookUp.request.idiag_states = ~0u;
    lookUp.request.id.idiag_sport = peer.sin_port;
    lookUp.request.id.idiag_dport = local.sin_port;
    lookUp.request.id.idiag_src[0] = peer.sin_addr.s_addr;
    lookUp.request.id.idiag_dst[0] = local.sin_addr.s_addr;
    lookUp.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    lookUp.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;

    const int diagnostics = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (diagnostics < 0)
        return 0;
    sockaddr_nl kernel {};
    kernel.nl_family = AF_NETLINK;
    alignas(nlmsghdr) std::uint8_t reply[kReplyBytes];
    ssize_t received = -1;
    if (::sendto(diagnostics, &lookUp, sizeof lookUp, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) == ssize_t(sizeof lookUp)) {
        // The kernel answers within the request.
        do
            received = ::recv(diagnostics, reply, sizeof reply, MSG_DONTWAIT);
        while (received < 0 && errno == EINTR);
    }
    ::close(diagnostics);
    const auto* header = reinterpret_cast<const nlmsghdr*>(reply);
    if (received < ssize_t(NLMSG_LENGTH(sizeof(inet_diag_msg))) || !NLMSG_OK(header, std::uint32_t(received))
        || header->nlmsg_type != SOCK_DIAG_BY_FAMILY)
        return 0;
    return static_cast<const inet_diag_msg*>(NLMSG_DATA(header))->idiag_rqueue;
}

} // namespace

std::uint64_t unreadBytes(int socket)
{
    int unacknowledged = 0;
    if (::ioctl(socket, SIOCOUTQ, &unacknowledged) != 0 || unacknowledged < 0)
        unacknowledged = 0;
    return std::uint64_t(unacknowledged) + peerReceiveQueue(socket);
}

} // namespace sim
