#pragma once

#include "headamp/zorp/ZorpResults.h"

#include <cstdint>

namespace ZORP {

constexpr std::uint32_t kZorpArrivalFlag = 0x1;
constexpr std::uint32_t kZorpSentFlag = 0x2;

// How the socket task's callback reaches the core: the "ZORPVSOCK" lock and the notify function.
struct ZorpSocketLockTable {
    ZorpResult (*take)(std::uint16_t id) { nullptr };
    ZorpResult (*give)(std::uint16_t id) { nullptr };
    std::uint16_t lockId { 0 };
    ZorpResult (*notify)(std::uint32_t type) { nullptr };
};

struct ZorpSocketEventValues {
    std::int32_t slotId { -1 };
    std::uint32_t flags { 0 };
    std::int32_t value { 0 };
    std::int32_t error { 0 };
    std::uint32_t count { 0 };
};

// What the socket task reported for one socket record: the live copy under "ZORPVSOCK", and
// the snapshot the service task works on.
struct ZorpSocketEvents {
    const ZorpSocketLockTable* table { nullptr };
    ZorpSocketEventValues snapshot;
    ZorpSocketEventValues live;
};

} // namespace ZORP
