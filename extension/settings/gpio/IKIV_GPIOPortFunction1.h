#pragma once

#include "extension/settings/gpio/IKIV_GPIOByteValue.h"
#include "extension/settings/gpio/IKIV_GPIOPortItem.h"

namespace kiv_setup {

// The first function of a port. Reached through IKIV_GPIOPortItem.
class IKIV_GPIOPortFunction1 : public IKIV_GPIOByteValue<IKIV_GPIOPortItem> {
protected:
    ~IKIV_GPIOPortFunction1() = default;
};

} // namespace kiv_setup
