#include "host/project/HostMarkerWindow.h"

#include "host/project/HostProject.h"
#include "host/objects/HostRecord.h"
#include "host/tracks/HostMarkerEvent.h"
#include "host/tracks/HostTrackNode.h"

#include "base/core/object/FUnknownIdentity.h"

using namespace Quillmark;

namespace hostsim {

HostMarkerWindow::HostMarkerWindow(HostProject& project, HostRecord& record)
    : m_project(project)
    , m_record(record)
{
}

tresult HostMarkerWindow::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostMarkerSelection>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

bool HostMarkerWindow::isOwnProject(FUnknown* project) const
{
    return project && identityOf(project) == identityOf(static_cast<IHostProject*>(&m_project));
}

HostMarkerEvent* HostMarkerWindow::marker(FUnknown* project, int32 index) const
{
    return isOwnProject(project) ? m_project.activeMarkerTrack().event(index) : nullptr;
}

int32 HostMarkerWindow::countMarkers(FUnknown* project)
{
    return isOwnProject(project) ? m_project.activeMarkerTrack().countEvents() : 0;
}

FUnknown* HostMarkerWindow::getMarker(FUnknown* project, int32 index)
{
    HostMarkerEvent* event = marker(project, index);
    return event ? static_cast<TrackMixer::IProjectObject*>(event) : nullptr;
}

tresult HostMarkerWindow::selectMarker(FUnknown* project, int32 index)
{
    HostMarkerEvent* chosen = marker(project, index);
    if (!chosen)
        return kInvalidArgument;
    HostTrackNode& track = m_project.activeMarkerTrack();
    for (int32 other = 0; other < track.countEvents(); ++other)
        track.event(other)->select(&track, track.event(other) == chosen);
    m_record.add("marker window select " + std::to_string(chosen->id()));
    return kResultOk;
}

} // namespace hostsim
