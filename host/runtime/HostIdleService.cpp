/*
 * Answers the idle service's interface and runs one idle pass over the registered handlers.
 */
#include "host/runtime/HostIdleService.h"

using namespace Quillmark;

namespace hostsim {

tresult HostIdleService::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostIdleService>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

int HostIdleService::pump()
{
    // The answer is callEach's count; onIdle itself reports nothing back here.
    return m_handlers.callEach([](IIdleHandler& handler) { handler.onIdle(); });
}

} // namespace hostsim
