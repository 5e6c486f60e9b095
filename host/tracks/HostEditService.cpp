/*
 * Queues changes to marker tracks as closures and runs them later as one step. removeEvent and
 * moveEvent here, and setPosition and setID of a marker event, check their arguments and go
 * through collect, which appends to m_pending. No track or event changes until perform applies the
 * queue in order, writes one record line and then notifies each touched track once.
 */
#include "host/tracks/HostEditService.h"

#include "host/objects/HostObjectCast.h"
#include "host/objects/HostRecord.h"
#include "host/objects/HostTexts.h"
#include "host/tracks/HostMarkerEvent.h"
#include "host/tracks/HostTrackNode.h"

#include "base/core/runtime/UpdateHandler.h"

#include <algorithm>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

HostEditService::HostEditService(HostRecord& record, UpdateHandler& updates)
    : m_record(record)
    , m_updates(updates)
{
}

HostEditService* HostEditService::cast(FUnknown* edits)
{
    return hostObjectCast<HostEditService>(edits, "HostEditService");
}

tresult HostEditService::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostEditService>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostEditService::collect(HostTrackNode& track, const std::string& description, std::function<void()> change,
    HostTrackNode* other)
{
    m_pending.push_back({ IPtr<HostTrackNode>(&track), IPtr<HostTrackNode>(other), description, std::move(change) });
}

tresult HostEditService::removeEvent(IEventContainer* container, IProjectObject* event)
{
    HostTrackNode* track = HostTrackNode::cast(container);
    IPtr<HostMarkerEvent> marker(HostMarkerEvent::cast(event));
    if (!track || !marker)
        return kInvalidArgument;
    IPtr<HostTrackNode> from(track);
    // The closure has its own references, so the track and the event stay alive until perform even
    // if the caller lets go of them.
    collect(*track, "remove " + std::to_string(marker->id()), [from, marker] { from->removeEvent(*marker); });
    return kResultOk;
}

tresult HostEditService::moveEvent(IEventContainer* from, IEventContainer* to, IProjectObject* event)
{
    IPtr<HostTrackNode> source(HostTrackNode::cast(from));
    IPtr<HostTrackNode> target(HostTrackNode::cast(to));
    IPtr<HostMarkerEvent> marker(HostMarkerEvent::cast(event));
    if (!source || !target || !marker)
        return kInvalidArgument;
    collect(
        *source, "move " + std::to_string(marker->id()) + " to " + target->name(),
        [source, target, marker] {
            // An event that has left the source is not added to the target: a remove followed by a
            // move of the same event in one step leaves it on neither track.
            if (source->removeEvent(*marker))
                target->addEvent(*marker);
        },
        target.get());
    return kResultOk;
}

tresult HostEditService::perform(FUnknown*, const char16* name)
{
    std::string line = "undo step " + utf8Of(name) + ":";
    std::vector<Change> changes;
    // Swapping first leaves m_pending empty, so a change collected while these run waits for the
    // next perform. The local vector also keeps the tracks alive for the raw pointers in changed.
    changes.swap(m_pending);
    std::vector<HostTrackNode*> changed;
    for (Change& change : changes) {
        change.apply();
        // A step named Tidy with two changes reads "undo step Tidy: remove 3; move 4 to 2.5".
        line += (line.back() == ':' ? " " : "; ") + change.description;
        for (HostTrackNode* track : { change.track.get(), change.other.get() }) {
            if (track && std::find(changed.begin(), changed.end(), track) == changed.end())
                changed.push_back(track);
        }
    }
    m_record.add(line);
    for (HostTrackNode* track : changed)
        m_updates.triggerUpdates(static_cast<ITrackNode*>(track), HostObject::kChanged);
    return kResultOk;
}

} // namespace hostsim
