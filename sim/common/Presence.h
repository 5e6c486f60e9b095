#pragma once

#include "sim/common/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// One entry of a presence link list: state word, second word, peer id.
struct PresenceEntry {
    std::uint16_t state { 0 };
    std::uint16_t word2 { 0 };
    std::uint64_t peerId { 0 };
};

// The fields of a presence datagram that a peer announces.
struct PresenceInfo {
    std::uint16_t modelId { 0 };
    std::uint16_t protocolVersion { 256 };
    std::uint16_t protocolWord { 256 };
    std::uint32_t version { 0x01000000 };
    std::uint64_t deviceId { 0 };
    std::uint64_t workgroupId { 0 };
    std::string shortName;
    std::u16string name;
    std::uint16_t stateWord { 0 };
    std::uint16_t tcpPort { 0 };
    std::uint16_t secondStateWord { 0 };
    std::vector<PresenceEntry> remoteList;
    std::vector<PresenceEntry> monitorList;
};

// The datagram: 160 + 12 x (entries of both lists) bytes, each list's count in a byte, so
// that the longest is kMostPresenceBytes.
constexpr std::size_t kMostPresenceBytes = 160 + 12 * 2 * std::size_t { std::numeric_limits<std::uint8_t>::max() };
Bytes presenceDatagram(const PresenceInfo& info);
// The fields of a received datagram; empty when it is shorter than 160 bytes, has another
// magic or a length field that does not match its lists.
std::optional<PresenceInfo> parsePresence(const Bytes& bytes);

// Sends datagrams to ff02::1 port 50000 on one interface, or to one address.
class PresenceSender {
public:
    static std::optional<PresenceSender> toInterface(const std::string& interface, std::uint16_t port);
    static std::optional<PresenceSender> toAddress(const std::string& address, std::uint16_t port);
    // The options "--interface" and "--presence-to" of the simulated peers: the
    // interface when it is given, else the address. Empty when neither is given.
    struct Target {
        std::string interface;
        std::string address;
        std::uint16_t port { 50000 };
        bool isSet() const { return !interface.empty() || !address.empty(); }
    };
    static std::optional<PresenceSender> open(const Target& target);
    PresenceSender(PresenceSender&& other) noexcept;
    ~PresenceSender();

    bool send(const Bytes& datagram);

private:
    PresenceSender(int socket, const std::string& address, std::uint32_t scope, std::uint16_t port);

    int m_socket;
    unsigned char m_target[28];
};

} // namespace sim
