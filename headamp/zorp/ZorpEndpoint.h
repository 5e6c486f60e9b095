#pragma once

#include "headamp/zorp/ZorpAddress.h"

#include <cstdint>

namespace ZORP {

// A port in host byte order and an address. Scope ids travel in network byte order inside
// the library and are swapped when an endpoint becomes an IPv6 socket address.
struct ZorpEndpoint {
    std::uint16_t port { 0 };
    std::uint16_t reserved { 0 };
    ZorpAddress address;
};

} // namespace ZORP
