/*
 * Answers which MIDI ports are connected straight from the two routing values and keeps no copy of
 * the connection, so a change made to a value elsewhere shows here too.
 */
#include "host/mixer/routing/HostMidiPortConnection.h"

#include "host/objects/HostRecord.h"
#include "host/mixer/routing/HostMidiPortValue.h"

using namespace Quillmark;

namespace hostsim {

HostMidiPortConnection::HostMidiPortConnection(
    std::string channel, HostRecord& record, HostMidiPortValue& input, HostMidiPortValue* output)
    : m_channel(std::move(channel))
    , m_record(record)
    , m_input(&input)
    , m_output(output)
{
}

// Defined here, where HostMidiPortValue is a complete type, as the header only declares it.
HostMidiPortConnection::~HostMidiPortConnection() = default;

tresult HostMidiPortConnection::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostMidiPortConnection>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

bool HostMidiPortConnection::isPortConnected(IHostPort* port)
{
    // A null port is never connected, even while the input has no port.
    return port && port == m_input->port();
}

IHostPort* HostMidiPortConnection::getOutputPort()
{
    return m_output ? m_output->port() : nullptr;
}

tresult HostMidiPortConnection::connectPort(IHostPort* port)
{
    // Whatever is not an input, null included, goes to the output value.
    const bool input = port && port->getDirection() == IHostPort::kInput;
    HostMidiPortValue* value = input ? m_input.get() : m_output.get();
    const int32 connected = value ? value->valueOf(port) : -1;
    if (connected < 0)
        return kInvalidArgument;
    // The record's index is one below the value: value 3 is recorded as 2.
    m_record.add(m_channel + " midi " + (input ? "input" : "output") + " = " + std::to_string(connected - 1));
    value->setValueNotify(connected, true);
    return kResultOk;
}

} // namespace hostsim
