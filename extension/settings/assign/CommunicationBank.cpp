/*
 * Passes tree and bank number to the base and adds no entries.
 */
#include "extension/settings/assign/CommunicationBank.h"

CommunicationBank::CommunicationBank(KIV_UserAssignable& parent, Quillmark::int32 bankNo)
    : KIV_UserAssignableBank(parent, bankNo)
{
}
