#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostEditService.h"

#include <functional>
#include <string>
#include <vector>

namespace Quillmark {
class UpdateHandler;
}

namespace hostsim {

class HostRecord;
class HostTrackNode;

// The host's edits of the project's events. The changes asked for wait; perform does them
// in the order asked, as one undoable step that lands in the host's record ("undo step
// <name>: <change>; <change> ..."), and then tells the dependents of each marker track
// whose events changed (HostObject::kChanged). Main thread only.
class HostEditService final : public Quillmark::FObject, public Quillmark::IHostEditService {
    QM_CLASS(HostEditService, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    HostEditService(HostRecord& record, Quillmark::UpdateHandler& updates);

    // The host's edit service that edits is, or null.
    static HostEditService* cast(Quillmark::FUnknown* edits);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Adds a change of track's events (and of other's, when given), described for the
    // record, done by change at perform.
    void collect(HostTrackNode& track, const std::string& description, std::function<void()> change,
        HostTrackNode* other = nullptr);
    int countPending() const { return static_cast<int>(m_pending.size()); }

    // IHostEditService; kInvalidArgument for objects that are not the host's.
    Quillmark::tresult removeEvent(Quillmark::TrackMixer::IEventContainer* container,
        Quillmark::TrackMixer::IProjectObject* event) override;
    Quillmark::tresult moveEvent(Quillmark::TrackMixer::IEventContainer* from,
        Quillmark::TrackMixer::IEventContainer* to, Quillmark::TrackMixer::IProjectObject* event) override;
    Quillmark::tresult perform(Quillmark::FUnknown* project, const Quillmark::char16* name) override;

private:
    struct Change {
        Quillmark::IPtr<HostTrackNode> track;
        Quillmark::IPtr<HostTrackNode> other;
        std::string description;
        std::function<void()> apply;
    };

    HostRecord& m_record;
    Quillmark::UpdateHandler& m_updates;
    std::vector<Change> m_pending;
};

} // namespace hostsim
