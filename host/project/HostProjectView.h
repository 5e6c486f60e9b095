#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostProjectView.h"

namespace hostsim {

class HostRecord;

// The host's project view: one view for every project, which shows the tracks it is given;
// each lands in the host's record ("track shown <name>").
class HostProjectView final : public Quillmark::FObject,
                              public Quillmark::IHostProjectView,
                              public Quillmark::IProjectTrackView {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit HostProjectView(HostRecord& record)
        : m_record(record)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The view itself; null for a null project.
    Quillmark::FUnknown* getProjectView(Quillmark::FUnknown* project) override;
    // kInvalidArgument for anything but a track of the host.
    Quillmark::tresult showTrack(Quillmark::FUnknown* track) override;

private:
    HostRecord& m_record;
};

} // namespace hostsim
