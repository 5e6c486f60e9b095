/*
 * Holds the active project and tells the registered notifications when it changes. A switch is two
 * rounds of calls: deactivate tells of the old project, then activate stores the new one and tells
 * of that. Both rounds go through tellAll, which walks a copy so that notifications may add or
 * remove registrations meanwhile.
 */
#include "host/HostProjectRegistry.h"

#include <algorithm>

using namespace Quillmark;

namespace hostsim {

tresult HostProjectRegistry::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostProjectRegistry>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

// Each notification registered when the change began is told once, unless it was removed
// in the meantime; each holds its own reference for the call.
template<class Call>
void HostProjectRegistry::tellAll(Call call)
{
    const std::vector<Notification> told = m_notifications;
    for (const Notification& notification : told) {
        if (std::find(m_notifications.begin(), m_notifications.end(), notification) != m_notifications.end())
            call(*notification);
    }
}

void HostProjectRegistry::activate(FUnknown* project)
{
    // Activating the project that is already active also gives both rounds. With null, only the
    // deactivation is told.
    deactivate();
    m_active = IPtr<FUnknown>(project);
    if (!m_active)
        return;
    // A notification may itself switch projects; this reference keeps the project alive and makes
    // the whole round name the same one.
    IPtr<FUnknown> active = m_active;
    tellAll([&](IProjectNotification& notification) { notification.projectActivated(active.get()); });
}

void HostProjectRegistry::deactivate()
{
    if (!m_active)
        return;
    IPtr<FUnknown> active = std::move(m_active);
    tellAll([&](IProjectNotification& notification) { notification.projectDeactivated(active.get()); });
}

int HostProjectRegistry::removeAll()
{
    // The list is empty before the references drop at return, so a notification that unregisters
    // itself then finds nothing to erase.
    const std::vector<Notification> notifications = std::move(m_notifications);
    m_notifications.clear();
    return static_cast<int>(notifications.size());
}

tresult HostProjectRegistry::addProjectNotification(IProjectNotification* notification)
{
    if (!notification)
        return kInvalidArgument;
    m_notifications.emplace_back(notification);
    return kResultOk;
}

tresult HostProjectRegistry::removeProjectNotification(IProjectNotification* notification)
{
    // Takes out one registration only: a notification added twice needs two removals.
    auto found = std::find(m_notifications.begin(), m_notifications.end(), notification);
    if (found == m_notifications.end())
        return kResultFalse;
    m_notifications.erase(found);
    return kResultOk;
}

} // namespace hostsim
