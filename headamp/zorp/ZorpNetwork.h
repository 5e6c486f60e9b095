#pragma once

#include "headamp/zorp/ZorpAddress.h"
#include "headamp/zorp/ZorpComm.h"
#include "headamp/zorp/ZorpList.h"
#include "headamp/zorp/ZorpService.h"

#include <cstdint>
#include <optional>

namespace ZORP {

constexpr std::uint32_t kZorpServicesPerNetwork = 4;

// A local address and port with its socket record and services. Port 0 for a network taken
// by a query, whose socket then takes an ephemeral port.
struct ZorpNetwork {
    ZorpAddress localAddress;
    std::uint16_t port { 0 };
    ZorpComm* comm { nullptr };
    std::optional<ZorpList<ZorpService>> services;
};

} // namespace ZORP
