#pragma once

#include "extension/settings/console/IKIV_FlagItem.h"

namespace kiv_setup {

// The PC keyboard emulation mode of the master unit.
class IKIV_PCKeyboardEmulation : public IKIV_FlagItem {
public:
    static constexpr Quillmark::FUID iid { 0xA9BF39DD, 0x63AE4387, 0xA9AA5C4D, 0xF2C145FF };

protected:
    ~IKIV_PCKeyboardEmulation() = default;
};

} // namespace kiv_setup
