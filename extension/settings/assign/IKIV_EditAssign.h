/*
 * Adds no operations to IKIV_UserAssign; the separate iid lets a caller ask for this tree
 * specifically.
 */
#pragma once

#include "extension/settings/assign/IKIV_UserAssign.h"

namespace kiv_setup {

// The "Edit" tree.
class IKIV_EditAssign : public IKIV_UserAssign {
public:
    static constexpr Quillmark::FUID iid { 0x447032F6, 0xC29A4872, 0xB48A9D97, 0x4DD0EAE9 };

protected:
    ~IKIV_EditAssign() = default;
};

} // namespace kiv_setup
