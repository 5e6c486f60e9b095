#pragma once

#include "host/parameters/HostMixerObject.h"

#include "base/modules/trackmixer/IMixerSelectionMode.h"

namespace hostsim {

// The host's "Mixer": the channels in mixer order as its parts, and the mixer's selection
// mode, which a module sets around the writes of "selected" that need another mode. Each
// mode set lands in the host's record ("selection mode <path> = <mode>").
class HostMixerChannels final : public HostMixerObject, public Quillmark::TrackMixer::IMixerSelectionMode {
    QM_CLASS(HostMixerChannels, HostMixerObject)
    QM_REFCOUNT_METHODS(HostMixerObject)
public:
    // The mode a user's click has.
    static constexpr Quillmark::int32 kPlainSelection = 0;

    HostMixerChannels(std::string name, std::string typeName);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // IMixerSelectionMode
    Quillmark::int32 getSelectionMode() override { return m_selectionMode; }
    void setSelectionMode(Quillmark::int32 mode) override;

private:
    Quillmark::int32 m_selectionMode = kPlainSelection;
};

} // namespace hostsim
