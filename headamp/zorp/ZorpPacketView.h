#pragma once

#include <cstdint>

namespace ZORP {

// A parsed datagram: pointers into the received bytes, nothing copied. Valid only while those
// bytes are.
struct ZorpPacketView {
    const std::uint8_t* datagram { nullptr };
    std::uint8_t flags { 0 };
    std::uint8_t family { 0 };
    const std::uint8_t* address { nullptr };
    const std::uint8_t* hardwareAddress { nullptr };
    std::uint8_t nameLength { 0 };
    const std::uint8_t* name { nullptr };
    std::uint16_t payloadLength { 0 };
    const std::uint8_t* payload { nullptr };
};

} // namespace ZORP
