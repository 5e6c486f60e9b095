/*
 * Keeps a MIDI channel's current input and output port and records each accepted connection by the
 * port's list index.
 */
#include "host/mixer/HostMidiPortConnection.h"

#include "host/HostPortList.h"
#include "host/HostRecord.h"

using namespace Quillmark;

namespace hostsim {

tresult HostMidiPortConnection::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostMidiPortConnection>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult HostMidiPortConnection::connectPort(IHostPort* port)
{
    // The list check comes before the port is used. A refused port leaves both connections and the
    // record unchanged.
    const int32 index = m_ports.indexOf(port);
    if (index < 0)
        return kInvalidArgument;
    const bool input = port->getDirection() == IHostPort::kInput;
    (input ? m_input : m_output) = port;
    m_record.add(m_channel + " midi " + (input ? "input" : "output") + " = " + std::to_string(index));
    return kResultOk;
}

} // namespace hostsim
