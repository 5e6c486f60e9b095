#pragma once

#include "extension/settings/gpio/IKIV_GPIOPortItem.h"
#include "extension/settings/unit/SetupItemGPIOByte.h"

// The first function of a GPIO port, "GPIO<In|Out>Port<n>Function1"; a
// member of the port groups.
class SetupItemGPIOPortFunction1 : public SetupItemGPIOByte<kiv_setup::IKIV_GPIOPortItem, 255> {
};
