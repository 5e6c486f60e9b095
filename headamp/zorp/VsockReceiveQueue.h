#pragma once

#include <cstdint>

namespace ZORP {

constexpr std::uint32_t kVsockRingWords = 2048;
constexpr std::uint32_t kVsockQueueArmed = 2;
constexpr std::uint32_t kVsockQueueReporting = 3;

// A slot's received datagrams: entries of the sender (7 words), the length (1 word) and the
// data rounded up to whole words, wrapping around the ring. (read - write - 1) modulo the
// ring size words are free, so 2047 words are usable.
struct VsockReceiveQueue {
    std::uint32_t state { 0 };
    std::uint32_t lastResult { 0 };
    std::uint32_t ring[kVsockRingWords] {};
    std::uint32_t readIndex { 0 };
    std::uint32_t writeIndex { 0 };
};

} // namespace ZORP
