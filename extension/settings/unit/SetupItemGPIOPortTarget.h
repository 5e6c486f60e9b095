#pragma once

#include "extension/settings/gpio/IKIV_GPIOPortItem.h"
#include "extension/settings/unit/SetupItemGPIOByte.h"

// The target of a GPIO port, "GPIO<In|Out>Port<n>Target"; a
// member of the port groups.
class SetupItemGPIOPortTarget : public SetupItemGPIOByte<kiv_setup::IKIV_GPIOPortItem, 2> {
};
