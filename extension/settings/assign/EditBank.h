#pragma once

#include "extension/settings/assign/KIV_UserAssignableBank.h"

// A bank of the "Edit" tree: 24 entries (indices 0 to 23) of the category "Edit" from the
// default table; a bank number outside 0 to 3 gives a bank without entries.
class EditBank : public KIV_UserAssignableBank {
    QM_CLASS(EditBank, KIV_UserAssignableBank)
public:
    static constexpr Quillmark::int32 kEntryCount = 24;

    EditBank(KIV_UserAssignable& parent, Quillmark::int32 bankNo);
};
