#pragma once

#include "extension/settings/console/IKIV_RangeItem.h"

namespace kiv_setup {

// The behaviour of the fader unit's mute buttons (0 or 1).
class IKIV_MuteButton : public IKIV_RangeItem<Quillmark::int32> {
public:
    static constexpr Quillmark::FUID iid { 0xAA7E4767, 0x1F3D4879, 0xAD6FE291, 0x8CDB8893 };

protected:
    ~IKIV_MuteButton() = default;
};

} // namespace kiv_setup
