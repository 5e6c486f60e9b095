#pragma once

#include "extension/settings/console/IKIV_SectionControl.h"
#include "extension/settings/unit/SetupItemFields.h"

// The sections of the fader unit's nine section buttons, "SectionControl"; its fields
// travel in the memory dump.
class SetupItemSectionControl : public SetupItemFields<kiv_setup::IKIV_SectionControl> {
};
