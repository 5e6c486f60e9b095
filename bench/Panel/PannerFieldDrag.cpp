// The 3D panner page's field as the unit sees it while a finger drags the source at 100 Hz.
// pannerFieldDragStep: one input step of the drag, the source's left-right position moved as
// the page's drag loop moves it, then the idle pass that redraws the field (both views of the
// height variant, object mode on, ten dots of the largest layout the dot table holds) into
// the panel frame. fullPanelRedraw: one redraw of the whole 800 x 480 panel on the same page,
// the reference beside it. The counter "input interval" is the 10 ms a step must fit in.
#include "Panel/ChannelTabBenchRig.h"

#include "extension/panel/pages/channel/ChannelPanRoundPlacerV5View.h"
#include "extension/panel/pages/channel/ChannelPanView.h"
#include "extension/panel/tests/PannerHost.h"

#include <benchmark/benchmark.h>

using namespace Quillmark;

namespace {

constexpr double kInputIntervalSeconds = 0.010;
// The third-order ambisonic layout: ten dots, the most of the dot table.
constexpr uint64 kLargestLayout = 0x3FFC000F00000;

// The 3D panner page shown on a channel of the largest layout, object mode on.
struct PannerRig : ChannelTabBenchRig {
    PannerRig()
        : ChannelTabBenchRig(PanelBenchRig::kPlaceholderSkin)
    {
        panel.host.offer(TrackMixer::ISpeakerArrangement::iid, static_cast<TrackMixer::ISpeakerArrangement*>(arrangement.get()));
        ExtensionTest::MixerObject& channel = addChannel();
        channel.addFacet(static_cast<TrackMixer::IChannelBus*>(adoptRef(new PanelTest::Bus(kLargestLayout)).get()));
        ExtensionTest::MixerObject* panner = channel.addChild("Panner", "Panner");
        panner->setTitle(u"RoundPlacer V5");
        panner->addInt("pannerType", 0, 8, 1);
        for (const char* name : { "PanPosCenterX", "PanPosCenterY", "PanPosCenterZ", "PanLfeGain", "PanRotation",
                 "SignalTiltY", "SignalTiltX", "PanOrbit", "PanCounterShot", "PanRadius", "PanScaleX", "PanScaleY",
                 "centerDistribution", "frontDivergence", "rearDivergence", "frontRearDivergence",
                 "bottomTopDivergence" })
            panner->addFloat(name, 0, 1, 0.3f, 0);
        panner->addInt("ElevationOn", 0, 1, 1);
        panner->addInt("ElevationMode", 0, 7, 0);
        panner->addInt("ObjectMode", 0, 1, 1);
        panner->addFloat("ObjectSize", 0, 1, 0.1f, 0);
        panner->addInt("ObjectSpeakerSnap", 0, 1, 0);
        panner->addInt("ZoneMode", 0, 1, 0);
        panner->addFloat("DistanceScale", 0, 1, 0.5f, 0);
        panner->addInt("bypass", 0, 1, 0);
        panner->addInt("preset", 0, 100, 0);
        posX = panner->value("PanPosCenterX");
        auto* chooser = static_cast<ChannelPanView*>(showTab(ChannelView::kPanTab));
        field = dynamic_cast<ChannelPanRoundPlacerV5View*>(chooser->currentPannerPage());
        idle();
    }

    OPtr<PanelTest::Arrangement> arrangement = adoptRef(new PanelTest::Arrangement);
    ChannelPanRoundPlacerV5View* field = nullptr;
    IValue* posX = nullptr;
};

bool shown(PannerRig& rig, benchmark::State& state)
{
    if (rig.field && rig.field->isActive() && rig.field->hasObjectMode() && rig.field->objectModeOn())
        return true;
    state.SkipWithError("the 3D panner page's two views are not shown");
    return false;
}

void pannerFieldDragStep(benchmark::State& state)
{
    PannerRig rig;
    if (!shown(rig, state))
        return;
    int32 step = 0;
    for (auto _ : state) {
        rig.posX->setNormalized(float(step++ % 100) / 100, true);
        rig.panel.manager->onIdle(nullptr);
        rig.panel.frame->onIdle(nullptr);
    }
    state.counters["input interval"] = kInputIntervalSeconds;
}
BENCHMARK(pannerFieldDragStep)->Unit(benchmark::kMillisecond);

void fullPanelRedraw(benchmark::State& state)
{
    PannerRig rig;
    if (!shown(rig, state))
        return;
    for (auto _ : state)
        rig.redrawPanel();
    state.counters["input interval"] = kInputIntervalSeconds;
}
BENCHMARK(fullPanelRedraw)->Unit(benchmark::kMillisecond);

} // namespace
