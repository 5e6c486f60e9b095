#pragma once

#include "headamp/zorp/ZorpAddress.h"
#include "headamp/zorp/ZorpHostInfo.h"

#include <cstdint>

namespace ZORP {

// Service kinds: advertise (answer queries for the name), query (ask for it every interval),
// or both. Any other kind counts as advertise.
constexpr std::uint8_t kZorpAdvertise = 1;
constexpr std::uint8_t kZorpQuery = 2;
constexpr std::uint8_t kZorpQueryAndAdvertise = 3;

// One service a caller registers. The name and the payload are copied.
struct ZorpServiceRequest {
    std::uint8_t kind { kZorpAdvertise };
    std::uint8_t hardwareAddress[kZorpHardwareAddressBytes] {};
    std::uint8_t reserved { 0 };
    // The network's own address, and its netmask for the directed broadcast.
    ZorpAddress localAddress;
    ZorpAddress netmask;
    // The destination port; also the local port for kinds other than query.
    std::uint16_t port { 0 };
    // Family 0 and all bytes zero for the network's directed broadcast.
    ZorpAddress destination;
    std::uint8_t nameLength { 0 };
    const std::uint8_t* name { nullptr };
    // Required for the querying kinds.
    std::uint32_t intervalMs { 0 };
    std::uint16_t payloadLength { 0 };
    const std::uint8_t* payload { nullptr };
};

} // namespace ZORP
