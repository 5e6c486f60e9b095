#pragma once

#include "host/mixer/controlroom/HostMonitorSource.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IMonitorSourceList.h"

#include <string>
#include <vector>

namespace hostsim {

// The control room's monitor sources, which its "monitorSourceSelect1" to
// "monitorSourceSelect8" values choose, in their order: a facet of the control-room object
// (IMonitorSourceList). Main thread only.
class HostMonitorSources final : public Quillmark::FObject, public Quillmark::TrackMixer::IMonitorSourceList {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The list holds at most most sources, as many as the control room has source switches.
    explicit HostMonitorSources(Quillmark::int32 most)
        : m_most(most)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // A new source of that name and flag at the end of the list, or null when the list is full.
    HostMonitorSource* addSource(const std::string& name, Quillmark::int32 state);
    // The source at index, or null.
    HostMonitorSource* source(Quillmark::int32 index) const;

    Quillmark::int32 countSources() override { return static_cast<Quillmark::int32>(m_sources.size()); }
    Quillmark::FUnknown* getSource(Quillmark::int32 index) override;
    // The name in UTF-16, cut to size - 1 characters; kResultFalse outside the list or for
    // no room.
    Quillmark::tresult getDisplayName(Quillmark::int32 index, Quillmark::char16* name, Quillmark::int32 size) override;

private:
    Quillmark::int32 m_most;
    std::vector<Quillmark::OPtr<HostMonitorSource>> m_sources;
};

} // namespace hostsim
