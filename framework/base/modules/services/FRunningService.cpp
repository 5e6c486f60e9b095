#include "base/modules/services/FRunningService.h"

namespace Quillmark {

FRunningService::FRunningService(IPluginBase* service, FUnknown* instance, const FUID& cid)
    : m_service(service)
    , m_instance(instance)
    , m_cid(cid)
{
}

FRunningService::~FRunningService()
{
    if (m_service) {
        m_service->terminate();
        m_service->release();
    }
    if (m_instance)
        m_instance->release();
}

bool FRunningService::terminate()
{
    if (!m_service)
        return true;
    if (m_service->terminate() != kResultOk)
        return false;
    m_service->release();
    m_service = nullptr;
    return true;
}

} // namespace Quillmark
