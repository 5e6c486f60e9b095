#pragma once

#include "extension/settings/assign/IKIV_EditAssign.h"
#include "extension/settings/assign/KIV_UserAssignable.h"

// The master unit's "Edit" tree: four banks of 24 edit commands (bank numbers 0 to 3).
class KIV_EditAssign : public kiv_setup::IKIV_EditAssign, public KIV_UserAssignable {
    QM_CLASS(KIV_EditAssign, KIV_UserAssignable)
    KIV_USER_ASSIGN_METHODS(KIV_UserAssignable)
public:
    static constexpr Quillmark::int32 kBankCount = 4;

    explicit KIV_EditAssign(Quillmark::INewXmlHandler* owner);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
};
