/*
 * Relays the project registry's callbacks to three stored reactions, from registration in the
 * constructor until leave drops them and unregisters the link.
 */
#include "extension/device/controls/ProjectLink.h"

#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

ProjectLink::ProjectLink(IHostServiceDirectory* hostContext, std::function<void()> activated,
    std::function<void()> changed, std::function<void()> ended)
    : m_activated(std::move(activated))
    , m_changed(std::move(changed))
    , m_ended(std::move(ended))
{
    if (const OPtr<IHostProjectRegistry> projects = lookupHostService<IHostProjectRegistry>(hostContext))
        projects->addProjectNotification(this);
}

tresult ProjectLink::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IProjectNotification>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void ProjectLink::run(const std::function<void()>& reaction)
{
    // Calling an empty std::function throws, so a callback without a reaction, or one after leave,
    // ends here.
    if (reaction)
        reaction();
}

void ProjectLink::projectActivated(FUnknown*)
{
    run(m_activated);
}

void ProjectLink::projectDeactivated(FUnknown*)
{
    // Shares its reaction with projectClosed, so a project reported as both deactivated and closed
    // runs it twice.
    run(m_ended);
}

void ProjectLink::projectChanged(FUnknown*)
{
    run(m_changed);
}

void ProjectLink::projectClosed(FUnknown*)
{
    run(m_ended);
}

void ProjectLink::leave(IHostServiceDirectory* hostContext)
{
    // Cleared before the removal, so a callback that still arrives finds nothing to run, even when
    // no registry is found below.
    m_activated = nullptr;
    m_changed = nullptr;
    m_ended = nullptr;
    if (const OPtr<IHostProjectRegistry> projects = lookupHostService<IHostProjectRegistry>(hostContext))
        projects->removeProjectNotification(this);
}
