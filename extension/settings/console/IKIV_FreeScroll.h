#pragma once

#include "extension/settings/console/IKIV_SwitchItem.h"

namespace kiv_setup {

// Whether the fader units scroll freely (0 or 1).
class IKIV_FreeScroll : public IKIV_SwitchItem {
public:
    static constexpr Quillmark::FUID iid { 0xEE9C1CCF, 0xE8AD4726, 0x8334C623, 0x43F72053 };

protected:
    ~IKIV_FreeScroll() = default;
};

} // namespace kiv_setup
