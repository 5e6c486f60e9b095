#pragma once

#include "extension/settings/console/IKIV_FlagItem.h"

namespace kiv_setup {

// Whether touching a fader selects its channel; the other fader-unit flags derive from it.
class IKIV_FaderTouchChSelect : public IKIV_FlagItem {
public:
    static constexpr Quillmark::FUID iid { 0xE0F9402D, 0xBFC641AE, 0x89581DFE, 0x8895DEA1 };

protected:
    ~IKIV_FaderTouchChSelect() = default;
};

} // namespace kiv_setup
