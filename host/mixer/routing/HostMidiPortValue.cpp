/*
 * Maps a routing number to a port and back through the port list, and lets a new number in only if
 * that round trip returns it.
 */
#include "host/mixer/routing/HostMidiPortValue.h"

#include "base/core/string/String.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace hostsim {

HostMidiPortValue::HostMidiPortValue(HostPortList& ports, int32 direction)
    : UIntValue(0, kMostPorts)
    , m_ports(&ports)
    , m_direction(direction)
{
    QM_ASSERT(direction == IHostPort::kInput || direction == IHostPort::kOutput, "a port direction");
}

HostPort* HostMidiPortValue::port()
{
    return m_ports->port(getValue() - 1);
}

int32 HostMidiPortValue::valueOf(IHostPort* port) const
{
    const int32 index = m_ports->indexOf(port);
    // The index test runs first, so port is not dereferenced unless the list holds it.
    if (index < 0 || index >= kMostPorts || !port->isKind(IHostPort::kMidiKind) || port->getDirection() != m_direction)
        return -1;
    return index + 1;
}

void HostMidiPortValue::setValue(int32 value)
{
    // If the third port is an audio port, valueOf gives -1 for it, so 3 is refused and the old
    // value stays.
    if (value == 0 || (value > 0 && valueOf(m_ports->port(value - 1)) == value))
        UIntValue::setValue(value);
}

void HostMidiPortValue::toText(String& text)
{
    if (formatText(text))
        return;
    HostPort* connected = port();
    text.assign(connected ? m_ports->getPortName(connected) : kNotConnected);
}

} // namespace hostsim
