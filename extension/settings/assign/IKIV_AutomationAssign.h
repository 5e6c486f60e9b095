#pragma once

#include "extension/settings/assign/IKIV_UserAssignBank.h"

namespace kiv_setup {

// The "Automation" tree, which is one bank.
class IKIV_AutomationAssign : public IKIV_UserAssignBank {
public:
    static constexpr Quillmark::FUID iid { 0x93D01597, 0xD15B4E1D, 0xA321A061, 0xB126BDC3 };

protected:
    ~IKIV_AutomationAssign() = default;
};

} // namespace kiv_setup
