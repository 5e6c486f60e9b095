/*
 * Answers IHostTiming for the host's wait recorder and passes other ids to FObject.
 */
#include "host/runtime/HostTiming.h"

using namespace Quillmark;

namespace hostsim {

tresult HostTiming::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostTiming>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

} // namespace hostsim
