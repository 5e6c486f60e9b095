#pragma once

#include "extension/settings/gpio/IKIV_GPIOByteValue.h"
#include "extension/settings/gpio/IKIV_GPIOPortItem.h"

namespace kiv_setup {

// The port of a port's external device. Reached through IKIV_GPIOPortItem.
class IKIV_GPIOPortDevicePort : public IKIV_GPIOByteValue<IKIV_GPIOPortItem> {
protected:
    ~IKIV_GPIOPortDevicePort() = default;
};

} // namespace kiv_setup
