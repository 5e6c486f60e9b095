/*
 * Implements a marker track whose events a test can place directly through add, or the extension
 * can request through addMarker and addCycleMarker. Both requests go through insert, which checks
 * them, picks the number and name, stores the event with add and then notifies dependents. Calling
 * add directly skips the checks and the notification.
 */
#include "extension/tests/support/MarkerTrack.h"

#include "base/core/runtime/UpdateHandler.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace ExtensionTest {

MarkerEvent::MarkerEvent(std::string kind, double position, double end, int32 id, std::u16string name)
    : position(position)
    , end(end)
    , id(id)
    , name(std::move(name))
    , m_kind(std::move(kind))
{
}

tresult MarkerEvent::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::IProjectObject>(iid, this, obj)
        || answerInterface<TrackMixer::IMarkerEvent>(iid, this, obj)
        || answerInterface<TrackMixer::IMarkerEventInfo>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult MarkerEvent::select(TrackMixer::IEventContainer*, bool state)
{
    selected = state;
    return kResultOk;
}

tresult MarkerTrack::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::IEventContainer>(iid, this, obj)
        || answerInterface<TrackMixer::IMarkerChange>(iid, this, obj)
        || answerInterface<TrackMixer::IMarkerInsertion>(iid, this, obj) || answerInterface<IHostAttributes>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

TrackMixer::IProjectObject* MarkerTrack::getEvent(int32 index)
{
    if (index < 0 || index >= countEvents())
        return nullptr;
    return events[size_t(index)].get();
}

tresult MarkerTrack::getAttribute(const char8* name, VariantValue&)
{
    // The answer lies in the result code alone; the value is left untouched.
    return name && std::strcmp(name, "lock") == 0 && locked ? kResultOk : kResultFalse;
}

MarkerEvent& MarkerTrack::add(const std::string& kind, double position, int32 id, std::u16string name, double end)
{
    // Only a range keeps the given end; any other kind ends where it starts. The returned
    // reference survives growth of the vector, which holds pointers.
    events.push_back(adoptRef(new MarkerEvent(kind, position, kind == kRange ? end : position, id, std::move(name))));
    return *events.back();
}

tresult MarkerTrack::insert(const char8* kind, double position, double end, int32 id)
{
    if (locked || refuses || end < position)
        return kResultFalse;
    int32 highest = 0;
    for (const OPtr<MarkerEvent>& event : events) {
        // Numbers are unique per kind, so marker 1 and range 1 can coexist.
        if (!event->isKind(kind))
            continue;
        if (event->id == id)
            return kResultFalse;
        highest = std::max(highest, event->id);
    }
    // With markers 1 and 4 present, kAnyId gives 5; with none, it gives 1, as highest starts at 0.
    const int32 number = id == kAnyId ? highest + 1 : id;
    const std::string digits = std::to_string(number);
    add(kind, position, number, u"Marker " + std::u16string(digits.begin(), digits.end()), end);
    // Sent after the event is stored, so that dependents reading the track find it, and sent on
    // the same interface pointer they registered with.
    UpdateHandler::instance()->triggerUpdates(face(), kChanged);
    return kResultOk;
}

tresult MarkerTrack::addMarker(double position, int32 id)
{
    return insert(kMarker, position, position, id);
}

tresult MarkerTrack::addCycleMarker(double start, double end, int32 id)
{
    return insert(kRange, start, end, id);
}

} // namespace ExtensionTest
