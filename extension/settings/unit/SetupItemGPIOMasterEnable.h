#pragma once

#include "extension/settings/unit/SetupItemGPIOSwitch.h"

// Whether the GPIO ports work at all, "GPIOMasterEnable".
class SetupItemGPIOMasterEnable : public SetupItemGPIOSwitch {
public:
    SetupItemGPIOMasterEnable()
        : SetupItemGPIOSwitch("gpi/gpi_enable")
    {
    }
};
