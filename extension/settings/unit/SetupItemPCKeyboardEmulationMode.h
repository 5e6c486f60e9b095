#pragma once

#include "extension/settings/console/IKIV_PCKeyboardEmulation.h"
#include "extension/settings/unit/SetupItemFlag.h"

// The PC keyboard emulation mode, "PCKeyboardEmulation". It travels in the memory dump.
class SetupItemPCKeyboardEmulationMode : public SetupItemFlag<kiv_setup::IKIV_PCKeyboardEmulation> {
};
