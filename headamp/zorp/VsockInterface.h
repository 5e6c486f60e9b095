#pragma once

#include "headamp/zorp/VsockSlot.h"
#include "headamp/zorp/ZorpResults.h"

#include <cstdint>

namespace ZORP {

constexpr std::uint32_t kVsockSlots = 64;
constexpr std::uint32_t kVsockLockTake = 1;
constexpr std::uint32_t kVsockLockGive = 0;

struct VsockInterface;

// The layer's operations by slot kind, in their fixed order. The handlers run on the socket
// task with the interface lock held.
struct VsockOperations {
    VsockSlot* (*slot)(VsockInterface* interface, std::int32_t slotId);
    ZorpResult (*close)(VsockInterface* interface, std::int32_t slotId, std::uint32_t reserved);
    void (*datagramReadable)(VsockInterface* interface, std::int32_t slotId);
    void (*datagramWritable)(VsockInterface* interface, std::int32_t slotId);
};

// The slot table "VSWSINT", named after its lock: lock(0, kVsockLockTake) takes it and
// lock(0, kVsockLockGive) gives it back.
struct VsockInterface {
    std::uint32_t initialised { 0 };
    std::uint32_t slotCount { kVsockSlots };
    VsockSlot* slots { nullptr };
    ZorpResult (*lock)(std::uint32_t zero, std::uint32_t take) { nullptr };
    VsockOperations operations {};
};

} // namespace ZORP
