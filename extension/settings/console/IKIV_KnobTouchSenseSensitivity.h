#pragma once

#include "extension/settings/console/IKIV_RangeItem.h"

namespace kiv_setup {

// The sensitivity of a touch sensor (1 to 8); the other touch sensitivities derive from it.
class IKIV_KnobTouchSenseSensitivity : public IKIV_RangeItem<Quillmark::uint8> {
public:
    static constexpr Quillmark::FUID iid { 0xF7833A52, 0x884146EE, 0x93FCF4C9, 0x6258D6C6 };

protected:
    ~IKIV_KnobTouchSenseSensitivity() = default;
};

} // namespace kiv_setup
