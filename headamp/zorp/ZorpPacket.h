#pragma once

#include "headamp/zorp/ZorpAddress.h"
#include "headamp/zorp/ZorpHostInfo.h"
#include "headamp/zorp/ZorpPacketView.h"
#include "headamp/zorp/ZorpResults.h"

#include <cstdint>

// The discovery datagram: "ZORP", a big-endian length of what follows it, flags (bit 7 set for
// an announcement or answer, then a 3-bit and a 4-bit field), the family of the announced
// address, the address (16 bytes), the hardware address (6), the name length N (1 to 255) and
// the name, the big-endian payload length P (0 to 1024) and the payload: 33 + N + P bytes.
namespace ZORP {

constexpr std::uint32_t kZorpDatagramBytes = 1480;
constexpr std::uint32_t kZorpHeaderBytes = 33;
constexpr std::uint32_t kZorpShortestDatagram = 34;
constexpr std::uint32_t kZorpLengthFieldBytes = 6;
constexpr std::uint16_t kZorpLeastLength = 28;
constexpr std::uint16_t kZorpGreatestLength = 1306;
constexpr std::uint8_t kZorpAnnouncementFlag = 0x80;

// What a service puts in its datagram.
struct ZorpPacketFields {
    // Kinds 2 and 3 (bit 1 set) query; kind 1 only advertises.
    std::uint8_t kind { 0 };
    std::uint8_t flagField3 { 0 };
    std::uint8_t flagField4 { 0 };
    ZorpAddress localAddress;
    const std::uint8_t* hardwareAddress { nullptr };
    std::uint8_t nameLength { 0 };
    const std::uint8_t* name { nullptr };
    std::uint16_t payloadLength { 0 };
    const std::uint8_t* payload { nullptr };
};

// Writes the datagram of the fields into the buffer and its length; kZorpTooLong, writing
// nothing, when it would exceed the buffer. A name length of 0 is written as it stands.
ZorpResult buildPacket(const ZorpPacketFields& fields, std::uint8_t (&datagram)[kZorpDatagramBytes],
    std::uint32_t* datagramLength);
// Checks a received datagram and fills the view: kZorpMissingArgument without a view or bytes,
// kZorpBadDatagram for a datagram to drop. Bytes after the datagram's own length are ignored;
// the family byte is not checked.
ZorpResult parsePacket(ZorpPacketView* view, const std::uint8_t* received, std::uint32_t length);
// Describes the host of a parsed datagram (a family byte other than 6 is IPv4).
ZorpResult toHostInfo(ZorpHostInfo* info, const ZorpPacketView* view, const ZorpAddress* sender,
    const ZorpAddress* local);
// The identity of a host entry: kind, announced, sender and local address, and name.
bool sameHost(const ZorpHostInfo& first, const ZorpHostInfo& second);
// Whether anything an observer sees differs.
bool sameHostContent(const ZorpHostInfo& first, const ZorpHostInfo& second);
// 0 equal, 2 first lower, 1 first higher, kZorpMissingRange when a range is missing.
ZorpResult compareBytes(const std::uint8_t* first, const std::uint8_t* second, std::uint32_t length);

} // namespace ZORP
