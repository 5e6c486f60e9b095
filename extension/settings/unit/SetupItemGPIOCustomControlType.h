#pragma once

#include "extension/settings/gpio/IKIV_GPIOCustomControlItem.h"
#include "extension/settings/unit/SetupItemGPIOByte.h"

// The type of a GPIO custom control, "GPIOCustomControl<k>Type"; a member of the
// custom-control group.
class SetupItemGPIOCustomControlType : public SetupItemGPIOByte<kiv_setup::IKIV_GPIOCustomControlItem, 3> {
};
