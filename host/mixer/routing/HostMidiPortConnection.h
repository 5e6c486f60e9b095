#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostMidiPortConnection.h"

#include <string>

namespace hostsim {

class HostMidiPortValue;
class HostRecord;

// The MIDI ports of a MIDI channel or of an instrument's "MidiChannel" part, a facet of its
// mixer object: the connected input and output are those of its routing values "input" and
// "output" (HostMidiPortValue; an instrument has no output). Connecting a port sets the value
// of its direction (notifying) and is recorded as "<channel> midi input = <port index>" or
// "... output = ...".
class HostMidiPortConnection final : public Quillmark::FObject, public Quillmark::IHostMidiPortConnection {
    QM_REFCOUNT_METHODS(FObject)
public:
    // record outlives the facet; output may be null.
    HostMidiPortConnection(std::string channel, HostRecord& record, HostMidiPortValue& input, HostMidiPortValue* output);
    ~HostMidiPortConnection() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    bool isPortConnected(Quillmark::IHostPort* port) override;
    Quillmark::IHostPort* getOutputPort() override;
    // Only MIDI ports of the host's port list connect, and outputs only where there is an
    // output value; kInvalidArgument for others.
    Quillmark::tresult connectPort(Quillmark::IHostPort* port) override;

private:
    std::string m_channel;
    HostRecord& m_record;
    Quillmark::IPtr<HostMidiPortValue> m_input;
    Quillmark::IPtr<HostMidiPortValue> m_output;
};

} // namespace hostsim
