#pragma once

#include "dante/stack/support/Error.h"

#include <cstddef>
#include <cstdint>

// AES67 stream announcements: a SAP packet (Session Announcement Protocol) carrying an SDP
// description (Session Description Protocol), read into one record.
namespace dante {

inline constexpr std::uint16_t SAP_PORT = 9875;
inline constexpr const char* SAP_GROUP = "239.255.255.255";

// Which parts of the description were present.
enum : unsigned {
    SDP_HAS_ORIGIN = 0x001,
    SDP_HAS_CONNECTION = 0x002,
    SDP_HAS_TIMING = 0x004,
    SDP_HAS_MEDIA = 0x008,
    SDP_HAS_RTPMAP = 0x010,
    SDP_HAS_PTIME = 0x020,
    SDP_HAS_REFCLK = 0x040,
    SDP_HAS_MEDIACLK = 0x080,
};

enum : std::uint8_t {
    SDP_DIRECTION_NONE = 0,
    SDP_DIRECTION_SENDONLY = 1,
    SDP_DIRECTION_RECVONLY = 2,
    SDP_DIRECTION_SENDRECV = 3,
};

inline constexpr std::size_t SDP_USER_SIZE = 16;
inline constexpr std::size_t SDP_NAME_SIZE = 64;
inline constexpr std::size_t SDP_INFO_SIZE = 128;
inline constexpr std::size_t SDP_PTP_DOMAIN_SIZE = 16;
inline constexpr std::size_t SDP_GRANDMASTER_SIZE = 6;

// Addresses in network order. All fields zero unless set.
struct sdp_session {
    // From the SAP header.
    bool deletion;
    std::uint16_t messageHash;
    std::uint32_t source;
    // From the SDP text.
    unsigned present;
    char user[SDP_USER_SIZE];
    std::uint64_t sessionId;
    std::uint64_t sessionVersion;
    std::uint32_t originAddress;
    char name[SDP_NAME_SIZE];
    char information[SDP_INFO_SIZE];
    std::uint32_t connectionAddress;
    std::uint8_t ttl;
    std::uint8_t addressCount;
    std::uint16_t port;
    std::uint16_t portCount;
    std::uint8_t payloadType;
    std::uint32_t sampleRate;
    std::uint16_t sampleWidth;
    std::uint16_t channels;
    std::uint32_t packetTimeMicroseconds;
    // The EUI-64 grandmaster identity without its middle FF FE.
    std::uint8_t grandmaster[SDP_GRANDMASTER_SIZE];
    char ptpDomain[SDP_PTP_DOMAIN_SIZE];
    std::uint32_t mediaClockOffset;
    char mediaTitle[SDP_INFO_SIZE];
    bool dante;
    std::uint8_t direction;
};

// Reads a SAP packet and its SDP text. NODATA for 8 bytes or fewer; NOTSUPPORTED for
// another SAP version, an encrypted or compressed packet, or an SDP version other than 0;
// INVALIDDATA for anything malformed.
aud_error_t get_sdp_parsed_structure(const std::uint8_t* packet, std::size_t length, sdp_session* out);

// The SDP text alone (from "v=0" on).
aud_error_t sdp_parse_text(const char* text, std::size_t length, sdp_session* out);

} // namespace dante
