#pragma once

#include "extension/settings/console/IKIV_FaderTouchChSelect.h"

namespace kiv_setup {

// Whether the touch slider scrolls the faders.
class IKIV_CapSliderFaderScroll : public IKIV_FaderTouchChSelect {
public:
    static constexpr Quillmark::FUID iid { 0x9082FCD9, 0xD48A4AF3, 0x95A8D95A, 0xF18615AB };
    // Its items answer the id of IKIV_FaderTouchChSelect too.
    using AnsweredBase = IKIV_FaderTouchChSelect;

protected:
    ~IKIV_CapSliderFaderScroll() = default;
};

} // namespace kiv_setup
