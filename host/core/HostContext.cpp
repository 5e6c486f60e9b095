/*
 * Answers interface queries from modules by passing them to a list of services and remembering the
 * outcome for each id. A query first tries the context's own interfaces, then the remembered
 * answers, and probes the services in order only for an id not seen before. One mutex guards the
 * services and the answers.
 */
#include "host/core/HostContext.h"

#include <algorithm>

using namespace Quillmark;

namespace hostsim {

HostContext::HostContext()
{
    addService(static_cast<IHostWindowFactory*>(m_windowService.get()));
    addService(static_cast<IHostRunLoop*>(m_runLoop.get()));
}

void HostContext::addService(FUnknown* service)
{
    if (!service)
        return;
    std::lock_guard guard(m_answersLock);
    m_services.emplace_back(service);
    // A remembered null may be wrong once a new service is there, so every id is worked out again.
    m_answers.clear();
}

void HostContext::removeAllServices()
{
    // The services are released when this vector goes, after the lock is let go, so a destructor
    // that queries the context does not meet a mutex its own thread holds.
    std::vector<IPtr<FUnknown>> gone;
    {
        std::lock_guard guard(m_answersLock);
        gone.swap(m_services);
        m_answers.clear();
    }
}

tresult HostContext::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostServiceDirectory>(iid, this, obj)
        || answerInterface<IHostApplicationInfo>(iid, this, obj))
        return kResultOk;
    // FUnknown and the framework's own ids are the context's; the rest are the services'.
    if (iid == FUnknown::iid || iid == FObject::iid || iid == IDependent::iid)
        return FObject::queryInterface(iid, obj);
    IPtr<FUnknown> answering;
    {
        std::lock_guard guard(m_answersLock);
        auto known = std::find_if(m_answers.begin(), m_answers.end(),
            [&iid](const std::pair<FUID, FUnknown*>& answer) { return answer.first == iid; });
        if (known == m_answers.end()) {
            auto found = std::find_if(m_services.begin(), m_services.end(), [&iid](const IPtr<FUnknown>& service) {
                void* probe = nullptr;
                // Runs under the lock, which is not recursive: a service must not query the
                // context for another service's interface from here.
                if (service->queryInterface(iid, &probe) != kResultOk)
                    return false;
                static_cast<FUnknown*>(probe)->release();
                return true;
            });
            known = m_answers.emplace(m_answers.end(), iid, found == m_services.end() ? nullptr : found->get());
        }
        // Takes a reference under the lock, so the service survives a removeAllServices on another
        // thread until the query below is done.
        answering = known->second;
    }
    if (answering && answering->queryInterface(iid, obj) == kResultOk)
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult HostContext::lookupService(const FUID& iid, void** obj)
{
    return queryInterface(iid, obj);
}

const char* HostContext::getApplicationName()
{
    // The pointer is into the stored string and holds only until setApplication replaces it.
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
