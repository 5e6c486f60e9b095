#pragma once

#include "extension/settings/gpio/IKIV_GPIODeviceItem.h"
#include "extension/settings/gpio/IKIV_GPIOTextValue.h"

namespace kiv_setup {

// The network address of an external GPIO device, as text. Reached through IKIV_GPIODeviceItem.
class IKIV_GPIODeviceIP : public IKIV_GPIOTextValue<IKIV_GPIODeviceItem> {
protected:
    ~IKIV_GPIODeviceIP() = default;
};

} // namespace kiv_setup
