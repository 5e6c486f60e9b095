/*
 * Builds the tree from banks that fill themselves with default commands, and adds one interface to
 * those of KIV_UserAssignable.
 */
#include "extension/settings/assign/KIV_EditAssign.h"

#include "extension/settings/assign/EditBank.h"

using namespace Quillmark;

KIV_EditAssign::KIV_EditAssign(INewXmlHandler* owner)
    : KIV_UserAssignable(owner, "Edit")
{
    // EditBank has defaults for numbers 0 to 3 only; a higher kBankCount alone would add banks
    // without entries.
    for (int32 bankNo = 0; bankNo < kBankCount; ++bankNo)
        addBank(adoptRef(new EditBank(*this, bankNo)));
}

tresult KIV_EditAssign::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IKIV_EditAssign>(iid, this, obj))
        return kResultOk;
    return KIV_UserAssignable::queryInterface(iid, obj);
}
