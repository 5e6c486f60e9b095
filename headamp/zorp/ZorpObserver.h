#pragma once

#include "headamp/zorp/ZorpHostInfo.h"

#include <cstdint>

namespace ZORP {

// Called with the main lock held: it must not call the core's operations.
using ZorpObserverCallback = void (*)(const ZorpHostInfo& host, bool alive);

struct ZorpObserver {
    std::uint16_t taskId { 0 };
    ZorpObserverCallback callback { nullptr };
};

} // namespace ZORP
