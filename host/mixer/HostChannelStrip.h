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

// A facet of the strip's EQ module: the curve of its bands.
class HostEqCurve final : public Quillmark::FObject, public Quillmark::TrackMixer::IEqCurve {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr Quillmark::int32 kBandCount = 4;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (Quillmark::answerInterface<Quillmark::TrackMixer::IEqCurve>(iid, this, obj))
            return Quillmark::kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    Quillmark::int32 countBands() override { return kBandCount; }
};

} // namespace hostsim
