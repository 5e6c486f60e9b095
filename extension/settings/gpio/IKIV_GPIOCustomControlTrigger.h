#pragma once

#include "extension/settings/gpio/IKIV_GPIOByteValue.h"
#include "extension/settings/gpio/IKIV_GPIOCustomControlItem.h"

namespace kiv_setup {

// The trigger of a custom control. Reached through IKIV_GPIOCustomControlItem.
class IKIV_GPIOCustomControlTrigger : public IKIV_GPIOByteValue<IKIV_GPIOCustomControlItem> {
protected:
    ~IKIV_GPIOCustomControlTrigger() = default;
};

} // namespace kiv_setup
