#pragma once

#include "extension/iounit/DirectMonitorEncoder.h"

// The direct-monitoring commands of the MADI and Dante interface.
class TQ64D_MADI_EncodeZVDM final : public DirectMonitorEncoder {
public:
    using DirectMonitorEncoder::DirectMonitorEncoder;
};
