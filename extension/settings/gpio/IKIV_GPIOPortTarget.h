#pragma once

#include "extension/settings/gpio/IKIV_GPIOByteValue.h"
#include "extension/settings/gpio/IKIV_GPIOPortItem.h"

namespace kiv_setup {

// What a port serves, 0 to 2; 0 leaves the port unused. Reached through IKIV_GPIOPortItem.
class IKIV_GPIOPortTarget : public IKIV_GPIOByteValue<IKIV_GPIOPortItem> {
protected:
    ~IKIV_GPIOPortTarget() = default;
};

} // namespace kiv_setup
