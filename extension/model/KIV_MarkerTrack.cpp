/*
 * Carries out the commands of a marker track by driving the host. The editing commands share one
 * shape: they check the services and gather the markers, hand each change to the edit service, and
 * call perform() once at the end under the step's name. activate() works differently, since the
 * host command it uses depends on the track selection: it rearranges the selection, runs the
 * command and puts the selection back.
 */
#include "extension/model/KIV_MarkerTrack.h"

#include "extension/model/KIV_Marker.h"
#include "extension/model/KIV_Model.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostEditService.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTransport.h"
#include "base/modules/trackmixer/IEventContainer.h"
#include "base/modules/trackmixer/IMarkerChange.h"
#include "base/modules/trackmixer/IProjectObject.h"
#include "base/modules/trackmixer/ITrackNode.h"

#include <vector>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

// The host's active project, or null.
FUnknown* activeProjectOf(FUnknown* hostContext)
{
    OPtr<IHostProjectRegistry> projects = queryHostService<IHostProjectRegistry>(hostContext);
    return projects ? projects->getActiveProject() : nullptr;
}

// The container of a track's events through its marker-change interface, or null.
IEventContainer* eventContainerOf(ITrackNode* track)
{
    OPtr<IMarkerChange> markers = adoptRef(queryInterfaceOf<IMarkerChange>(track));
    return markers ? markers->getEventContainer() : nullptr;
}

} // namespace

void KIV_MarkerTrack::activate()
{
    // Read before the loop below, which may deselect this very track along with the other marker
    // tracks.
    const bool wasSelected = hostTrack() && hostTrack()->isSelected();
    OPtr<KIV_Model> model = adoptRef(new KIV_Model(hostContext()));
    TArray<IPtr<KIV_Track>> markerTracks;
    // Folders are included, because a selected marker track inside one would otherwise still be
    // selected when the command runs.
    model->collectTracks(markerTracks, KIV_Model::kMarkerTrack, true);
    OPtr<IHostProject> project = adoptRef(queryInterfaceOf<IHostProject>(activeProjectOf(hostContext())));
    std::vector<IPtr<KIV_Track>> reselect;
    for (const IPtr<KIV_Track>& track : markerTracks) {
        ITrackNode* node = track->hostTrack();
        if (!node || !node->isSelected())
            continue;
        // Only tracks that were selected are noted, so restoring them later selects nothing new.
        reselect.push_back(track);
        OPtr<FUnknown> handle = project ? adoptRef(project->getTrackHandle(node)) : OPtr<FUnknown>();
        node->select(handle.get(), false);
    }
    setSelected(true);
    // By now this is the only marker track selected, which is what ties the command to it.
    if (OPtr<IHostCommandTable> commands = queryHostService<IHostCommandTable>(hostContext()))
        commands->performCommand("Marker", "Activate Marker Track");
    for (const IPtr<KIV_Track>& track : reselect)
        track->setSelected(true);
    // The selection was lent for the command only; a track that was selected beforehand keeps it.
    if (!wasSelected)
        setSelected(false);
}

bool KIV_MarkerTrack::isActive()
{
    OPtr<IHostProject> project = adoptRef(queryInterfaceOf<IHostProject>(activeProjectOf(hostContext())));
    if (!project)
        return false;
    // Both tracks are asked for the same interface, because pointers to one object through
    // different interfaces need not be equal.
    OPtr<IMarkerChange> active = adoptRef(queryInterfaceOf<IMarkerChange>(project->getActiveMarkerTrack()));
    OPtr<IMarkerChange> own = adoptRef(queryInterfaceOf<IMarkerChange>(hostTrack()));
    // The test of active keeps two missing interfaces from counting as a match.
    return active && active.get() == own.get();
}

bool KIV_MarkerTrack::removeMarkers()
{
    OPtr<IHostEditService> edits = queryHostService<IHostEditService>(hostContext());
    FUnknown* project = activeProjectOf(hostContext());
    if (!edits || !project)
        return false;
    TArray<IPtr<KIV_Marker>> markers;
    // The result can be ignored: when collecting fails, nothing has been added and the count below
    // is 0.
    collectActiveMarkers(hostContext(), project, markers, true);
    if (markers.count() == 0)
        return false;
    for (const IPtr<KIV_Marker>& marker : markers)
        edits->removeEvent(marker->container(), marker->event());
    edits->perform(project, u"Remove Marker");
    return true;
}

