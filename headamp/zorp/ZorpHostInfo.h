#pragma once

#include "headamp/zorp/ZorpAddress.h"

#include <cstdint>

namespace ZORP {

constexpr std::size_t kZorpHardwareAddressBytes = 6;
constexpr std::size_t kZorpNameBytes = 255;
constexpr std::size_t kZorpPayloadBytes = 1024;
constexpr std::size_t kZorpMagicBytes = 4;

// Host kinds: an announcement or answer (flag bit 7 set), a query (clear).
constexpr std::uint8_t kZorpHostAnnouncement = 1;
constexpr std::uint8_t kZorpHostQuery = 2;

// The description of a host taken from one datagram: a fixed-size record, copied whole.
struct ZorpHostInfo {
    std::uint8_t kind { 0 };
    std::uint8_t flagField3 { 0 };
    std::uint8_t flagField4 { 0 };
    ZorpAddress address;
    std::uint8_t hardwareAddress[kZorpHardwareAddressBytes] {};
    std::uint8_t nameLength { 0 };
    std::uint8_t name[kZorpNameBytes] {};
    std::uint16_t payloadLength { 0 };
    std::uint8_t payload[kZorpPayloadBytes] {};
    // The address of the network the datagram arrived on.
    ZorpAddress localAddress;
    // The datagram's source address (its port is not kept).
    ZorpAddress senderAddress;
    std::uint8_t magic[kZorpMagicBytes] {};
    std::uint8_t rawFlags { 0 };
    std::uint8_t rawFamily { 0 };
};

} // namespace ZORP
