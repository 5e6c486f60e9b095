#include "base/modules/services/FRunningService.h"

namespace Quillmark {

FRunningService::FRunningService(IPluginBase* service, FUnknown* instance, const FUID& cid)
    : m_service(adoptRef(service))
    , m_instance(adoptRef(instance))
    , m_cid(cid)
{
}

FRunningService::~FRunningService()
{
    if (m_service)
        m_service->terminate();
    // The service goes before the instance it came from.
    m_service = nullptr;
}

bool FRunningService::terminate()
{
    if (!m_service)
        return true;
    if (m_service->terminate() != kResultOk)
        return false;
    m_service = nullptr;
    return true;
}

} // namespace Quillmark
