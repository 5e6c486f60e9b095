/*
 * Answers the module interfaces for one marker event from its own fields. Selection is written at
 * once, while setPosition and setID first check that they were given the host's service and track,
 * then queue a closure with HostEditService. The getters keep giving the old position and number
 * until perform runs that closure.
 */
#include "host/tracks/HostMarkerEvent.h"

#include "host/objects/HostObjectCast.h"
#include "host/tracks/HostEditService.h"
#include "host/tracks/HostTrackNode.h"

#include "base/core/object/VariantValue.h"

#include <cstdio>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

HostMarkerEvent::HostMarkerEvent(std::string kind, double position, int32 id)
    : m_kind(std::move(kind))
    , m_position(position)
    , m_id(id)
{
}

HostMarkerEvent* HostMarkerEvent::cast(FUnknown* object)
{
    return hostObjectCast<HostMarkerEvent>(object, "HostMarkerEvent");
}

tresult HostMarkerEvent::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IProjectObject>(iid, this, obj) || answerInterface<IMarkerEvent>(iid, this, obj)
        || answerInterface<IMarkerEventInfo>(iid, this, obj) || answerInterface<ITrackColor>(iid, this, obj)
        || answerInterface<IHostAttributes>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult HostMarkerEvent::select(IEventContainer*, bool state)
{
    m_selected = state;
    return kResultOk;
}

tresult HostMarkerEvent::setPosition(IEventContainer* container, double position, IHostEditService* edits)
{
    HostEditService* service = HostEditService::cast(edits);
    HostTrackNode* track = HostTrackNode::cast(container);
    if (!service || !track)
        return kInvalidArgument;
    char text[48];
    // %g keeps six significant digits, so 12.3456789 reads 12.3457 in the record; the closure
    // carries the full position.
    std::snprintf(text, sizeof text, "%g", position);
    IPtr<HostMarkerEvent> event(this);
    service->collect(*track, "move " + std::to_string(m_id) + " to " + text, [event, position] {
        event->moveTo(position);
    });
    return kResultOk;
}

tresult HostMarkerEvent::setID(IEventContainer* container, int32 id, IHostEditService* edits)
{
    HostEditService* service = HostEditService::cast(edits);
    HostTrackNode* track = HostTrackNode::cast(container);
    if (!service || !track)
        return kInvalidArgument;
    IPtr<HostMarkerEvent> event(this);
    // The old number is read now, not at perform: numbering 3 as 5 and then moving the event
    // within the same step still records the move as "move 3 to ...".
    service->collect(*track, "number " + std::to_string(m_id) + " as " + std::to_string(id), [event, id] {
        event->renumber(id);
    });
    return kResultOk;
}

double HostMarkerEvent::getEnd(IEventContainer*)
{
    // insertMarker sets an end on both kinds, so the kind has to decide here which field counts.
    return m_kind == kRange ? m_end : m_position;
}

tresult HostMarkerEvent::getAttribute(const char8* name, VariantValue& value)
{
    // A null name ends like an unknown one; handing it to find would build a std::string from a
    // null pointer.
    auto found = name ? m_attributes.find(name) : m_attributes.end();
    if (found == m_attributes.end())
        return kResultFalse;
    VariantValue borrowed;
    borrowed.type = VariantValue::kString8;
    borrowed.string8 = found->second.c_str();
    // The copy owns its text.
    value = borrowed;
    return kResultOk;
}

} // namespace hostsim
