/*
 * Remembers the active project and the registered notifications, but calls none of them: activate
 * only stores the pointer, and a test reaches the notifications through the list.
 */
#include "extension/tests/support/ProjectRegistry.h"

#include "extension/tests/support/Project.h"

namespace ExtensionTest {

tresult ProjectRegistry::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostProjectRegistry>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

FUnknown* ProjectRegistry::getActiveProject()
{
    // The project is not owned, so a test must activate another or null before destroying it.
    return m_active ? static_cast<IHostProject*>(m_active) : nullptr;
}

tresult ProjectRegistry::addProjectNotification(IProjectNotification* notification)
{
    m_notifications.push_back(notification);
    return kResultOk;
}

tresult ProjectRegistry::removeProjectNotification(IProjectNotification* notification)
{
    return std::erase(m_notifications, notification) ? kResultOk : kResultFalse;
}

} // namespace ExtensionTest
