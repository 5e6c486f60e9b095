#pragma once

#include "extension/settings/gpio/IKIV_GPIOByteValue.h"
#include "extension/settings/gpio/IKIV_GPIOCustomControlItem.h"

namespace kiv_setup {

// The type of a custom control, 0 to 3. Reached through IKIV_GPIOCustomControlItem.
class IKIV_GPIOCustomControlType : public IKIV_GPIOByteValue<IKIV_GPIOCustomControlItem> {
protected:
    ~IKIV_GPIOCustomControlType() = default;
};

} // namespace kiv_setup
