#pragma once

#include "extension/settings/assign/KIV_UserAssignable.h"

// The tree of one fader unit ("UserAssignJLU1" to "UserAssignJLU3"): one bank, number 0,
// of the unit's three keys.
class UserAssignable_JLU : public KIV_UserAssignable {
    QM_CLASS(UserAssignable_JLU, KIV_UserAssignable)
public:
    UserAssignable_JLU(Quillmark::INewXmlHandler* owner, const Quillmark::char8* name);
};
