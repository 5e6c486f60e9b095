#pragma once

#include "extension/settings/gpio/IKIV_GPIOByteValue.h"
#include "extension/settings/gpio/IKIV_GPIODeviceItem.h"

namespace kiv_setup {

// The model of an external GPIO device, 0 to 2. Reached through IKIV_GPIODeviceItem.
class IKIV_GPIODeviceModel : public IKIV_GPIOByteValue<IKIV_GPIODeviceItem> {
protected:
    ~IKIV_GPIODeviceModel() = default;
};

} // namespace kiv_setup
