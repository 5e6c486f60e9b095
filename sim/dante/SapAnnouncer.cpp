#include "sim/dante/SapAnnouncer.h"

#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {

namespace {

constexpr const char* kSapGroup = "239.255.255.255";
constexpr std::uint16_t kSapPort = 9875;
constexpr std::uint8_t kSapVersion1 = 0x20;
constexpr std::uint8_t kSapDeletion = 0x04;

} // namespace

SapAnnouncer::SapAnnouncer(Stream stream)
    : m_stream(std::move(stream))
{
}

SapAnnouncer::~SapAnnouncer()
{
    if (m_socket >= 0)
        close(m_socket);
}

bool SapAnnouncer::open(const std::string& interfaceAddress)
{
    in_addr local {};
    if (inet_pton(AF_INET, interfaceAddress.c_str(), &local) != 1) {
        std::fprintf(stderr, "sim_dante: bad SAP interface address %s\n", interfaceAddress.c_str());
        return false;
    }
    m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    unsigned char loop = 1;
    if (m_socket < 0 || setsockopt(m_socket, IPPROTO_IP, IP_MULTICAST_IF, &local, sizeof local) != 0
        || setsockopt(m_socket, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop) != 0) {
        std::perror("sim_dante: SAP socket");
        return false;
    }
    return true;
}

bool SapAnnouncer::announce() const
{
    return send(packet(false));
}

bool SapAnnouncer::withdraw() const
{
    return send(packet(true));
}

Bytes SapAnnouncer::packet(bool deletion) const
{
    in_addr origin {};
    inet_pton(AF_INET, m_stream.origin.c_str(), &origin);
    std::uint32_t source = ntohl(origin.s_addr);
    std::string session = std::to_string(m_stream.sessionId);
    std::string sdp = "v=0\r\n"
                      "o=- "
        + session + " " + session + " IN IP4 " + m_stream.origin + "\r\n" + "s=" + m_stream.device + " : 1\r\n"
        + "c=IN IP4 " + m_stream.group + "/32\r\n" + "t=0 0\r\n" + "a=keywds:Dante\r\n" + "m=audio 5004 RTP/AVP 97\r\n"
        + "i=" + std::to_string(m_stream.channels) + " channels\r\n" + "a=recvonly\r\n" + "a=rtpmap:97 L24/48000/"
        + std::to_string(m_stream.channels) + "\r\n" + "a=ptime:1\r\n"
        + "a=ts-refclk:ptp=IEEE1588-2008:00-1D-C1-FF-FE-12-34-56:0\r\n" + "a=mediaclk:direct=0\r\n";
    Bytes out;
    out.push_back(static_cast<std::uint8_t>(kSapVersion1 | (deletion ? kSapDeletion : 0)));
    out.push_back(0); // no authentication data
    put16(out, static_cast<std::uint16_t>(m_stream.sessionId | 1)); // the message id hash: never 0
    put32(out, source);
    const char type[] = "application/sdp";
    out.insert(out.end(), type, type + sizeof type);
    out.insert(out.end(), sdp.begin(), sdp.end());
    return out;
}

bool SapAnnouncer::send(const Bytes& packet) const
{
    sockaddr_in group {};
    group.sin_family = AF_INET;
    group.sin_port = htons(kSapPort);
    inet_pton(AF_INET, kSapGroup, &group.sin_addr);
    return m_socket >= 0
        && sendto(m_socket, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&group), sizeof group)
        == static_cast<ssize_t>(packet.size());
}

} // namespace sim
