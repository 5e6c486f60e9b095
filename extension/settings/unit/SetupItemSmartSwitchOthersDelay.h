#pragma once

#include "extension/settings/console/IKIV_SmartSwitchOthersDelay.h"
#include "extension/settings/unit/SetupItemSmartSwitchDelay.h"

// The delay of the other smart switches, "SmartSwitchOthersDelay".
class SetupItemSmartSwitchOthersDelay : public SetupItemSmartSwitchDelay<kiv_setup::IKIV_SmartSwitchOthersDelay> {
};
