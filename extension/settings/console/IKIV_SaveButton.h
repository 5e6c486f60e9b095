#pragma once

#include "extension/settings/console/IKIV_RangeItem.h"

namespace kiv_setup {

// The operation of the master unit's save button (0 or 1).
class IKIV_SaveButton : public IKIV_RangeItem<Quillmark::int32> {
public:
    static constexpr Quillmark::FUID iid { 0x95130ACC, 0x94EB460D, 0xBAFDACF1, 0x5A1EDF97 };

protected:
    ~IKIV_SaveButton() = default;
};

} // namespace kiv_setup
