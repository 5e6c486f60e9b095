#pragma once

#include "extension/settings/gpio/IKIV_GPIOPortItem.h"
#include "extension/settings/unit/SetupItemGPIOByte.h"

// The terminal of a GPIO port, "GPIO<In|Out>Port<n>Terminal"; a
// member of the port groups.
class SetupItemGPIOPortTerminal : public SetupItemGPIOByte<kiv_setup::IKIV_GPIOPortItem, 1> {
};
