#pragma once

#include "extension/settings/console/IKIV_SetupItem.h"

namespace kiv_setup {

// A setting of the master GPIO enable or of one of the four external GPIO devices. Its items
// answer this id with their typed interface; the key tells which one.
class IKIV_GPIODeviceItem : public IKIV_SetupItem {
public:
    static constexpr Quillmark::FUID iid { 0xD2C7A1E4, 0x6F3B4A85, 0x9C0E51B8, 0xF47A3D96 };
    static constexpr Quillmark::uint8 kMasterDevice = 255;

    // 0 to 3 for devices 1 to 4, kMasterDevice for the master enable.
    virtual Quillmark::uint8 getDeviceIndex() = 0;

protected:
    ~IKIV_GPIODeviceItem() = default;
};

} // namespace kiv_setup
