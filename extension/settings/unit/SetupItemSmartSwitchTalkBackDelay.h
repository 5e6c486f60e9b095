#pragma once

#include "extension/settings/console/IKIV_SmartSwitchTalkBackDelay.h"
#include "extension/settings/unit/SetupItemSmartSwitchDelay.h"

// The delay of the talk-back smart switch, "SmartSwitchTalkBackDelay".
class SetupItemSmartSwitchTalkBackDelay : public SetupItemSmartSwitchDelay<kiv_setup::IKIV_SmartSwitchTalkBackDelay> {
};
