#pragma once

#include "extension/settings/gpio/IKIV_GPIOCustomControlItem.h"
#include "extension/settings/unit/SetupItemGPIOByte.h"

// The trigger of a GPIO custom control, "GPIOCustomControl<k>Trigger"; a member of the
// custom-control group.
class SetupItemGPIOCustomControlTrigger : public SetupItemGPIOByte<kiv_setup::IKIV_GPIOCustomControlItem, 2> {
};
