/*
 * Grows a list of ports in blocks of one direction and kind and lends them out by index, while the
 * list keeps its own references.
 */
#include "host/HostPortList.h"

using namespace Quillmark;

namespace hostsim {

tresult HostPortList::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostPortList>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostPortList::addPorts(int32 count, int32 direction, const std::string& kind)
{
    for (int32 i = 0; i < count; ++i)
        m_ports.push_back(adoptRef(new HostPort(direction, kind)));
}

IHostPort* HostPortList::getPort(int32 index)
{
    // Checked before the cast, which would turn a negative index into a huge one.
    if (index < 0 || index >= countPorts())
        return nullptr;
    return m_ports[static_cast<std::size_t>(index)].get();
}

} // namespace hostsim
