#pragma once

#include "extension/settings/console/IKIV_SwitchItem.h"

namespace kiv_setup {

// Whether the fader units align their channels (0 or 1).
class IKIV_ChAlign : public IKIV_SwitchItem {
public:
    static constexpr Quillmark::FUID iid { 0x67C81D30, 0x2F6C493F, 0xA4DB4D1D, 0x4A0037B3 };

protected:
    ~IKIV_ChAlign() = default;
};

} // namespace kiv_setup
