/*
 * Answers for the dependency service's interface and relays an object and a code to the registered
 * dependents.
 */
#include "host/mixer/channels/HostDeviceDependencies.h"

using namespace Quillmark;

namespace hostsim {

tresult HostDeviceDependencies::queryInterface(const FUID& iid, void** obj)
{
    // Tried first; FObject is asked only about what this leaves unanswered.
    if (answerInterface<IDeviceDependencyService>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

int HostDeviceDependencies::notifyAll(FUnknown* object, int32 code)
{
    return m_dependents.callEach([&](IDeviceDependent& dependent) { dependent.notify(object, code); });
}

} // namespace hostsim
