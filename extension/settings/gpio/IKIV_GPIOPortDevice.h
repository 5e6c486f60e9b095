#pragma once

#include "extension/settings/gpio/IKIV_GPIOByteValue.h"
#include "extension/settings/gpio/IKIV_GPIOPortItem.h"

namespace kiv_setup {

// The external device of a port, 0 to 3. Reached through IKIV_GPIOPortItem.
class IKIV_GPIOPortDevice : public IKIV_GPIOByteValue<IKIV_GPIOPortItem> {
protected:
    ~IKIV_GPIOPortDevice() = default;
};

} // namespace kiv_setup
