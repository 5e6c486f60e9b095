#pragma once

#include "host/audio/HostPortList.h"

#include "base/core/object/IPtr.h"
#include "base/runtime/valueobjects/UIntValue.h"

namespace hostsim {

// A MIDI channel's routing value "input" or "output": 0 when no port is connected, else the
// connected port's place in the host's port list plus one. Only 0 and the MIDI ports of its
// direction are taken; another number leaves it as it is. Its text is the connected port's
// name, or "Not Connected".
class HostMidiPortValue final : public Quillmark::UIntValue {
public:
    static constexpr const Quillmark::char16* kNotConnected = u"Not Connected";
    // The most ports the value can name.
    static constexpr Quillmark::int32 kMostPorts = 0x7FFF;

    // direction is IHostPort::kInput or kOutput.
    HostMidiPortValue(HostPortList& ports, Quillmark::int32 direction);

    // The connected port, or null.
    HostPort* port();
    // The value that connects port, or -1 when port is no MIDI port of the direction in the list.
    Quillmark::int32 valueOf(Quillmark::IHostPort* port) const;

    void setValue(Quillmark::int32 value) override;
    void toText(Quillmark::String& text) override;

private:
    Quillmark::IPtr<HostPortList> m_ports;
    Quillmark::int32 m_direction;
};

} // namespace hostsim
