#pragma once

#include "extension/settings/console/IKIV_JogOperation.h"
#include "extension/settings/unit/SetupItemFlag.h"

// Whether the jog wheel works during playback, "JogOperation". It travels in the memory dump.
class SetupItemJogOperationDuringPlayback : public SetupItemFlag<kiv_setup::IKIV_JogOperation> {
};
