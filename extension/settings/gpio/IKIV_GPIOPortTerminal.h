#pragma once

#include "extension/settings/gpio/IKIV_GPIOByteValue.h"
#include "extension/settings/gpio/IKIV_GPIOPortItem.h"

namespace kiv_setup {

// The terminal of a port, 0 or 1. Reached through IKIV_GPIOPortItem.
class IKIV_GPIOPortTerminal : public IKIV_GPIOByteValue<IKIV_GPIOPortItem> {
protected:
    ~IKIV_GPIOPortTerminal() = default;
};

} // namespace kiv_setup
