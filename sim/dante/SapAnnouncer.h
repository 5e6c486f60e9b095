#pragma once

#include "sim/common/Bytes.h"

#include <cstdint>
#include <string>

namespace sim {

// Announces one AES67 stream of a simulated Dante device: SAP packets carrying its SDP
// description, sent to the SAP group on the interface of a given address.
class SapAnnouncer {
public:
    struct Stream {
        std::string device;
        std::string origin; // the device's IPv4 address, named in the SDP origin
        std::string group; // the stream's multicast address
        std::uint64_t sessionId = 1;
        std::uint16_t channels = 2;
    };

    explicit SapAnnouncer(Stream stream);
    ~SapAnnouncer();
    SapAnnouncer(const SapAnnouncer&) = delete;
    SapAnnouncer& operator=(const SapAnnouncer&) = delete;

    // Opens the socket sending on the interface that holds interfaceAddress (which need not
    // be the origin); false with a message on failure.
    bool open(const std::string& interfaceAddress);
    bool announce() const;
    // The deletion packet of the stream.
    bool withdraw() const;

private:
    Bytes packet(bool deletion) const;
    bool send(const Bytes& packet) const;

    Stream m_stream;
    int m_socket = -1;
};

} // namespace sim
