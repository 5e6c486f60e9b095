#pragma once

#include "headamp/zorp/ZorpAddress.h"
#include "headamp/zorp/ZorpHostInfo.h"
#include "headamp/zorp/ZorpPacket.h"
#include "headamp/zorp/ZorpTimer.h"
#include "headamp/zorp/ZorpTxData.h"

#include <cstdint>

namespace ZORP {

// A registered service with its built datagram.
struct ZorpService {
    std::int32_t id { -1 };
    std::uint8_t kind { 0 };
    std::uint8_t flagField3 { 0 };
    std::uint8_t flagField4 { 0 };
    std::uint32_t reserved { 0 };
    std::uint8_t explicitDestination { 0 };
    ZorpAddress destination;
    std::uint8_t nameLength { 0 };
    std::uint8_t name[kZorpNameBytes] {};
    std::uint16_t payloadLength { 0 };
    std::uint8_t payload[kZorpPayloadBytes] {};
    std::uint8_t datagram[kZorpDatagramBytes] {};
    std::uint32_t datagramLength { 0 };
    ZorpTxData transmit;
    std::uint32_t intervalMs { 0 };
    ZorpTimer timer;
    std::uint8_t started { 0 };
};

} // namespace ZORP
