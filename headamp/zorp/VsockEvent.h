#pragma once

#include <cstdint>

namespace ZORP {

// Event types of the socket layer's callback.
constexpr std::uint32_t kVsockDatagramSent = 4;
constexpr std::uint32_t kVsockDatagramArrived = 5;

// A completion: its type and a byte count, or a negative result code.
struct VsockEvent {
    std::uint32_t type { 0 };
    std::int32_t value { 0 };
};

} // namespace ZORP
