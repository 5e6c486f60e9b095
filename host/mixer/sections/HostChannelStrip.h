#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/IChannelStrip.h"

namespace hostsim {

class HostMixerObject;

// A facet of a channel (HostMixerObject::addFacet): its channel strip, whose slots and
// modules are the parts below the channel, found by identifier at any depth.
class HostChannelStrip final : public Quillmark::FObject, public Quillmark::TrackMixer::IChannelStrip {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The strip of channel, which outlives it.
    explicit HostChannelStrip(HostMixerObject& channel)
        : m_channel(channel)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The first part below the channel, depth first, whose identifier is name; null for none.
    Quillmark::TrackMixer::IMixerObject* getStripChild(const Quillmark::char8* name) override;

private:
    HostMixerObject& m_channel;
};

} // namespace hostsim
