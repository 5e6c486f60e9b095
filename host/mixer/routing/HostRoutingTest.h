#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/IRoutingTest.h"

#include <vector>

namespace hostsim {

class HostMixerObject;

// A facet of a routed object (a send slot, a direct routing slot, a rack instrument): the
// channels it feeds, which outlive it.
class HostRoutingTest final : public Quillmark::FObject, public Quillmark::TrackMixer::IRoutingTest {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void addTarget(HostMixerObject& channel) { m_targets.push_back(&channel); }
    void removeTargets() { m_targets.clear(); }

    // Whether target is, or is the bus (HostChannelBus) of, one of the channels fed.
    bool feeds(Quillmark::FUnknown* target) override;

private:
    std::vector<HostMixerObject*> m_targets;
};

} // namespace hostsim
