#include "host/HostContext.h"

using namespace Quillmark;

namespace hostsim {

HostContext::HostContext()
{
    addService(static_cast<IHostWindowFactory*>(m_windowService.get()));
    addService(static_cast<IHostRunLoop*>(m_runLoop.get()));
}

void HostContext::addService(FUnknown* service)
{
    if (service)
        m_services.emplace_back(service);
}

tresult HostContext::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostServiceDirectory>(iid, this, obj)
        || answerInterface<IHostApplicationInfo>(iid, this, obj))
        return kResultOk;
    // FUnknown and the framework's own ids are the context's; the rest are the services'.
    if (iid != FUnknown::iid && iid != FObject::iid && iid != IDependent::iid) {
        for (const IPtr<FUnknown>& service : m_services) {
            if (service->queryInterface(iid, obj) == kResultOk)
                return kResultOk;
        }
    }
    return FObject::queryInterface(iid, obj);
}

tresult HostContext::lookupService(const FUID& iid, void** obj)
{
    return queryInterface(iid, obj);
}

const char* HostContext::getApplicationName()
{
    return m_applicationName.c_str();
}

const char* HostContext::getApplicationVersion()
{
    return m_applicationVersion.c_str();
}

void HostContext::setApplication(std::string name, std::string version)
{
    m_applicationName = std::move(name);
    m_applicationVersion = std::move(version);
}

} // namespace hostsim
