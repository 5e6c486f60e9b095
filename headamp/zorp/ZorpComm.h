#pragma once

#include "headamp/zorp/VsockAddressEntry.h"
#include "headamp/zorp/ZorpAddress.h"
#include "headamp/zorp/ZorpList.h"
#include "headamp/zorp/ZorpPacket.h"
#include "headamp/zorp/ZorpSocketEvents.h"
#include "headamp/zorp/ZorpTxData.h"

#include <cstdint>
#include <optional>

namespace ZORP {

constexpr std::uint32_t kZorpCommClosed = 0;
constexpr std::uint32_t kZorpCommOpen = 1;
constexpr std::uint32_t kZorpCommFailed = 2;
constexpr std::uint32_t kZorpTransmitIdle = 0;
constexpr std::uint32_t kZorpTransmitSending = 1;
constexpr std::uint32_t kZorpTransmitWaiting = 2;
constexpr std::uint32_t kZorpTransmitDone = 3;
constexpr std::uint32_t kZorpAddressScratch = 10;
// Every service's and every host's transmit record fits in the queue at once.
constexpr std::uint32_t kZorpTransmitQueue = 36;

// The datagram socket of a network, with its receive and transmit state.
struct ZorpComm {
    std::int32_t slotId { -1 };
    ZorpSocketEvents* events { nullptr };
    std::uint16_t index { 0 };
    ZorpAddress localAddress;
    VsockAddressEntry addresses[kZorpAddressScratch] {};
    std::uint32_t pending { 0 };
    std::uint32_t length { 0 };
    std::uint8_t buffer[kZorpDatagramBytes] {};
    ZorpPacketView view;
    std::uint32_t transmitState { kZorpTransmitIdle };
    ZorpResult lastResult { 0 };
    std::optional<ZorpList<ZorpTxData>> transmitQueue;
    std::uint32_t openState { kZorpCommClosed };
};

} // namespace ZORP
