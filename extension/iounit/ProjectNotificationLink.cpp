/*
 * Forwards project notifications through a plain pointer that counts no reference, so forget has
 * to be called before the device is destroyed.
 */
#include "extension/iounit/ProjectNotificationLink.h"

using namespace Quillmark;

namespace RUX {

tresult ProjectNotificationLink::queryInterface(const FUID& iid, void** obj)
{
    // Only the notification interface is answered here; other requests fall through to FObject.
    if (answerInterface<IProjectNotification>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void ProjectNotificationLink::projectActivated(FUnknown* project)
{
    if (m_device)
        m_device->projectActivated(project);
}

void ProjectNotificationLink::projectDeactivated(FUnknown* project)
{
    if (m_device)
        m_device->projectDeactivated(project);
}

void ProjectNotificationLink::projectChanged(FUnknown* project)
{
    if (m_device)
        m_device->projectChanged(project);
}

void ProjectNotificationLink::projectClosed(FUnknown* project)
{
    if (m_device)
        m_device->projectClosed(project);
}

tresult ProjectNotificationLink::canCloseProject(FUnknown* project)
{
    // Once the device is forgotten the link agrees, so it cannot hold up a closing project.
    return m_device ? m_device->canCloseProject(project) : kResultOk;
}

} // namespace RUX
