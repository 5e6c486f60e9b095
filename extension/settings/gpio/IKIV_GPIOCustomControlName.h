#pragma once

#include "extension/settings/gpio/IKIV_GPIOCustomControlItem.h"
#include "extension/settings/gpio/IKIV_GPIOTextValue.h"

namespace kiv_setup {

// The name of a custom control. Reached through IKIV_GPIOCustomControlItem.
class IKIV_GPIOCustomControlName : public IKIV_GPIOTextValue<IKIV_GPIOCustomControlItem> {
protected:
    ~IKIV_GPIOCustomControlName() = default;
};

} // namespace kiv_setup
