#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/ITrackVisibility.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quillmark {
class UIntValue;
}

namespace ExtensionTest {

using namespace Quillmark;

// A host's track visibility of one project: the tracks it hides and filters (sets the test
// fills), the number of queries asked, the lists hidden or shown, the agents run and the
// history's answers, and the type filters the test adds. It is its own holder and, as the service, answers it for the project it
// was made for only. Listeners are kept without references.
class TrackVisibility : public FObject,
                        public TrackMixer::ITrackVisibility,
                        public TrackMixer::ITrackVisibilityHolder,
                        public TrackMixer::ITrackVisibilityService,
                        public TrackMixer::ITrackVisibilityValues {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit TrackVisibility(FUnknown* project);
    ~TrackVisibility() override;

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
    IValue* getValue(const char8* name) override;

    // A type filter named "tr-filter:" and type, on at first.
    UIntValue& addFilter(const std::string& type);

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
    std::map<std::string, OPtr<UIntValue>> m_filters;
};

} // namespace ExtensionTest
