#pragma once

#include "headamp/zorp/ZorpAddress.h"

namespace ZORP {

// One unicast address of a network adapter, with its netmask (IPv4).
struct VsockAddressEntry {
    ZorpAddress address;
    ZorpAddress netmask;
};

} // namespace ZORP
