#pragma once

#include "extension/settings/console/IKIV_FaderTouchChSelect.h"

namespace kiv_setup {

// Whether the fader motors run.
class IKIV_FaderMotor : public IKIV_FaderTouchChSelect {
public:
    static constexpr Quillmark::FUID iid { 0xAB3764C9, 0x20894E65, 0x96CFC64A, 0xAB2B3561 };
    // Its items answer the id of IKIV_FaderTouchChSelect too.
    using AnsweredBase = IKIV_FaderTouchChSelect;

protected:
    ~IKIV_FaderMotor() = default;
};

} // namespace kiv_setup
