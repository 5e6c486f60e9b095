#pragma once

#include "extension/settings/console/IKIV_RangeItem.h"

namespace kiv_setup {

// The delay of the talk-back smart switch (0 to 4).
class IKIV_SmartSwitchTalkBackDelay : public IKIV_RangeItem<Quillmark::int32> {
public:
    static constexpr Quillmark::FUID iid { 0x3D190DF2, 0x94D64A4F, 0x918D4520, 0x0FA53785 };

protected:
    ~IKIV_SmartSwitchTalkBackDelay() = default;
};

} // namespace kiv_setup
