#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostMidiPortConnection.h"

#include <string>

namespace hostsim {

class HostPortList;
class HostRecord;

// The MIDI ports of a MIDI channel, a facet of its mixer object: one connected input and
// one output, both ports of the host's port list. Each connection is recorded as
// "<channel> midi input = <port index>" or "... output = ...".
class HostMidiPortConnection final : public Quillmark::FObject, public Quillmark::IHostMidiPortConnection {
    QM_REFCOUNT_METHODS(FObject)
public:
    // ports and record outlive the facet.
    HostMidiPortConnection(std::string channel, HostPortList& ports, HostRecord& record)
        : m_channel(std::move(channel))
        , m_ports(ports)
        , m_record(record)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    bool isPortConnected(Quillmark::IHostPort* port) override { return port && port == m_input.get(); }
    Quillmark::IHostPort* getOutputPort() override { return m_output.get(); }
    // Only ports of the host's port list connect; kInvalidArgument for others.
    Quillmark::tresult connectPort(Quillmark::IHostPort* port) override;

private:
    std::string m_channel;
    HostPortList& m_ports;
    HostRecord& m_record;
    Quillmark::IPtr<Quillmark::IHostPort> m_input;
    Quillmark::IPtr<Quillmark::IHostPort> m_output;
};

} // namespace hostsim
