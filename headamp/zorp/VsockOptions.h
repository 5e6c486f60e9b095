#pragma once

#include "headamp/zorp/VsockEvent.h"

#include <cstdint>

namespace ZORP {

// Completions are reported through the callback (the only mode of the layer).
constexpr std::uint32_t kVsockCallbackFlag = 0x40;
// A datagram socket is bound to its local address also with port 0, so that what it sends
// leaves by that address's network.
constexpr std::uint32_t kVsockBindAddressFlag = 0x80;

// Runs on the socket task with the interface lock held: it may take other locks but must not
// call back into the socket layer.
using VsockCallback = void (*)(std::int32_t slotId, const VsockEvent& event);

struct VsockOptions {
    std::uint32_t flags { kVsockCallbackFlag };
    std::uint64_t reserved { 0 };
    VsockCallback callback { nullptr };
};

} // namespace ZORP
