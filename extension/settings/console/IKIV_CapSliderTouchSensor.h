#pragma once

#include "extension/settings/console/IKIV_FaderTouchChSelect.h"

namespace kiv_setup {

// Whether the touch slider's sensor is on.
class IKIV_CapSliderTouchSensor : public IKIV_FaderTouchChSelect {
public:
    static constexpr Quillmark::FUID iid { 0xC4A19E62, 0x5B074D8E, 0x9A31F06B, 0x2D84C795 };
    // Its items answer the id of IKIV_FaderTouchChSelect too.
    using AnsweredBase = IKIV_FaderTouchChSelect;

protected:
    ~IKIV_CapSliderTouchSensor() = default;
};

} // namespace kiv_setup
