#pragma once

#include "extension/settings/console/IKIV_RangeItem.h"

namespace kiv_setup {

// The time after which the channel displays go dark (0 to 7).
class IKIV_OLEDOffTime : public IKIV_RangeItem<Quillmark::int32> {
public:
    static constexpr Quillmark::FUID iid { 0x8D528C53, 0x64324E84, 0x9AC9E3F9, 0xDD32C9E1 };

protected:
    ~IKIV_OLEDOffTime() = default;
};

} // namespace kiv_setup
