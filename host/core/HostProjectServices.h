#pragma once

#include "base/core/object/OPtr.h"

namespace Quillmark {
class UpdateHandler;
}

namespace hostsim {

class HostAutomation;
class HostContext;
class HostEditService;
class HostMarkerWindow;
class HostObjectFactory;
class HostParameterFocus;
class HostProject;
class HostProjectView;
class HostRecord;
class HostRemoteMappingService;
class HostTimeDisplay;
class HostTrackNode;
class HostTransport;

// The host's services around its project that its context offers: the edit service, the
// transport, the project view, the time display, the remote mappings, the parameter focus,
// the marker window and the factory of routing lists and speaker arrangements;
// (the host's commands have "Marker"/"Activate Marker Track"); and the notifications of the project's
// dependents that a test or a script drives. Main thread only.
class HostProjectServices {
public:
    // Offers the services through context; project and updates outlive this.
    HostProjectServices(HostContext& context, HostRecord& record, HostProject& project,
        Quillmark::UpdateHandler& updates);
    ~HostProjectServices();
    HostProjectServices(const HostProjectServices&) = delete;
    HostProjectServices& operator=(const HostProjectServices&) = delete;

    // Tells the project's dependents that its track list changed: while they are told, the
    // root node's flags have ITrackNode::kTracksChanged.
    void tracksChanged();
    // Tells the dependents of track (a marker track) that its markers changed.
    void markersChanged(HostTrackNode& track);

    HostEditService& edits() const { return *m_edits; }
    HostTransport& transport() const { return *m_transport; }
    HostAutomation& automation() const { return *m_automation; }
    HostTimeDisplay& timeDisplay() const { return *m_timeDisplay; }
    HostRemoteMappingService& remoteMappings() const { return *m_remoteMappings; }
    HostParameterFocus& parameterFocus() const { return *m_parameterFocus; }
    HostMarkerWindow& markerWindow() const { return *m_markerWindow; }

private:
    HostProject& m_project;
    Quillmark::UpdateHandler& m_updates;
    Quillmark::OPtr<HostEditService> m_edits;
    // Before the transport, whose times it writes.
    Quillmark::OPtr<HostTimeDisplay> m_timeDisplay;
    Quillmark::OPtr<HostTransport> m_transport;
    Quillmark::OPtr<HostAutomation> m_automation;
    Quillmark::OPtr<HostProjectView> m_view;
    Quillmark::OPtr<HostObjectFactory> m_factory;
    Quillmark::OPtr<HostRemoteMappingService> m_remoteMappings;
    Quillmark::OPtr<HostParameterFocus> m_parameterFocus;
    Quillmark::OPtr<HostMarkerWindow> m_markerWindow;
};

} // namespace hostsim
