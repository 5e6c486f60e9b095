#pragma once

#include "host/objects/HostObject.h"

#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostPortOwner.h"

#include <string>
#include <vector>

namespace hostsim {

// An object of the host's tree with the ports assigned to it (the synchronizer "Synclane"),
// which a test gives it.
class HostPortOwner final : public HostObject, public Quillmark::IHostPortOwner {
    QM_REFCOUNT_METHODS(HostObject)
public:
    explicit HostPortOwner(std::string name)
        : HostObject(std::move(name))
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void assignPort(Quillmark::IHostPort* port) { m_ports.emplace_back(port); }

    // IHostPortOwner
    bool ownsPort(Quillmark::IHostPort* port) override;

private:
    std::vector<Quillmark::IPtr<Quillmark::IHostPort>> m_ports;
};

} // namespace hostsim
