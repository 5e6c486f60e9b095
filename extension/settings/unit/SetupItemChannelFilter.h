#pragma once

#include "extension/settings/console/IKIV_ChFilter.h"
#include "extension/settings/unit/SetupItemFields.h"

// The channel filter of the fader unit, "ChFilter"; its fields travel in the memory dump.
class SetupItemChannelFilter : public SetupItemFields<kiv_setup::IKIV_ChFilter> {
};
