/*
 * Builds the tree with its empty banks and answers for its additional interface; everything else
 * is left to KIV_UserAssignable.
 */
#include "extension/settings/assign/KIV_CommunicationAssign.h"

#include "extension/settings/assign/CommunicationBank.h"

using namespace Quillmark;

KIV_CommunicationAssign::KIV_CommunicationAssign(INewXmlHandler* owner)
    : KIV_UserAssignable(owner, "Communication")
{
    // Ascending from 0, so that getBank's position equals the bank number.
    for (int32 bankNo = 0; bankNo < kBankCount; ++bankNo)
        addBank(adoptRef(new CommunicationBank(*this, bankNo)));
}

tresult KIV_CommunicationAssign::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IKIV_CommunicationAssign>(iid, this, obj))
        return kResultOk;
    return KIV_UserAssignable::queryInterface(iid, obj);
}
