/*
 * Keeps an append-only list of intervals and copies them out by index, so callers never hold
 * pointers into the vector.
 */
#include "host/tracks/HostTrackEvents.h"

#include "platform/system/Assert.h"

using namespace Quillmark;

namespace hostsim {

tresult HostTrackEvents::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::ITrackEvents>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostTrackEvents::add(const Event& event)
{
    QM_ASSERT(event.end >= event.start, "an event ends no earlier than it starts");
    m_events.push_back(event);
}

tresult HostTrackEvents::getEvent(int32 index, double* start, double* end, uint32* colour)
{
    // All three outputs are required, and a refusal writes none of them. With three events the
    // valid indexes are 0 to 2.
    if (index < 0 || index >= countEvents() || !start || !end || !colour)
        return kInvalidArgument;
    const Event& event = m_events[static_cast<size_t>(index)];
    *start = event.start;
    *end = event.end;
    *colour = event.colour;
    return kResultOk;
}

} // namespace hostsim
