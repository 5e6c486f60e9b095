#pragma once

#include "extension/settings/gpio/IKIV_GPIOPortItem.h"
#include "extension/settings/unit/SetupItemGPIOByte.h"

// The external device of a GPIO port, "GPIO<In|Out>Port<n>Device"; a
// member of the port groups.
class SetupItemGPIOPortDevice : public SetupItemGPIOByte<kiv_setup::IKIV_GPIOPortItem, 8> {
};
