#pragma once

#include "host/audio/HostPort.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostPortAttributes.h"
#include "base/modules/host/IHostPortList.h"
#include "base/modules/host/IPortRegistryNotification.h"

#include <map>
#include <string>
#include <vector>

namespace hostsim {

// The host's ports, which a test or a script adds and names; the host starts with none.
class HostPortList final : public Quillmark::FObject,
                           public Quillmark::IHostPortList,
                           public Quillmark::IHostPortNames,
                           public Quillmark::IHostPortAttributes {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Appends count ports of the direction (IHostPort::kInput or kOutput) and kind, hidden
    // from the user's lists when hidden is, with the "merged" attribute when merged is.
    void addPorts(Quillmark::int32 count, Quillmark::int32 direction, const std::string& kind, bool hidden = false,
        bool merged = false);
    // The index of port in the list, or -1.
    Quillmark::int32 indexOf(Quillmark::IHostPort* port) const;
    // The port at index, or null.
    HostPort* port(Quillmark::int32 index) const;
    void removeAll()
    {
        m_ports.clear();
        m_names.clear();
    }
    // name is UTF-16; nothing for an index outside the list.
    void setPortName(Quillmark::int32 index, const std::u16string& name);

    Quillmark::int32 countPorts() override { return static_cast<Quillmark::int32>(m_ports.size()); }
    Quillmark::IHostPort* getPort(Quillmark::int32 index) override;
    // IHostPortNames
    const Quillmark::char16* getPortName(Quillmark::IHostPort* port) override;
    // IHostPortAttributes: "merged" only.
    bool hasPortAttribute(Quillmark::IHostPort* port, const Quillmark::char8* attribute) override;

private:
    std::vector<Quillmark::OPtr<HostPort>> m_ports;
    std::map<Quillmark::IHostPort*, std::u16string> m_names;
};

} // namespace hostsim
