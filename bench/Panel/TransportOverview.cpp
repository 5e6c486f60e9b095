// The transport page's overview tab over 500 tracks of 200 events each, on the real panel
// frame with the module's skin. overviewIdleUnchanged: one idle pass of the shown tab while
// nothing changed; its counter "event reads per pass" must stay 0 (no refresh while the project
// is unchanged). overviewRefreshAfterChange: one idle pass after the project's length changed,
// which rebuilds the lanes. overviewFullRedraw: one full 800 x 480 redraw of the tab, the
// reference beside them.
#include "Panel/PanelBenchRig.h"
#include "extension/panel/pages/transport/TransportOverviewView.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/TrackNode.h"
#include "extension/tests/support/TrackVisibility.h"
#include "extension/tests/support/Zoom.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Quillmark;

namespace {

// Builds a synthetic project and a panel frame in OverviewRig, then times single passes over the
// shown tab. The rig's constructor ends with one idle pass, so the first fill of the lanes lies
// before the timed loops. Each benchmark makes a rig of its own and asks shown() before it
// measures, so a tab without its lanes gives an error and not a fast time. The unchanged case is
// judged by a counter kept in the track nodes, read before and after the loop.
constexpr int32 kTabPage = 5;
constexpr int32 kTracks = 500;
constexpr int32 kEventsPerTrack = 200;
constexpr double kEventSeconds = 2;
constexpr double kProjectSeconds = kEventsPerTrack * 2 * kEventSeconds;

class OverviewRig {
public:
    OverviewRig()
    {
        ExtensionTest::TestHost& host = panel.host;
        host.transport();
        host.offerHostValues();
        host.offer<TrackMixer::ITrackVisibilityService>(visibility.get());
        project->length = kProjectSeconds;
        project->zoom = adoptRef(new ExtensionTest::Zoom(0, kProjectSeconds / 4));
        for (int32 index = 0; index < kTracks; ++index) {
            ExtensionTest::TrackNode* node = project->root->addTrack(mixer.get(), 0x3060C0 + uint32(index));
            for (int32 event = 0; event < kEventsPerTrack; ++event) {
                // Events last 2 s with gaps of 2 s, and tracks are shifted by 0, 1 or 2 s: event
                // 10 of track 4 runs from 41 to 43. The latest, event 199 on a track shifted by 2,
                // runs from 798 to 800 and so still ends within the project's 800 s.
                const double start = 2 * kEventSeconds * event + (index % 3);
                node->events.push_back({ start, start + kEventSeconds, 0 });
            }
            tracks.push_back(node);
        }
        host.projects().activate(project.get());
        panel.start();
        panel.model->projectActivated(project->face());
        tab = new TransportOverviewView(panel.manager.get(), host.context(), panel.model.get(), panel.displayManager.get());
        panel.manager->registerPage(kTabPage, tab);
        panel.show(kTabPage);
        idle();
    }
    void idle()
    {
        // The tab goes first, so that what it changes in this pass is there when the manager and
        // the frame take their turn.
        tab->onIdle(nullptr);
        panel.manager->onIdle(nullptr);
        panel.frame->onIdle(nullptr);
    }
    int64 eventReads() const
    {
        int64 reads = 0;
        for (const ExtensionTest::TrackNode* node : tracks)
            reads += node->eventCountQueries;
        return reads;
    }

    // The order matters: visibility is built from project, and panel, declared after the three
    // host objects, is destroyed before them. tracks and tab are plain pointers that the rig never
    // releases.
    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    OPtr<ExtensionTest::TrackVisibility> visibility = adoptRef(new ExtensionTest::TrackVisibility(project->face()));
    OPtr<ExtensionTest::MixerObject> mixer = adoptRef(new ExtensionTest::MixerObject("Track", "AudioChannel"));
    PanelBenchRig panel { PanelBenchRig::kPlaceholderSkin };
    std::vector<ExtensionTest::TrackNode*> tracks;
    TransportOverviewView* tab = nullptr;
};

bool shown(OverviewRig& rig, benchmark::State& state)
{
    if (rig.tab && rig.tab->isActive() && int32(rig.tab->rows().size()) == kTracks)
        return true;
    state.SkipWithError("the overview tab does not show the 500 lanes");
    return false;
}

void overviewIdleUnchanged(benchmark::State& state)
{
    OverviewRig rig;
    if (!shown(rig, state))
        return;
    const int64 before = rig.eventReads();
    int64 passes = 0;
    for (auto _ : state) {
        rig.idle();
        ++passes;
    }
    state.counters["event reads per pass"] = passes ? double(rig.eventReads() - before) / double(passes) : 0;
}
BENCHMARK(overviewIdleUnchanged)->Unit(benchmark::kMillisecond);

void overviewRefreshAfterChange(benchmark::State& state)
{
    OverviewRig rig;
    if (!shown(rig, state))
        return;
    int32 step = 0;
    for (auto _ : state) {
        // The length runs 801, 800, 801 and so on from the 800 the rig set, so each pass finds a
        // value unlike the last.
        rig.project->length = kProjectSeconds + double(++step % 2);
        rig.idle();
    }
}
BENCHMARK(overviewRefreshAfterChange)->Unit(benchmark::kMillisecond);

void overviewFullRedraw(benchmark::State& state)
{
    OverviewRig rig;
    if (!shown(rig, state))
        return;
    for (auto _ : state) {
        // Unlike idle(), this leaves out the direct call of the tab's onIdle.
        rig.panel.manager->invalidRect(URect());
        rig.panel.manager->onIdle(nullptr);
        rig.panel.frame->onIdle(nullptr);
    }
}
BENCHMARK(overviewFullRedraw)->Unit(benchmark::kMillisecond);

} // namespace
