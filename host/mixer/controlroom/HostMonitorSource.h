#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/IMonitorSourceState.h"

#include <string>

namespace hostsim {

// One monitor source of the control room (an item of HostMonitorSources): its display name
// and the host's flag of it (0: available). A change of the flag tells its dependents
// (message 1) at once. Main thread only.
class HostMonitorSource final : public Quillmark::FObject, public Quillmark::TrackMixer::IMonitorSourceState {
    QM_REFCOUNT_METHODS(FObject)
public:
    HostMonitorSource(std::string name, Quillmark::int32 state);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    const std::string& name() const { return m_name; }
    Quillmark::int32 getSourceState() override { return m_state; }
    void setSourceState(Quillmark::int32 state);

private:
    std::string m_name;
    Quillmark::int32 m_state;
};

} // namespace hostsim
