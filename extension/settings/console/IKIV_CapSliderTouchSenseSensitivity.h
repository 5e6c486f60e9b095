#pragma once

#include "extension/settings/console/IKIV_KnobTouchSenseSensitivity.h"

namespace kiv_setup {

// The sensitivity of the touch slider.
class IKIV_CapSliderTouchSenseSensitivity : public IKIV_KnobTouchSenseSensitivity {
public:
    static constexpr Quillmark::FUID iid { 0x11BCE5C7, 0xB0D34B00, 0x94E42C31, 0xD9AB818D };
    // Its items answer the id of IKIV_KnobTouchSenseSensitivity too.
    using AnsweredBase = IKIV_KnobTouchSenseSensitivity;

protected:
    ~IKIV_CapSliderTouchSenseSensitivity() = default;
};

} // namespace kiv_setup
