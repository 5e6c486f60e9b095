/*
 * Gives this tree an interface identity of its own; the operations are those of IKIV_UserAssign,
 * unchanged.
 */
#pragma once

#include "extension/settings/assign/IKIV_UserAssign.h"

namespace kiv_setup {

// The "Communication" tree.
class IKIV_CommunicationAssign : public IKIV_UserAssign {
public:
    static constexpr Quillmark::FUID iid { 0xDE103F8C, 0x05754BB6, 0x92BDDF00, 0xED2A1DA7 };

protected:
    ~IKIV_CommunicationAssign() = default;
};

} // namespace kiv_setup
