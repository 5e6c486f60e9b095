#pragma once

#include "extension/settings/unit/SetupItemGPIOSwitch.h"

// Whether an external GPIO device is used, "GPIODevice<d>Enable", under the path given for
// it ("gpi/gpi_device_<d>/enable").
class SetupItemGPIODeviceEnable : public SetupItemGPIOSwitch {
public:
    using SetupItemGPIOSwitch::SetupItemGPIOSwitch;
};
