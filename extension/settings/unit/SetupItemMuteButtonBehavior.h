#pragma once

#include "extension/settings/console/IKIV_MuteButton.h"
#include "extension/settings/unit/SetupItemRange.h"

// The behaviour of the mute buttons, "MuteButton": continuous or toggling. It travels in
// the memory dump.
class SetupItemMuteButtonBehavior : public SetupItemRange<kiv_setup::IKIV_MuteButton> {
public:
    Quillmark::String getValueName(Quillmark::int32 value) override;
};
