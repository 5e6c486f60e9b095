#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/ITrackEvents.h"

#include <vector>

namespace hostsim {

// The events of a track as the arrangement's overview reads them: intervals in seconds (the
// linear time base, the unit of the zoom object's "leftTime"), each with its colour
// (0xAARRGGBB, alpha 0 for the track's own), in the order they were added. A track node holds
// it and answers ITrackEvents with it. Main thread only.
class HostTrackEvents final : public Quillmark::FObject, public Quillmark::TrackMixer::ITrackEvents {
    QM_CLASS(HostTrackEvents, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    struct Event {
        double start;
        double end;
        Quillmark::uint32 colour;
    };

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // An event from start to end (end not before start).
    void add(const Event& event);

    Quillmark::int32 getTimeBase() override { return kLinearTime; }
    Quillmark::int32 countEvents() override { return static_cast<Quillmark::int32>(m_events.size()); }
    Quillmark::tresult getEvent(Quillmark::int32 index, double* start, double* end, Quillmark::uint32* colour) override;

private:
    std::vector<Event> m_events;
};

} // namespace hostsim
