#pragma once

#include "headamp/zorp/ZorpHostInfo.h"
#include "headamp/zorp/ZorpTimer.h"
#include "headamp/zorp/ZorpTxData.h"

#include <cstdint>

namespace ZORP {

// A host of the host table, aged out after silence.
struct ZorpLocalHost {
    ZorpHostInfo info;
    std::uint32_t reserved { 0 };
    ZorpTimer ageing;
    std::uint8_t changed { 0 };
    std::uint8_t alive { 0 };
    ZorpTxData reply;
};

} // namespace ZORP
