#pragma once

#include "headamp/zorp/ZorpAddress.h"

#include <cstdint>

namespace ZORP {

constexpr std::uint32_t kVsockOpenDatagram = 0;

// What a slot is opened as: a datagram socket on the local address, bound to the port unless
// it is 0 (the system then binds it and chooses its interface at its first send).
struct VsockOpenRequest {
    std::uint32_t type { kVsockOpenDatagram };
    std::uint16_t localPort { 0 };
    std::uint16_t reserved0 { 0 };
    ZorpAddress localAddress;
    std::uint32_t reserved1 { 0 };
};

} // namespace ZORP
