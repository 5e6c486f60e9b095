#pragma once

#include "extension/settings/assign/KIV_UserAssignableBank.h"

// The bank of a fader unit's tree: the unit's three keys, indices 0 to 2, which start as
// rewind, start/stop and forward.
class UserAssignableBank_JLU : public KIV_UserAssignableBank {
    QM_CLASS(UserAssignableBank_JLU, KIV_UserAssignableBank)
public:
    static constexpr Quillmark::int32 kMaxIndex = 2;

    UserAssignableBank_JLU(KIV_UserAssignable& parent, Quillmark::int32 bankNo);

    // kInvalidArgument, the bank unchanged, for an index above kMaxIndex.
    Quillmark::tresult setItem(Quillmark::int32 index, const Quillmark::char8* category,
        const Quillmark::char8* command, bool repeat, const Quillmark::char16* assignName) override;
};
