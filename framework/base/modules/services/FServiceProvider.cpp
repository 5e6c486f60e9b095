#include "base/modules/services/FServiceProvider.h"

#include "base/core/thread/FLockGuard.h"

#include <algorithm>

namespace Quillmark {

FServiceProvider& FServiceProvider::instance()
{
    static FServiceProvider provider;
    return provider;
}

tresult FServiceProvider::queryInterface(const FUID& iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    FLockGuard guard(&m_lock);
    for (FUnknown* service : m_services) {
        if (service->queryInterface(iid, obj) == kResultOk)
            return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

void FServiceProvider::addService(FUnknown* service)
{
    if (!service)
        return;
    FLockGuard guard(&m_lock);
    m_services.push_back(service);
}

void FServiceProvider::removeService(FUnknown* service)
{
    FLockGuard guard(&m_lock);
    auto found = std::find(m_services.begin(), m_services.end(), service);
    if (found != m_services.end())
        m_services.erase(found);
}

} // namespace Quillmark
