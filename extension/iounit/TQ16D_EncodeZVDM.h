#pragma once

#include "extension/iounit/DirectMonitorEncoder.h"

// The direct-monitoring commands of an I/O rack.
class TQ16D_EncodeZVDM final : public DirectMonitorEncoder {
public:
    using DirectMonitorEncoder::DirectMonitorEncoder;
};
