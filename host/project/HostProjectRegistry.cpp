#include "host/project/HostProjectRegistry.h"

using namespace Quillmark;

namespace hostsim {

tresult HostProjectRegistry::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostProjectRegistry>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostProjectRegistry::activate(FUnknown* project)
{
    deactivate();
    m_active = IPtr<FUnknown>(project);
    if (!m_active)
        return;
    IPtr<FUnknown> active = m_active;
    m_notifications.callEach([&](IProjectNotification& notification) { notification.projectActivated(active.get()); });
}

void HostProjectRegistry::deactivate()
{
    if (!m_active)
        return;
    IPtr<FUnknown> active = std::move(m_active);
    m_notifications.callEach([&](IProjectNotification& notification) { notification.projectDeactivated(active.get()); });
}

} // namespace hostsim
