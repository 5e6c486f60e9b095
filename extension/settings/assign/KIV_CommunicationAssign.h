#pragma once

#include "extension/settings/assign/IKIV_CommunicationAssign.h"
#include "extension/settings/assign/KIV_UserAssignable.h"

// The master unit's "Communication" tree: two banks (bank numbers 0 and 1) that start
// without entries.
class KIV_CommunicationAssign : public kiv_setup::IKIV_CommunicationAssign, public KIV_UserAssignable {
    QM_CLASS(KIV_CommunicationAssign, KIV_UserAssignable)
    KIV_USER_ASSIGN_METHODS(KIV_UserAssignable)
public:
    static constexpr Quillmark::int32 kBankCount = 2;

    explicit KIV_CommunicationAssign(Quillmark::INewXmlHandler* owner);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
};
