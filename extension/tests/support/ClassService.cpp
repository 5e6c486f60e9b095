/*
 * Gives out numbers as handles for private instances and maps each live handle to its class, which
 * moves to the shared record on destruction.
 */
#include "extension/tests/support/ClassService.h"

#include "platform/system/Assert.h"

#include <algorithm>

namespace ExtensionTest {

tresult ClassService::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostClassService>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

IHostClassService::InstanceHandle ClassService::createPrivateInstance(const char8* cid, int32, int32)
{
    // Counting up before use makes the first handle 1, and a destroyed instance's handle is not
    // given out again.
    auto handle = reinterpret_cast<InstanceHandle>(++m_made);
    m_instances[handle] = FUID(cid);
    return handle;
}

tresult ClassService::destroyPrivateInstance(InstanceHandle handle)
{
    auto found = m_instances.find(handle);
    QM_ASSERT(found != m_instances.end(), "no live instance of this handle");
    // The class is copied out first, because the erase invalidates the iterator.
    m_record.destroyedClasses.push_back(found->second);
    m_instances.erase(found);
    return kResultOk;
}

int32 ClassService::instancesOf(const FUID& cid) const
{
    return int32(std::count_if(
        m_instances.begin(), m_instances.end(), [&](const auto& entry) { return entry.second == cid; }));
}

} // namespace ExtensionTest
