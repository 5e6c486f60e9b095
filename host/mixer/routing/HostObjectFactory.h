#pragma once

#include "base/core/object/FObject.h"

namespace hostsim {

// A service of the host context that answers a request for a routing list
// (TrackMixer::IRoutingList) or a speaker arrangement (TrackMixer::ISpeakerArrangement)
// with a fresh, empty object, with one reference for the caller.
class HostObjectFactory final : public Quillmark::FObject {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
};

} // namespace hostsim
