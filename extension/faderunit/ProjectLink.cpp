#include "extension/faderunit/ProjectLink.h"

#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

namespace JLU {

ProjectLink::ProjectLink(IHostServiceDirectory* hostContext, std::function<void()> activated,
    std::function<void()> changed)
    : m_activated(std::move(activated))
    , m_changed(std::move(changed))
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

void ProjectLink::projectActivated(FUnknown*)
{
    if (m_activated)
        m_activated();
}

void ProjectLink::projectChanged(FUnknown*)
{
    if (m_changed)
        m_changed();
}

void ProjectLink::leave(IHostServiceDirectory* hostContext)
{
    m_activated = nullptr;
    m_changed = nullptr;
    if (const OPtr<IHostProjectRegistry> projects = lookupHostService<IHostProjectRegistry>(hostContext))
        projects->removeProjectNotification(this);
}

} // namespace JLU
