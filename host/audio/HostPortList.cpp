#include "host/audio/HostPortList.h"

using namespace Quillmark;

namespace hostsim {

tresult HostPortList::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostPortList>(iid, this, obj) || answerInterface<IHostPortNames>(iid, this, obj)
        || answerInterface<IHostPortAttributes>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostPortList::addPorts(int32 count, int32 direction, const std::string& kind, bool hidden, bool merged)
{
    for (int32 i = 0; i < count; ++i)
        m_ports.push_back(adoptRef(new HostPort(direction, kind, hidden, merged)));
}

int32 HostPortList::indexOf(IHostPort* port) const
{
    for (std::size_t i = 0; port && i < m_ports.size(); ++i) {
        if (m_ports[i].get() == port)
            return static_cast<int32>(i);
    }
    return -1;
}

bool HostPortList::hasPortAttribute(IHostPort* port, const char8* attribute)
{
    const int32 index = indexOf(port);
    return index >= 0 && attribute && std::string(attribute) == kMergedAttribute
        && m_ports[static_cast<std::size_t>(index)]->isMerged();
}

HostPort* HostPortList::port(int32 index) const
{
    if (index < 0 || index >= static_cast<int32>(m_ports.size()))
        return nullptr;
    return m_ports[static_cast<std::size_t>(index)].get();
}

IHostPort* HostPortList::getPort(int32 index)
{
    if (index < 0 || index >= countPorts())
        return nullptr;
    return m_ports[static_cast<std::size_t>(index)].get();
}

void HostPortList::setPortName(int32 index, const std::u16string& name)
{
    if (HostPort* named = port(index))
        m_names[named] = name;
}

const char16* HostPortList::getPortName(IHostPort* port)
{
    const auto found = m_names.find(port);
    return found == m_names.end() ? u"" : found->second.c_str();
}

} // namespace hostsim
