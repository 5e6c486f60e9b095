// The Channel page's dynamics strip page with the module's skin. stripMeterTick: one 20 ms
// step of the five modules' meters (each module's meter value changed in the host), with the
// columns they mark redrawn into the panel frame; fullPanelRedraw: the whole 800 x 480 panel
// redrawn on the same page, the reference beside it.
#include "Panel/PanelBenchRig.h"

#include "extension/model/KIV_Channel.h"
#include "extension/panel/pages/channel/ChannelDynamicsStripView.h"
#include "extension/panel/pages/channel/ChannelDynamicsView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/tests/DynamicsStripHost.h"
#include "extension/panel/widgets/CrossFade.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/timers/UTimer.h"

#include <benchmark/benchmark.h>

#include <array>

using namespace Quillmark;
using Modules = ChannelDynamicsStripModules;

namespace {

constexpr int32 kMeterTickMs = 20;
constexpr double kMeterTickSeconds = 0.020;
// The effect type of each module and the index of its meter value.
constexpr std::array<int32, Modules::kStripCount> kTypes { 1, 1, 2, 1, 1 };
constexpr std::array<int32, Modules::kStripCount> kMeters { 11, 9, 10, 2, 5 };

class StripRig {
public:
    StripRig()
    {
        panel.host.offerHostValues();
        panel.host.meterScale();
        panel.host.idleService();
        panel.host.projects();
        askDiscard = &panel.host.mixer().addInt("askDiscardPlugin", 0, 1, 1);
        panel.host.mixer().addInt("selected", 0, 1, 0);
        strip = PanelTest::addStripChannel(
            panel.host.mixer(), askDiscard, u"Bass", { 0, 1, 2, 3, 4 }, kTypes, true, "AudioChannel");
        panel.start();
        page = new ChannelView(panel.manager.get(), panel.host.context(), panel.model.get(), panel.displayManager.get());
        page->setClock(panel.clock);
        panel.manager->registerPage(ChannelView::kPageId, page);
        panel.show(ChannelView::kPageId);
        idle();
        page->selectTab(ChannelView::kDynamicsTab);
        panel.clock.now += CrossFade::kFadeMs;
        FMessage tick("Timer");
        tick.setObject("Timer", page->crossFade().timer(), false);
        page->handleMessage(tick);
        auto* dynamics = static_cast<ChannelDynamicsView*>(page->tabAt(ChannelView::kDynamicsTab));
        tab = static_cast<ChannelDynamicsStripView*>(dynamics->currentPage());
        idle();
    }
    void idle()
    {
        panel.host.pump().idleCall();
        panel.host.pump().deliver();
        if (tab)
            tab->onIdle(nullptr);
        panel.manager->onIdle(nullptr);
        FMessenger::instance()->dispatchMessages();
        panel.frame->onIdle(nullptr);
    }
    bool shown() const { return tab && tab->isActive(); }
    void meterTick()
    {
        panel.clock.now += kMeterTickMs;
        level = (level + 7) % 101;
        for (int32 m = 0; m < Modules::kStripCount; ++m)
            tab->moduleValue(m, kMeters[size_t(m)])->setValueNotify((level + 13 * m) % 101, true);
        idle();
    }

    PanelBenchRig panel { PanelBenchRig::kPlaceholderSkin };
    UIntValue* askDiscard = nullptr;
    PanelTest::HostStrip strip;
    ChannelView* page = nullptr;
    ChannelDynamicsStripView* tab = nullptr;
    int32 level = 0;
};

void stripMeterTick(benchmark::State& state)
{
    StripRig rig;
    if (!rig.shown()) {
        state.SkipWithError("the strip page is not shown");
        return;
    }
    for (auto _ : state)
        rig.meterTick();
    state.counters["meter tick"] = kMeterTickSeconds;
}
BENCHMARK(stripMeterTick)->Unit(benchmark::kMillisecond);

void fullPanelRedraw(benchmark::State& state)
{
    StripRig rig;
    if (!rig.shown()) {
        state.SkipWithError("the strip page is not shown");
        return;
    }
    for (auto _ : state) {
        rig.panel.manager->invalidRect(URect());
        rig.idle();
    }
    state.counters["meter tick"] = kMeterTickSeconds;
}
BENCHMARK(fullPanelRedraw)->Unit(benchmark::kMillisecond);

} // namespace
