#include "host/audio/HostPortOwner.h"

#include <algorithm>

using namespace Quillmark;

namespace hostsim {

tresult HostPortOwner::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostPortOwner>(iid, this, obj))
        return kResultOk;
    return HostObject::queryInterface(iid, obj);
}

bool HostPortOwner::ownsPort(IHostPort* port)
{
    return port
        && std::any_of(m_ports.begin(), m_ports.end(), [port](const IPtr<IHostPort>& owned) { return owned.get() == port; });
}

} // namespace hostsim
