#pragma once

#include "extension/settings/console/IKIV_KnobTouchSenseSensitivity.h"

namespace kiv_setup {

// The sensitivity of the faders' touch sensors.
class IKIV_FaderTouchSenseSensitivity : public IKIV_KnobTouchSenseSensitivity {
public:
    static constexpr Quillmark::FUID iid { 0x06DED5F5, 0x259C40C0, 0x8F7B921A, 0xCDE8832F };
    // Its items answer the id of IKIV_KnobTouchSenseSensitivity too.
    using AnsweredBase = IKIV_KnobTouchSenseSensitivity;

protected:
    ~IKIV_FaderTouchSenseSensitivity() = default;
};

} // namespace kiv_setup
