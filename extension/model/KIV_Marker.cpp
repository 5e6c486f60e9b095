#include "extension/model/KIV_Marker.h"

#include "extension/model/KIV_CycleMarker.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/trackmixer/IEventContainer.h"
#include "base/modules/trackmixer/IMarkerEventDetails.h"
#include "base/modules/trackmixer/IProjectObject.h"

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
    OPtr<IMarkerEventDetails> details = adoptRef(queryInterfaceOf<IMarkerEventDetails>(m_event));
    return details ? details->getEnd(m_container.get()) : position();
}

String KIV_Marker::name() const
{
    OPtr<IMarkerEventDetails> details = adoptRef(queryInterfaceOf<IMarkerEventDetails>(m_event));
    const char16* text = details ? details->getName() : nullptr;
    return text ? String(text) : String();
}

bool collectActiveMarkers(FUnknown*, FUnknown* project, TArray<IPtr<KIV_Marker>>& markers, bool selectedOnly)
{
    OPtr<IHostProject> hostProject = adoptRef(queryInterfaceOf<IHostProject>(project));
    FUnknown* track = hostProject ? hostProject->getActiveMarkerTrack() : nullptr;
    if (!track)
        return false;
    OPtr<FUnknown> handle = adoptRef(hostProject->getTrackHandle(track));
    OPtr<IEventContainer> container = adoptRef(queryInterfaceOf<IEventContainer>(handle.get()));
    if (!container)
        return false;
    for (int32 index = 0; index < container->countEvents(); ++index) {
        IProjectObject* event = container->getEvent(index);
        if (!event || (selectedOnly && !event->isSelected()))
            continue;
        if (event->isKind("range"))
            markers.add(IPtr<KIV_Marker>(adoptRef<KIV_Marker>(new KIV_CycleMarker(event, container.get())).get()));
        else if (event->isKind("marker"))
            markers.add(IPtr<KIV_Marker>(adoptRef(new KIV_Marker(event, container.get())).get()));
    }
    return true;
}
