#pragma once

#include "extension/settings/assign/KIV_UserAssignableBank.h"

// A bank of the master unit's "UserAssign" tree, filled from the default tables: bank 0
// the twelve user keys, banks 1 to 4 the touch-panel banks of 24 buttons (bank 4
// unassigned), bank 5 the ADR bank of seven labelled entries. Another bank number gives a
// bank without entries.
class UserAssignableBank_JMU : public KIV_UserAssignableBank {
    QM_CLASS(UserAssignableBank_JMU, KIV_UserAssignableBank)
public:
    static constexpr Quillmark::int32 kUserKeyBank = 0;
    static constexpr Quillmark::int32 kUnassignedPanelBank = 4;
    static constexpr Quillmark::int32 kAdrBank = 5;
    static constexpr Quillmark::int32 kPanelEntryCount = 24;

    UserAssignableBank_JMU(KIV_UserAssignable& parent, Quillmark::int32 bankNo);
};
