#pragma once

#include "extension/settings/gpio/IKIV_GPIOPortItem.h"
#include "extension/settings/unit/SetupItemGPIOByte.h"

// The port on the external device of a GPIO port, "GPIO<In|Out>Port<n>DevicePort"; a
// member of the port groups.
class SetupItemGPIOPortDevicePort : public SetupItemGPIOByte<kiv_setup::IKIV_GPIOPortItem, 64> {
};
