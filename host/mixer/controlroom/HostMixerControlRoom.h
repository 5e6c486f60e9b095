#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/trackmixer/IMixerControlRoom.h"

namespace hostsim {

class HostMixerObject;

// A facet of the mixer object (HostMixerObject::addFacet): its control-room section, which
// hands out the control-room output it keeps.
class HostMixerControlRoom final : public Quillmark::FObject, public Quillmark::TrackMixer::IMixerControlRoom {
    QM_CLASS(HostMixerControlRoom, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit HostMixerControlRoom(HostMixerObject& output);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // IMixerControlRoom
    Quillmark::TrackMixer::IMixerObject* getControlRoomOutput() override;

private:
    Quillmark::IPtr<HostMixerObject> m_output;
};

} // namespace hostsim
