#pragma once

#include "extension/settings/console/IKIV_SetupItem.h"

namespace kiv_setup {

// A setting of one of the master unit's 32 input or 32 output GPIO ports. Its items answer
// this id with their typed interface; the key tells which one.
class IKIV_GPIOPortItem : public IKIV_SetupItem {
public:
    static constexpr Quillmark::FUID iid { 0x8E41B6D0, 0x2A974C3F, 0xB5E80D6C, 0x9F172A4B };

    // 0 input, 1 output.
    virtual Quillmark::uint8 getPortDirection() = 0;
    // 0 to 31 for ports 1 to 32.
    virtual Quillmark::uint8 getPortIndex() = 0;

protected:
    ~IKIV_GPIOPortItem() = default;
};

} // namespace kiv_setup
