#pragma once

#include "extension/settings/console/IKIV_SetupItem.h"

namespace kiv_setup {

// A setting of one of the 16 GPIO custom controls. Its items answer this id with their typed
// interface; the key tells which one.
class IKIV_GPIOCustomControlItem : public IKIV_SetupItem {
public:
    static constexpr Quillmark::FUID iid { 0x3B9F0C62, 0xD14E4E7A, 0x8A26C7F5, 0xE930B18D };

    // 0 to 15 for controls 1 to 16.
    virtual Quillmark::uint8 getControlIndex() = 0;

protected:
    ~IKIV_GPIOCustomControlItem() = default;
};

} // namespace kiv_setup
