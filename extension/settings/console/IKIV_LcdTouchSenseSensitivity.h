#pragma once

#include "extension/settings/console/IKIV_KnobTouchSenseSensitivity.h"

namespace kiv_setup {

// The sensitivity of the master unit's touch screen.
class IKIV_LcdTouchSenseSensitivity : public IKIV_KnobTouchSenseSensitivity {
public:
    static constexpr Quillmark::FUID iid { 0x86D0E713, 0xA02945F5, 0x91253339, 0xAE81E199 };
    // Its items answer the id of IKIV_KnobTouchSenseSensitivity too.
    using AnsweredBase = IKIV_KnobTouchSenseSensitivity;

protected:
    ~IKIV_LcdTouchSenseSensitivity() = default;
};

} // namespace kiv_setup
