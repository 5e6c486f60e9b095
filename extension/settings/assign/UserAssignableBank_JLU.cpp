/*
 * Gives a three-key bank its transport defaults and narrows the index range that setItem accepts
 * before the base class does the storing.
 */
#include "extension/settings/assign/UserAssignableBank_JLU.h"

using namespace Quillmark;

UserAssignableBank_JLU::UserAssignableBank_JLU(KIV_UserAssignable& parent, int32 bankNo)
    : KIV_UserAssignableBank(parent, bankNo)
{
    addDefaultEntry(0, "Transport", "Rewind");
    addDefaultEntry(1, "Transport", "StartStop");
    addDefaultEntry(2, "Transport", "Forward");
}

tresult UserAssignableBank_JLU::setItem(int32 index, const char8* category, const char8* command, bool repeat,
    const char16* assignName)
{
    // Index 2 still passes; 3 returns here, before the base class is called.
    if (index > kMaxIndex)
        return kInvalidArgument;
    return KIV_UserAssignableBank::setItem(index, category, command, repeat, assignName);
}
