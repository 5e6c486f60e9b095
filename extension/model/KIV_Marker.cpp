/*
 * Reads and changes a single marker event through the interfaces the host's event offers, and
 * gathers such markers from the active marker track. A reader whose interface is missing gives a
 * neutral answer instead of failing. Positions and selection are asked for with the container
 * alongside the event, so the two must belong together.
 */
#include "extension/model/KIV_Marker.h"

#include "extension/model/KIV_CycleMarker.h"

#include "base/core/object/OPtr.h"
#include "base/core/object/VariantValue.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/trackmixer/IEventContainer.h"
#include "base/modules/trackmixer/IMarkerEventInfo.h"
#include "base/modules/trackmixer/IProjectObject.h"
#include "base/modules/trackmixer/ITrackNode.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

KIV_Marker::KIV_Marker(IProjectObject* event, IEventContainer* container)
    : m_event(event)
    , m_container(container)
{
}

void KIV_Marker::select(bool on, bool exclusive)
{
    if (!m_event)
        return;
    if (exclusive && m_container) {
        for (int32 index = 0; index < m_container->countEvents(); ++index) {
            if (IProjectObject* other = m_container->getEvent(index))
                other->select(m_container.get(), !on);
        }
    }
    // Must come last, because the loop above also reaches this event and sets it to the opposite
    // state.
    m_event->select(m_container.get(), on);
}

int32 KIV_Marker::getID() const
{
    OPtr<IMarkerEvent> marker = adoptRef(queryInterfaceOf<IMarkerEvent>(m_event));
    return marker ? marker->getID() : -1;
}

double KIV_Marker::position() const
{
    return m_event ? m_event->getPosition(m_container.get()) : 0;
}

double KIV_Marker::end() const
{
    OPtr<IMarkerEventInfo> info = adoptRef(queryInterfaceOf<IMarkerEventInfo>(m_event));
    // An event without marker info has no length: its end equals its start.
    return info ? info->getEnd(m_container.get()) : position();
}

String KIV_Marker::name() const
{
    OPtr<IMarkerEventInfo> info = adoptRef(queryInterfaceOf<IMarkerEventInfo>(m_event));
    return info ? String(info->getName()) : String();
}

bool KIV_Marker::attributeText(const char8* attribute, String& text) const
{
    OPtr<IHostAttributes> attributes = adoptRef(queryInterfaceOf<IHostAttributes>(m_event));
    VariantValue value;
    if (!attributes || attributes->getAttribute(attribute, value) != kResultOk)
        return false;
    // The owner bit only tells who frees the storage, so it is masked off before the kinds are
    // compared. Any other kind is refused and text stays untouched.
    const uint16 kind = value.type & ~VariantValue::kOwner;
    if (kind != VariantValue::kInteger && kind != VariantValue::kString8 && kind != VariantValue::kString16)
        return false;
    text = String(value);
    return true;
}

bool KIV_Marker::colour(IHostObjectList* list, uint32& argb) const
{
    for (FUnknown* owner : { static_cast<FUnknown*>(m_event), static_cast<FUnknown*>(m_container.get()) }) {
        OPtr<ITrackColor> shown = adoptRef(queryInterfaceOf<ITrackColor>(owner));
        // A colour of 0 counts as none and sends the loop on to the container. For example,
        // 0x3366CC comes back as 0xFF3366CC.
        if (const uint32 rgb = shown ? shown->getColor(list) : 0) {
            argb = 0xFF000000 | rgb;
            return true;
        }
    }
    return false;
}

bool collectActiveMarkers(FUnknown*, FUnknown* project, TArray<IPtr<KIV_Marker>>& markers, bool selectedOnly)
{
    OPtr<IHostProject> hostProject = adoptRef(queryInterfaceOf<IHostProject>(project));
    FUnknown* track = hostProject ? hostProject->getActiveMarkerTrack() : nullptr;
    if (!track)
        return false;
    // The events are reached through the track's handle, not through the track pointer itself.
    OPtr<FUnknown> handle = adoptRef(hostProject->getTrackHandle(track));
    OPtr<IEventContainer> container = adoptRef(queryInterfaceOf<IEventContainer>(handle.get()));
    if (!container)
        return false;
    for (int32 index = 0; index < container->countEvents(); ++index) {
        IProjectObject* event = container->getEvent(index);
        if (!event || (selectedOnly && !event->isSelected()))
            continue;
        // Tested first, so that an event answering to both kinds is added once, as a cycle marker.
        if (event->isKind("range"))
            markers.add(IPtr<KIV_Marker>(adoptRef<KIV_Marker>(new KIV_CycleMarker(event, container.get())).get()));
        else if (event->isKind("marker"))
            markers.add(IPtr<KIV_Marker>(adoptRef(new KIV_Marker(event, container.get())).get()));
    }
    // True even if no event matched, so callers that need markers must check the count.
    return true;
}
