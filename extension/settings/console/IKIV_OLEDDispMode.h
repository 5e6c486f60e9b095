#pragma once

#include "extension/settings/console/IKIV_RangeItem.h"

namespace kiv_setup {

// The display mode of the fader unit's channel displays (1 to 8).
class IKIV_OLEDDispMode : public IKIV_RangeItem<Quillmark::int32> {
public:
    static constexpr Quillmark::FUID iid { 0x315C82F0, 0x695A4821, 0x9783122A, 0xEC4BCA81 };

protected:
    ~IKIV_OLEDDispMode() = default;
};

} // namespace kiv_setup
