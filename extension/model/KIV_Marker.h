#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {
class IHostObjectList;
class IHostProject;
class String;
namespace TrackMixer {
class IEventContainer;
class IProjectObject;
} // namespace TrackMixer
} // namespace Quillmark

// A position marker of the project's active marker track: the host's event (kept alive by
// the host while the project is open) and the track's event container (held).
class KIV_Marker : public Quillmark::CmObject {
    QM_CLASS(KIV_Marker, CmObject)
public:
    KIV_Marker(Quillmark::TrackMixer::IProjectObject* event, Quillmark::TrackMixer::IEventContainer* container);

    Quillmark::TrackMixer::IProjectObject* event() const { return m_event; }
    Quillmark::TrackMixer::IEventContainer* container() const { return m_container.get(); }

    // Selects (on) or deselects the event; with exclusive every event of the container is
    // first set to the opposite state.
    void select(bool on, bool exclusive);
    // The marker's number; -1 without an event that has one.
    Quillmark::int32 getID() const;
    // The event's start in seconds; 0 without an event.
    double position() const;
    // A cycle marker's end in seconds; a position marker ends at its start.
    double end() const;
    // The event's name; empty without one.
    Quillmark::String name() const;
    // The text of the event's attribute of that name (a whole number as its digits); false
    // when the event has none.
    bool attributeText(const Quillmark::char8* attribute, Quillmark::String& text) const;
    // The colour (opaque 0xFFRRGGBB) that the host shows in list for the event or, failing
    // that, for its track; false when neither reports one.
    bool colour(Quillmark::IHostObjectList* list, Quillmark::uint32& argb) const;

private:
    Quillmark::TrackMixer::IProjectObject* m_event;
    Quillmark::IPtr<Quillmark::TrackMixer::IEventContainer> m_container;
};

// Appends to markers a KIV_CycleMarker for each event of kind "range" and a KIV_Marker for
// each of kind "marker" on project's active marker track, in the host's order (only the
// selected ones with selectedOnly). False when project is null or has no active marker
// track or no container for it.
bool collectActiveMarkers(Quillmark::FUnknown* hostContext, Quillmark::FUnknown* project,
    Quillmark::TArray<Quillmark::IPtr<KIV_Marker>>& markers, bool selectedOnly);
