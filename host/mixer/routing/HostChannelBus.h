#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/trackmixer/IRoutingList.h"
#include "base/modules/trackmixer/ISpeakerArrangement.h"

#include <vector>

namespace hostsim {

class HostMixerObject;

// A facet of a channel (HostMixerObject::addFacet): its bus, with its own speaker
// arrangement (entries of speaker bits and sub-arrangements of entries), and its output
// routing to the host's ports with a speaker mask each, and the host's ports that feed it.
class HostChannelBus final : public Quillmark::FObject,
                             public Quillmark::TrackMixer::IChannelBus,
                             public Quillmark::TrackMixer::IChannelRouting,
                             public Quillmark::TrackMixer::IChannelInputRouting {
    QM_CLASS(HostChannelBus, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // The bus of channel, which outlives it.
    explicit HostChannelBus(HostMixerObject& channel)
        : m_channel(channel)
    {
    }

    // The channel whose bus object is, or null when it is none.
    static HostMixerObject* channelOf(Quillmark::FUnknown* object);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    HostMixerObject& channel() const { return m_channel; }
    void addSpeakerEntry(Quillmark::uint64 bits) { m_entries.push_back(bits); }
    void addSubArrangement(std::vector<Quillmark::uint64> entries) { m_subArrangements.push_back(std::move(entries)); }
    // port may be null: an empty entry.
    void addOutputRoute(Quillmark::IHostPort* port, Quillmark::uint64 speakerMask);
    void addInput(Quillmark::IHostPort* port);

    // IChannelBus: kResultFalse when the bus has no arrangement.
    Quillmark::tresult getSpeakerArrangement(Quillmark::TrackMixer::ISpeakerArrangement* arrangement) override;
    // IChannelRouting
    Quillmark::tresult getOutputRouting(Quillmark::TrackMixer::IRoutingList* list) override;
    // IChannelInputRouting
    Quillmark::int32 countInputs() override { return static_cast<Quillmark::int32>(m_inputs.size()); }
    Quillmark::tresult getInputRouting(Quillmark::TrackMixer::IRoutingList* list) override;

private:
    struct Route {
        Quillmark::IPtr<Quillmark::IHostPort> port;
        Quillmark::uint64 mask;
    };

    HostMixerObject& m_channel;
    std::vector<Quillmark::uint64> m_entries;
    std::vector<std::vector<Quillmark::uint64>> m_subArrangements;
    std::vector<Route> m_routes;
    std::vector<Quillmark::IPtr<Quillmark::IHostPort>> m_inputs;
};

} // namespace hostsim
