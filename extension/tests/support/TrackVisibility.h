#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/ITrackVisibility.h"

#include <set>
#include <string>
#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// A host's track visibility of one project: the tracks it hides and filters (sets the test
// fills), the number of queries asked, the lists hidden or shown, the agents run and the
// history's answers. It is its own holder and, as the service, answers it for the project it
// was made for only. Listeners are kept without references.
class TrackVisibility : public FObject,
                        public TrackMixer::ITrackVisibility,
                        public TrackMixer::ITrackVisibilityHolder,
                        public TrackMixer::ITrackVisibilityService {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit TrackVisibility(FUnknown* project)
        : m_project(project)
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult isFiltered(TrackMixer::ITrackNode* track) override;
    tresult isHidden(TrackMixer::ITrackNode* track) override;
    tresult setHidden(TrackMixer::ITrackNode* track, bool hide) override;
    tresult setHiddenList(TrackMixer::ITrackNode* const* tracks, int32 count, bool hide) override;
    tresult performAgent(const char8* name) override;
    tresult history(int32 action) override;
    tresult addListener(TrackMixer::ITrackVisibilityListener* listener) override;
    tresult removeListener(TrackMixer::ITrackVisibilityListener* listener) override;
    TrackMixer::ITrackVisibility* getTrackVisibility() override { return this; }
    FUnknown* getHolder(FUnknown* project) override;

    // Tells every listener code.
    void tell(int32 code);

    std::set<TrackMixer::ITrackNode*> hidden;
    std::set<TrackMixer::ITrackNode*> filtered;
    int32 queries = 0;
    std::vector<std::vector<TrackMixer::ITrackNode*>> hiddenLists;
    std::vector<std::string> agents;
    std::vector<int32> historyCalls;
    bool canUndo = false;
    bool canRedo = false;
    std::vector<TrackMixer::ITrackVisibilityListener*> listeners;

private:
    FUnknown* m_project;
};

} // namespace ExtensionTest
