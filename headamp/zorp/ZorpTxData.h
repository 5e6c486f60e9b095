#pragma once

#include "headamp/zorp/ZorpEndpoint.h"

#include <cstdint>

namespace ZORP {

// A datagram waiting in a socket record's transmit queue.
struct ZorpTxData {
    std::uint32_t queued { 0 };
    ZorpEndpoint destination;
    const std::uint8_t* datagram { nullptr };
    std::uint32_t length { 0 };
};

} // namespace ZORP
