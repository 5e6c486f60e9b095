#pragma once

#include "extension/settings/gpio/IKIV_GPIOByteValue.h"
#include "extension/settings/gpio/IKIV_GPIODeviceItem.h"

namespace kiv_setup {

// Whether the GPIO master or one device is enabled. Reached through IKIV_GPIODeviceItem.
class IKIV_GPIODeviceEnable : public IKIV_GPIOByteValue<IKIV_GPIODeviceItem> {
protected:
    ~IKIV_GPIODeviceEnable() = default;
};

} // namespace kiv_setup
