#pragma once

#include "extension/settings/assign/KIV_UserAssignableBank.h"

// A bank of the "Communication" tree; it starts without entries.
class CommunicationBank : public KIV_UserAssignableBank {
    QM_CLASS(CommunicationBank, KIV_UserAssignableBank)
public:
    CommunicationBank(KIV_UserAssignable& parent, Quillmark::int32 bankNo);
};
