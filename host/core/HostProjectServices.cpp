/*
 * Builds the services that work around the project, offers them through the context, and sends the
 * project's change notifications. The constructor does the wiring once; afterwards the accessors
 * give the host direct access to the same objects that modules reach by interface id.
 * tracksChanged and markersChanged both go through the update handler given at construction, the
 * one the project's tracks also get.
 */
#include "host/core/HostProjectServices.h"

#include "host/transport/HostAutomation.h"
#include "host/core/HostContext.h"
#include "host/tracks/HostEditService.h"
#include "host/project/HostMarkerWindow.h"
#include "host/objects/HostObject.h"
#include "host/project/HostProject.h"
#include "host/project/HostProjectView.h"
#include "host/transport/HostTimeDisplay.h"
#include "host/transport/HostTransport.h"
#include "host/mixer/routing/HostObjectFactory.h"
#include "host/parameters/HostParameterFocus.h"
#include "host/mixer/sections/HostRemoteMapping.h"
#include "host/tracks/HostTrackNode.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostProject.h"

#include <initializer_list>

using namespace Quillmark;

namespace hostsim {

// Members are built in the order the class declares them, not the order written here. The
// transport's initializer dereferences m_timeDisplay, so that member must stay declared ahead of
// it.
HostProjectServices::HostProjectServices(HostContext& context, HostRecord& record, HostProject& project,
    UpdateHandler& updates)
    : m_project(project)
    , m_updates(updates)
    , m_edits(adoptRef(new HostEditService(record, updates)))
    , m_timeDisplay(adoptRef(new HostTimeDisplay(project)))
    , m_transport(adoptRef(new HostTransport(*m_timeDisplay, project, record)))
    , m_automation(adoptRef(new HostAutomation))
    , m_view(adoptRef(new HostProjectView(record)))
    , m_factory(adoptRef(new HostObjectFactory))
    , m_remoteMappings(adoptRef(new HostRemoteMappingService(record)))
    , m_parameterFocus(adoptRef(new HostParameterFocus))
    , m_markerWindow(adoptRef(new HostMarkerWindow(project, record)))
{
    project.tracks().setUpdates(&updates);
    project.activeMarkerTrack().setUpdates(&updates);
    // The context asks services in the order they were added, so where two answer the same id the
    // earlier one here wins. Each cast only picks the pointer to pass: the context queries by id,
    // so a service can answer further interfaces too.
    for (FUnknown* service : std::initializer_list<FUnknown*> { static_cast<IHostEditService*>(m_edits.get()),
             static_cast<IHostTransport*>(m_transport.get()), static_cast<IHostAutomation*>(m_automation.get()),
             static_cast<IHostProjectView*>(m_view.get()),
             m_factory.get(), static_cast<IHostTimeFormatSetting*>(m_timeDisplay.get()),
             static_cast<TrackMixer::IRemoteMappingService*>(m_remoteMappings.get()),
             static_cast<TrackMixer::IParameterFocus*>(m_parameterFocus.get()),
             static_cast<IHostMarkerSelection*>(m_markerWindow.get()) })
        context.addService(service);
}

// Defined here, where the service classes are complete; the header only declares them. The context
// holds its own references, so the services can outlive this object until the context lets them
// go.
HostProjectServices::~HostProjectServices() = default;

void HostProjectServices::tracksChanged()
{
    HostTrackNode& root = m_project.tracks();
    // The flag is added to those already set and must be up before the trigger, since dependents
    // read it while they are told.
    root.setFlags(root.getFlags() | TrackMixer::ITrackNode::kTracksChanged);
    m_updates.triggerUpdates(static_cast<IHostProject*>(&m_project), HostObject::kChanged);
    // Reads the flags afresh and takes out this one bit, so that changes a dependent made to the
    // other flags stay.
    root.setFlags(root.getFlags() & ~TrackMixer::ITrackNode::kTracksChanged);
}

void HostProjectServices::markersChanged(HostTrackNode& track)
{
    // Raises no flag, unlike tracksChanged; the dependents are those of the track itself, not of
    // the project.
    m_updates.triggerUpdates(static_cast<TrackMixer::ITrackNode*>(&track), HostObject::kChanged);
}

} // namespace hostsim
