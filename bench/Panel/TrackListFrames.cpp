// The track-list page's tabs over a project of 2,000 tracks, on the real panel frame with the
// module's skin. trackTabFullFrame and overviewTabFullFrame: one full 800 x 480 redraw of
// the tab shown as a page (the track tab's 32 tiles, the overview tab's 384 cells), as every
// stroke, scroll step or host change asks. The counter "fade step interval" is the 20 ms a
// frame must fit in, the reference beside it; "visibility queries per frame" counts the
// host's track-visibility answers a frame asks for once the first frame has filled the tab's
// cache (0 expected), beside those of the first frame.
#include "Panel/PanelBenchRig.h"
#include "extension/panel/pages/tracklist/TrackListCommonView.h"
#include "extension/panel/pages/tracklist/TrackListOverviewView.h"
#include "extension/panel/pages/tracklist/TrackListTrackView.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/CrossFade.h"
#include "extension/panel/widgets/PanelFade.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/TrackNode.h"
#include "extension/tests/support/TrackVisibility.h"

#include <benchmark/benchmark.h>

using namespace Quillmark;

namespace {

constexpr int32 kTabPage = 5;
constexpr int32 kTracks = 2000;
constexpr double kStepSeconds = PanelFade::kFadeStepMs / 1000.0;

class TrackListRig {
public:
    TrackListRig()
    {
        ExtensionTest::TestHost& host = panel.host;
        host.transport();
        for (int32 index = 0; index < kTracks; ++index) {
            ExtensionTest::TrackNode* node = project->root->addTrack(mixer.get(), 0x3060C0);
            for (const char8* name : { "name", "mute", "solo", "soloDefeat", "recordEnable" })
                node->addValue(name);
        }
        host.projects().activate(project.get());
        host.offer<TrackMixer::ITrackVisibilityService>(visibility.get());
        panel.start();
        panel.model->projectActivated(project->face());
    }
    // Shows tab as a page of its own in mute mode and draws its first frame.
    void show(TrackListCommonView* tab)
    {
        tab->setFunctionMode(TrackListCommonView::kMuteMode);
        panel.manager->registerPage(kTabPage, tab);
        panel.show(kTabPage);
        drawFrame();
    }
    void drawFrame()
    {
        panel.manager->invalidRect(URect());
        panel.manager->onIdle(nullptr);
        panel.frame->onIdle(nullptr);
    }

    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    OPtr<ExtensionTest::TrackVisibility> visibility = adoptRef(new ExtensionTest::TrackVisibility(project->face()));
    OPtr<ExtensionTest::MixerObject> mixer = adoptRef(new ExtensionTest::MixerObject("Track", "AudioChannel"));
    PanelBenchRig panel { PanelBenchRig::kPlaceholderSkin };
};

template<class Tab>
void fullFrame(benchmark::State& state)
{
    TrackListRig rig;
    rig.show(new Tab(rig.panel.manager.get(), rig.panel.host.context(), rig.panel.model.get(),
        rig.panel.displayManager.get(), nullptr));
    const int32 queries = rig.visibility->queries;
    int64 frames = 0;
    for (auto _ : state) {
        rig.drawFrame();
        ++frames;
    }
    state.counters["fade step interval"] = kStepSeconds;
    state.counters["visibility queries of the first frame"] = queries;
    state.counters["visibility queries per frame"]
        = frames ? double(rig.visibility->queries - queries) / double(frames) : 0;
}

void trackTabFullFrame(benchmark::State& state)
{
    fullFrame<TrackListTrackView>(state);
}
BENCHMARK(trackTabFullFrame)->Unit(benchmark::kMillisecond);

void overviewTabFullFrame(benchmark::State& state)
{
    fullFrame<TrackListOverviewView>(state);
}
BENCHMARK(overviewTabFullFrame)->Unit(benchmark::kMillisecond);

} // namespace
