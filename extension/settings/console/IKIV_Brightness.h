#pragma once

#include "extension/settings/console/IKIV_RangeItem.h"

namespace kiv_setup {

// A brightness setting of the units (1 to 8); its kind tells which one.
class IKIV_Brightness : public IKIV_RangeItem<Quillmark::int32> {
public:
    static constexpr Quillmark::FUID iid { 0x84712F48, 0x68BC4F3A, 0x8747C0BF, 0x44115A57 };

    // 0 panel dark, 1 panel, 2 OLED, 3 screen.
    virtual Quillmark::int32 getKind() = 0;

protected:
    ~IKIV_Brightness() = default;
};

} // namespace kiv_setup