bool KIV_MarkerTrack::moveMarkersToCursor()
{
    OPtr<IHostEditService> edits = queryHostService<IHostEditService>(hostContext());
    OPtr<IHostTransport> transport = queryHostService<IHostTransport>(hostContext());
    FUnknown* project = activeProjectOf(hostContext());
    if (!edits || !transport || !project)
        return false;
    TArray<IPtr<KIV_Marker>> markers;
    collectActiveMarkers(hostContext(), project, markers, true);
    if (markers.count() == 0 || !eventContainerOf(hostTrack()))
        return false;
    // First in the host's order, which need not be the earliest in time.
    KIV_Marker& first = *markers.at(0);
    // Read before the loop, since the first pass moves this same marker and the others still need
    // its old position.
    const double start = first.event() ? first.event()->getPosition(first.container()) : 0;
    for (const IPtr<KIV_Marker>& marker : markers) {
        if (!marker->event())
            continue;
        const double position = marker->event()->getPosition(marker->container());
        // With markers at 10, 14 and 7 seconds and the cursor at 30, start is 10 and they go to
        // 30, 34 and 27.
        marker->event()->setPosition(marker->container(), transport->getCursorPosition() + position - start, edits.get());
    }
    edits->perform(project, u"Move Markers To Cursor");
    return true;
}

bool KIV_MarkerTrack::moveMarkersToTrack(KIV_MarkerTrack* target)
{
    if (!target)
        return false;
    OPtr<IHostEditService> edits = queryHostService<IHostEditService>(hostContext());
    FUnknown* project = activeProjectOf(hostContext());
    if (!edits || !project)
        return false;
    IEventContainer* from = eventContainerOf(hostTrack());
    IEventContainer* to = eventContainerOf(target->hostTrack());
    TArray<IPtr<KIV_Marker>> markers;
    collectActiveMarkers(hostContext(), project, markers, true);
    // Everything is checked before the first move, so a false answer leaves both tracks as they
    // were.
    if (!from || !to || markers.count() == 0)
        return false;
    for (const IPtr<KIV_Marker>& marker : markers)
        edits->moveEvent(from, to, marker->event());
    edits->perform(project, u"Move Markers To Track");
    return true;
}

bool KIV_MarkerTrack::reassignMarkerIDs(bool cycle)
{
    FUnknown* active = activeProjectOf(hostContext());
    OPtr<IHostProject> project = adoptRef(queryInterfaceOf<IHostProject>(active));
    FUnknown* track = project ? project->getActiveMarkerTrack() : nullptr;
    OPtr<FUnknown> handle = track ? adoptRef(project->getTrackHandle(track)) : OPtr<FUnknown>();
    OPtr<IEventContainer> container = adoptRef(queryInterfaceOf<IEventContainer>(handle.get()));
    if (!container)
        return false;
    // Gathered first and numbered afterwards, so that changing the ids cannot disturb the walk
    // through the container.
    std::vector<OPtr<IMarkerEvent>> kept;
    for (int32 index = 0; index < container->countEvents(); ++index) {
        IProjectObject* event = container->getEvent(index);
        OPtr<IMarkerEvent> marker = adoptRef(queryInterfaceOf<IMarkerEvent>(event));
        // Anything with a marker interface that is not a "range" belongs to the other run, so the
        // two series are numbered separately and both start at 1.
        if (marker && event->isKind("range") == cycle)
            kept.push_back(std::move(marker));
    }
    OPtr<IHostEditService> edits = queryHostService<IHostEditService>(hostContext());
    if (!edits)
        return true;
    int32 id = 1;
    // Old ids play no part: kept markers numbered 9, 2 and 5 become 1, 2 and 3.
    for (const OPtr<IMarkerEvent>& marker : kept)
        marker->setID(container.get(), id++, edits.get());
    edits->perform(active, cycle ? u"Reassign Cycle Marker IDs" : u"Reassign Position Marker IDs");
    return true;
}
