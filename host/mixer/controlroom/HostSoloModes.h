#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/IMixerListenMode.h"
#include "base/modules/trackmixer/IMixerSoloMode.h"

namespace hostsim {

class HostRecord;

// The mixer's solo mode and listen mode, services of the host context that a module sets
// around its writes of "solo" and "listen". Each mode set lands in the host's record
// ("solo mode = <mode>", "listen mode = <mode>"). Main thread only.
class HostSoloModes final : public Quillmark::FObject,
                            public Quillmark::TrackMixer::IMixerSoloMode,
                            public Quillmark::TrackMixer::IMixerListenMode {
    QM_CLASS(HostSoloModes, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // The mode of a user's click on either.
    static constexpr Quillmark::int32 kPlainMode = 0;

    // record outlives the service.
    explicit HostSoloModes(HostRecord& record);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    Quillmark::int32 getSoloMode() override { return m_soloMode; }
    void setSoloMode(Quillmark::int32 mode) override;
    Quillmark::int32 getListenMode() override { return m_listenMode; }
    void setListenMode(Quillmark::int32 mode) override;

private:
    HostRecord& m_record;
    Quillmark::int32 m_soloMode = kPlainMode;
    Quillmark::int32 m_listenMode = kPlainMode;
};

} // namespace hostsim
