/*
 * Keeps pairs of watched object and dependent in the order they were added and calls the matching
 * dependents synchronously. Objects are matched by pointer, so adding, removing and triggering
 * must use the same interface pointer of an object.
 */
#include "extension/tests/support/DependentTable.h"

#include <algorithm>

namespace ExtensionTest {

tresult DependentTable::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IUpdateHandler>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult DependentTable::addDependent(FUnknown* object, IDependent* dependent)
{
    m_entries.emplace_back(object, dependent);
    return kResultOk;
}

tresult DependentTable::removeDependent(FUnknown* object, IDependent* dependent)
{
    if (!object)
        return std::erase_if(m_entries, [&](const Entry& entry) { return entry.second == dependent; }) ? kResultOk
                                                                                                       : kResultFalse;
    // Only the first equal pair goes, so a dependent added twice needs two removals.
    auto found = std::find(m_entries.begin(), m_entries.end(), Entry(object, dependent));
    if (found == m_entries.end())
        return kResultFalse;
    m_entries.erase(found);
    return kResultOk;
}

tresult DependentTable::triggerUpdates(FUnknown* object, int32 message)
{
    // Iterates over a copy, since an update may add or remove dependents; one removed meanwhile is
    // still called in this pass.
    for (const auto& [watched, dependent] : std::vector(m_entries)) {
        if (watched == object)
            dependent->update(object, message);
    }
    return kResultOk;
}

} // namespace ExtensionTest
