#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostMarkerSelection.h"

namespace hostsim {

class HostMarkerEvent;
class HostProject;
class HostRecord;

// The host's marker window over its project: the events of the project's active marker
// track in the track's order. Selecting one there selects it alone on the track and lands in
// the record as "marker window select ID". Main thread only.
class HostMarkerWindow final : public Quillmark::FObject, public Quillmark::IHostMarkerSelection {
    QM_REFCOUNT_METHODS(FObject)
public:
    // project and record outlive the window.
    HostMarkerWindow(HostProject& project, HostRecord& record);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // 0 for another project than the host's.
    Quillmark::int32 countMarkers(Quillmark::FUnknown* project) override;
    Quillmark::FUnknown* getMarker(Quillmark::FUnknown* project, Quillmark::int32 index) override;
    // kInvalidArgument for another project or a place outside the list.
    Quillmark::tresult selectMarker(Quillmark::FUnknown* project, Quillmark::int32 index) override;

private:
    bool isOwnProject(Quillmark::FUnknown* project) const;
    HostMarkerEvent* marker(Quillmark::FUnknown* project, Quillmark::int32 index) const;

    HostProject& m_project;
    HostRecord& m_record;
};

} // namespace hostsim
