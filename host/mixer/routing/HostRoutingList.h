#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/trackmixer/IRoutingList.h"

#include <vector>

namespace hostsim {

// A list of routing entries that a channel fills; the host context makes a fresh one for
// each request (HostObjectFactory).
class HostRoutingList final : public Quillmark::FObject, public Quillmark::TrackMixer::IRoutingList {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    Quillmark::int32 countEntries() override { return static_cast<Quillmark::int32>(m_entries.size()); }
    Quillmark::IHostPort* getPort(Quillmark::int32 index) override;
    Quillmark::uint64 getSpeakerMask(Quillmark::int32 index) override;
    Quillmark::tresult addEntry(Quillmark::IHostPort* port, Quillmark::uint64 speakerMask) override;

private:
    struct Entry {
        Quillmark::IPtr<Quillmark::IHostPort> port;
        Quillmark::uint64 mask;
    };

    std::vector<Entry> m_entries;
};

} // namespace hostsim
