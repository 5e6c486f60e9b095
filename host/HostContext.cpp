#include "host/HostContext.h"

using namespace Quillmark;

namespace hostsim {

tresult HostContext::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostServiceDirectory>(iid, this, obj)
        || answerInterface<IHostApplicationInfo>(iid, this, obj)
        || answerInterface<IHostRunLoop>(iid, m_runLoop.get(), obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult HostContext::lookupService(const FUID& iid, void** obj)
{
    return queryInterface(iid, obj);
}

const char* HostContext::getApplicationName()
{
    return kApplicationName;
}

const char* HostContext::getApplicationVersion()
{
    return kApplicationVersion;
}

} // namespace hostsim
