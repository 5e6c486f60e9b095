/*
 * Builds and parses presence datagrams and sends them over IPv6 UDP. presenceDatagram and
 * parsePresence mirror each other: fixed fields up to offset 152, then two lists, each a count
 * byte, three more bytes and 12 bytes per entry. A PresenceSender comes from one of its static
 * functions, which check the target and open the socket; it then owns that socket until it is
 * moved from or destroyed. Building is apart from sending, so send takes ready bytes.
 */
#include "sim/common/Presence.h"

#include <arpa/inet.h>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {

namespace {

void putEntries(Bytes& bytes, const std::vector<PresenceEntry>& entries)
{
    bytes.push_back(static_cast<std::uint8_t>(entries.size()));
    bytes.insert(bytes.end(), 3, 0);
    for (const PresenceEntry& entry : entries) {
        put16(bytes, entry.state);
        put16(bytes, entry.word2);
        put64(bytes, entry.peerId);
    }
}

std::vector<PresenceEntry> readEntries(const Bytes& bytes, std::size_t offset, std::size_t count)
{
    std::vector<PresenceEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = offset + 12 * i;
        entries.push_back({ get16(bytes, at), get16(bytes, at + 2), get64(bytes, at + 4) });
    }
    return entries;
}

} // namespace

std::optional<PresenceInfo> parsePresence(const Bytes& bytes)
{
    // The 160 bytes are the 152 fixed ones and two empty lists of 4 bytes, so the fixed offsets
    // below can be read once this holds.
    if (bytes.size() < 160 || std::memcmp(bytes.data(), "VKWP", 4) != 0)
        return std::nullopt;
    std::size_t remote = bytes[152];
    // The second count sits behind the first list, so that list must fit before the count is read.
    if (bytes.size() < 160 + 12 * remote)
        return std::nullopt;
    std::size_t monitor = bytes[156 + 12 * remote];
    // With 2 remote and 1 monitor entries the second count lies at 180, its entry at 184, and the
    // total is 196. Bytes beyond the total are accepted, as the length field is compared with the
    // total and not with the size.
    std::size_t total = 160 + 12 * (remote + monitor);
    if (bytes.size() < total || (std::uint32_t(get16(bytes, 4)) << 16 | get16(bytes, 6)) != total)
        return std::nullopt;
    PresenceInfo info;
    info.modelId = get16(bytes, 20);
    info.protocolVersion = get16(bytes, 24);
    info.protocolWord = get16(bytes, 26);
    info.version = std::uint32_t(get16(bytes, 28)) << 16 | get16(bytes, 30);
    info.deviceId = get64(bytes, 36);
    info.workgroupId = get64(bytes, 44);
    const char* name = reinterpret_cast<const char*>(bytes.data() + 52);
    info.shortName.assign(name, strnlen(name, 16));
    for (std::size_t i = 0; i < 32; ++i) {
        char16_t unit = char16_t(bytes[68 + 2 * i] | bytes[69 + 2 * i] << 8);
        if (unit == 0)
            break;
        info.name.push_back(unit);
    }
    info.stateWord = get16(bytes, 132);
    info.tcpPort = get16(bytes, 134);
    info.secondStateWord = get16(bytes, 136);
    info.remoteList = readEntries(bytes, 156, remote);
    info.monitorList = readEntries(bytes, 160 + 12 * remote, monitor);
    return info;
}

Bytes presenceDatagram(const PresenceInfo& info)
{
    std::uint32_t total = static_cast<std::uint32_t>(160 + 12 * (info.remoteList.size() + info.monitorList.size()));
    Bytes bytes = vkwpMessage(152, 0, 0);
    // The lists are not appended yet, so their bytes are counted ahead. One entry in all gives 172
    // here and 160 at offset 12.
    set32(bytes, 4, total);
    set32(bytes, 12, total - 12);
    set16(bytes, 20, info.modelId);
    set16(bytes, 24, info.protocolVersion);
    set16(bytes, 26, info.protocolWord);
    set32(bytes, 28, info.version);
    set64(bytes, 36, info.deviceId);
    set64(bytes, 44, info.workgroupId);
    std::memcpy(bytes.data() + 52, info.shortName.data(), std::min<std::size_t>(info.shortName.size(), 16));
    for (std::size_t i = 0; i < info.name.size() && i < 32; ++i) {
        bytes[68 + 2 * i] = static_cast<std::uint8_t>(info.name[i]);
        bytes[69 + 2 * i] = static_cast<std::uint8_t>(info.name[i] >> 8);
    }
    set16(bytes, 132, info.stateWord);
    set16(bytes, 134, info.tcpPort);
    set16(bytes, 136, info.secondStateWord);
    putEntries(bytes, info.remoteList);
    putEntries(bytes, info.monitorList);
    return bytes;
}

std::optional<PresenceSender> PresenceSender::toInterface(const std::string& interface, std::uint16_t port)
{
    unsigned index = ::if_nametoindex(interface.c_str());
    if (index == 0)
        return std::nullopt;
    int socket = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return std::nullopt;
    // Multicast leaves by the interface set here; the socket has no owner yet, so a failure closes
    // it by hand.
    if (::setsockopt(socket, IPPROTO_IPV6, IPV6_MULTICAST_IF, &index, sizeof index) != 0) {
        ::close(socket);
        return std::nullopt;
    }
    return PresenceSender(socket, "ff02::1", index, port);
}

std::optional<PresenceSender> PresenceSender::toAddress(const std::string& address, std::uint16_t port)
{
    // Only proves that the address is numeric IPv6; the constructor converts it again without
    // looking at the result.
    in6_addr probe;
    if (::inet_pton(AF_INET6, address.c_str(), &probe) != 1)
        return std::nullopt;
    int socket = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return std::nullopt;
    return PresenceSender(socket, address, 0, port);
}

std::optional<PresenceSender> PresenceSender::open(const Target& target)
{
    // A named interface that fails yields none; the address is not tried instead.
    if (!target.interface.empty())
        return toInterface(target.interface, target.port);
    if (!target.address.empty())
        return toAddress(target.address, target.port);
    return std::nullopt;
}

PresenceSender::PresenceSender(int socket, const std::string& address, std::uint32_t scope, std::uint16_t port)
    : m_socket(socket)
{
    sockaddr_in6 target {};
    target.sin6_family = AF_INET6;
    target.sin6_port = htons(port);
    target.sin6_scope_id = scope;
    ::inet_pton(AF_INET6, address.c_str(), &target.sin6_addr);
    static_assert(sizeof target == sizeof m_target);
    std::memcpy(m_target, &target, sizeof target);
}

PresenceSender::PresenceSender(PresenceSender&& other) noexcept
    : m_socket(other.m_socket)
{
    std::memcpy(m_target, other.m_target, sizeof m_target);
    // The socket has one owner; without this the moved-from object's destructor would close it
    // under the new one.
    other.m_socket = -1;
}

PresenceSender::~PresenceSender()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

bool PresenceSender::send(const Bytes& datagram)
{
    // True means that the system took the whole datagram, not that a peer received it.
    return ::sendto(m_socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(m_target),
               sizeof m_target)
        == static_cast<ssize_t>(datagram.size());
}

} // namespace sim
