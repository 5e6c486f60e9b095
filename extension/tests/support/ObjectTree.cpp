/*
 * Looks objects up by exact name, ignoring the flags; name must not be null, and the pointer
 * returned carries no added reference.
 */
#include "extension/tests/support/ObjectTree.h"

namespace ExtensionTest {

tresult ObjectTree::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostObjectTree>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

FUnknown* ObjectTree::findChild(const char8* name, int32)
{
    auto found = m_children.find(name);
    return found == m_children.end() ? nullptr : found->second;
}

} // namespace ExtensionTest
