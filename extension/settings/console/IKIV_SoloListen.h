/*
 * Gives the inherited on/off operations an id of their own, so this setting can be asked for
 * separately.
 */
#pragma once

#include "extension/settings/console/IKIV_SwitchItem.h"

namespace kiv_setup {

// Whether solo listens (0 or 1).
class IKIV_SoloListen : public IKIV_SwitchItem {
public:
    static constexpr Quillmark::FUID iid { 0x2E6B4A90, 0x7C1D4B35, 0x8F0A6D9C, 0x3E517B24 };

protected:
    ~IKIV_SoloListen() = default;
};

} // namespace kiv_setup
