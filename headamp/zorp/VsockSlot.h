#pragma once

#include "headamp/zorp/VsockOpenRequest.h"
#include "headamp/zorp/VsockOptions.h"
#include "headamp/zorp/VsockReceiveQueue.h"
#include "headamp/zorp/ZorpEndpoint.h"

#include <cstdint>

namespace ZORP {

constexpr std::uint32_t kVsockSlotFree = 0;
constexpr std::uint32_t kVsockSlotReserved = 1;
constexpr std::uint32_t kVsockSlotOpen = 3;
constexpr std::uint32_t kVsockKindDatagram = 1;
// Send states of a datagram slot.
constexpr std::uint32_t kVsockSendIdle = 0;
constexpr std::uint32_t kVsockSendRequested = 2;
constexpr std::uint32_t kVsockSendSent = 3;
constexpr std::uint32_t kVsockSendReporting = 4;
constexpr std::uint32_t kVsockReceiveBufferBytes = 2048;

// One socket of the layer. Everything past the state is read and written under the
// interface lock, on the socket task or by callers that hold it.
struct VsockSlot {
    std::uint32_t state { kVsockSlotFree };
    VsockOpenRequest request;
    VsockOptions options;
    std::int32_t registryIndex { -1 };
    std::uint64_t reserved { 0 };
    std::uint32_t kind { 0 };
    std::uint32_t sendState { kVsockSendIdle };
    const std::uint8_t* sendData { nullptr };
    std::uint32_t sendLength { 0 };
    std::int32_t sendResult { 0 };
    ZorpEndpoint destination;
    VsockReceiveQueue queue;
    std::uint8_t receiveBuffer[kVsockReceiveBufferBytes] {};
};

} // namespace ZORP
