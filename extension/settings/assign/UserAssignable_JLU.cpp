/*
 * Builds a tree with a single bank, numbered 0, which gets this tree as its parent.
 */
#include "extension/settings/assign/UserAssignable_JLU.h"

#include "extension/settings/assign/UserAssignableBank_JLU.h"

UserAssignable_JLU::UserAssignable_JLU(Quillmark::INewXmlHandler* owner, const Quillmark::char8* name)
    : KIV_UserAssignable(owner, name)
{
    addBank(Quillmark::adoptRef(new UserAssignableBank_JLU(*this, 0)));
}
