// The track-list page's tabs over a project of 2,000 tracks, on the real panel frame with the
// placeholder skin. trackTabFullFrame and overviewTabFullFrame: one full 800 x 480 redraw of
// the tab shown as a page (the track tab's 32 tiles, the overview tab's 384 cells), as every
// stroke, scroll step or host change asks. The counter "fade step interval" is the 20 ms a
// frame must fit in, the reference beside it; "visibility queries per frame" counts the
// host's track-visibility answers a frame asks for once the first frame has filled the tab's
// cache (0 expected), beside those of the first frame.
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/masterunit/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Model.h"
#include "extension/panel/TrackListCommonView.h"
#include "extension/panel/TrackListOverviewView.h"
#include "extension/panel/TrackListTrackView.h"
#include "extension/panel/ViewManager.h"
#include "extension/rfb/OffscreenWindow.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/TestClock.h"
#include "extension/tests/support/TestHost.h"
#include "extension/tests/support/TrackNode.h"
#include "extension/tests/support/TrackVisibility.h"

#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/skins/holder/UIWizard.h"

#include <benchmark/benchmark.h>

using namespace Quillmark;

namespace {

constexpr int32 kTabPage = 5;
constexpr int32 kTracks = 2000;
constexpr int32 kDeviceId = 3;
constexpr double kStepSeconds = ViewManager::kFadeStepMs / 1000.0;

class TrackListRig {
public:
    TrackListRig()
        : frame(adoptRef(new RFB::OffscreenWindow(nullptr, "", nullptr)))
        , pageValue(adoptRef(new UIntValue(0, 14)))
        , keypadMode(adoptRef(new UIntValue(0, 6)))
        , modifiers(adoptRef(new UIntValue(0, 7)))
    {
        String path(QM_DESKBRIDGE_SKIN_FOLDER "/skin.xml");
        path.toWideString(kCodePageUtf8);
        UIWizard::instance().loadFromPath(FNPath(path.wideText(), FPath::kFile));
        host.offerFrameworkUpdates();
        host.transport();
        for (int32 index = 0; index < kTracks; ++index) {
            ExtensionTest::TrackNode* node = project->root->addTrack(mixer.get(), 0x3060C0);
            for (const char8* name : { "name", "mute", "solo", "soloDefeat", "recordEnable" })
                node->addValue(name);
        }
        host.projects().activate(project.get());
        host.offer<TrackMixer::ITrackVisibilityService>(visibility.get());
        pageValue->setImmediate(true);
        frame->setSize(URect(0, 0, TouchPanelView::kWidth, TouchPanelView::kHeight), true);
        model = adoptRef(new KIV_Model(host.context()));
        model->projectActivated(project->face());
        displayManager = adoptRef(new JMU::MultiFunctionDisplayManager(&host, &core, kDeviceId, modifiers.get()));
        manager = adoptRef(new ViewManager(&host, frame.get(), pageValue.get(), keypadMode.get(), model.get(),
            displayManager.get(), &core, kDeviceId, IUnitCommunication::kLumbra));
        manager->setClock(clock);
    }
    ~TrackListRig()
    {
        manager->close();
        manager = nullptr;
        frame->setActive(false);
        FMessenger::instance()->dispatchMessages();
        UIWizard::releaseInstance();
    }
    // Shows tab as a page of its own in mute mode and draws its first frame.
    void show(TrackListCommonView* tab)
    {
        tab->setFunctionMode(TrackListCommonView::kMuteMode);
        manager->registerPage(kTabPage, tab);
        frame->setActive(true);
        FMessenger::instance()->dispatchMessages();
        pageValue->setValue(kTabPage);
        manager->createViews();
        manager->showPanel();
        drawFrame();
    }
    void drawFrame()
    {
        manager->invalidRect(URect());
        manager->onIdle(nullptr);
        frame->onIdle(nullptr);
    }

    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    OPtr<ExtensionTest::TrackVisibility> visibility = adoptRef(new ExtensionTest::TrackVisibility(project->face()));
    OPtr<ExtensionTest::MixerObject> mixer = adoptRef(new ExtensionTest::MixerObject("Track", "AudioChannel"));
    ExtensionTest::TestHost host;
    ExtensionTest::TestClock clock;
    OPtr<RFB::OffscreenWindow> frame;
    OPtr<UIntValue> pageValue;
    OPtr<UIntValue> keypadMode;
    OPtr<UIntValue> modifiers;
    UnitCommunicationDouble core;
    OPtr<KIV_Model> model;
    OPtr<JMU::MultiFunctionDisplayManager> displayManager;
    OPtr<ViewManager> manager;
};

template<class Tab>
void fullFrame(benchmark::State& state)
{
    TrackListRig rig;
    rig.show(new Tab(rig.manager.get(), rig.host.context(), rig.model.get(), rig.displayManager.get(), nullptr));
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
