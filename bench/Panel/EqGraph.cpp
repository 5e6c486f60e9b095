// The Channel page's EQ graph as the unit sees it. eqGraphIdleCall: one idle call of the
// shown EQ tab, which marks the graph and redraws it into the panel frame: the input filter
// and the EQ response, the single-band responses of the four bands (their knobs touched),
// the highlighted handles and the two analyser curves, each of 575 points from the host's
// curves (HostEqResponse). Its counter "idle tick" is the framework's 10 ms idle interval,
// the reference beside it.
#include "Panel/ChannelTabBenchRig.h"

#include "extension/panel/pages/channel/ChannelEQView.h"
#include "extension/tests/support/ChannelStrip.h"
#include "host/mixer/sections/HostEqResponse.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Quillmark;

namespace {

constexpr double kIdleTickSeconds = 0.010;
constexpr int32 kBandCount = 4;
constexpr float kBandFrequencies[kBandCount] = { 100, 500, 2000, 8000 };
constexpr float kBandGains[kBandCount] = { 6, -4, 3, 9 };

std::string bandName(int32 band, const char* value)
{
    return "eqs:band" + std::to_string(band + 1) + ":" + value;
}

// The EQ tab shown with every band's gain knob touched, so that each band shows its own
// response.
struct EqRig : ChannelTabBenchRig {
    EqRig()
        : ChannelTabBenchRig(PanelBenchRig::kNoSkin)
    {
        ExtensionTest::MixerObject& channel = addChannel();
        for (const char* name : { "eqs:fftUseCount", "eqs:preset", "editSetting", "eqs:bypass" })
            channel.addInt(name, 0, 100, 0);
        for (int32 band = 0; band < kBandCount; ++band) {
            channel.addInt(bandName(band, "on"), 0, 1, 1);
            channel.addInt(bandName(band, "type"), 0, 3, 0);
            channel.addFloat(bandName(band, "gain"), -24, 24, kBandGains[band]);
            channel.addFloat(bandName(band, "freq"), 20, 20000, kBandFrequencies[band]);
            channel.addInt(bandName(band, "q"), 0, 12800, 1000);
        }
        channel.addFacet(static_cast<TrackMixer::IChannelStrip*>(adoptRef(new ExtensionTest::ChannelStrip(channel)).get()));
        ExtensionTest::MixerObject* slot = channel.addChild("Channel EQ Slot", "Slot");
        slot->addInt("on", 0, 1, 1);
        slot->addChild("Channel EQ", "Channel EQ")->addFacet(static_cast<TrackMixer::IEQResponse*>(adoptRef(new hostsim::HostEqResponse(channel, hostsim::HostEqResponse::kChannelEq)).get()));
        ExtensionTest::MixerObject* filter = channel.addChild("InputFilter", "InputFilter");
        filter->addInt("lowCutOn", 0, 1, 1);
        filter->addInt("lowCutFreq", 0, 20000, 80);
        filter->addFacet(static_cast<TrackMixer::IEQResponse*>(
            adoptRef(new hostsim::HostEqResponse(*filter, hostsim::HostEqResponse::kInputFilter)).get()));
        eq = static_cast<ChannelEQView*>(showTab(ChannelView::kEqTab));
        for (int32 band = 0; band < kBandCount; ++band)
            panel.displayManager->getKnobValue(2 * band)->setValueNotify(1, true);
        idle();
        if (eq)
            eq->onIdle(nullptr);
        idle();
    }

    ChannelEQView* eq = nullptr;
};

void eqGraphIdleCall(benchmark::State& state)
{
    EqRig rig;
    if (!rig.eq || !rig.eq->isActive() || !rig.eq->eqPresent()) {
        state.SkipWithError("the EQ tab is not shown");
        return;
    }
    for (auto _ : state) {
        rig.eq->onIdle(nullptr);
        rig.panel.manager->onIdle(nullptr);
        rig.panel.frame->onIdle(nullptr);
    }
    state.counters["idle tick"] = kIdleTickSeconds;
}
BENCHMARK(eqGraphIdleCall)->Unit(benchmark::kMillisecond);

} // namespace
