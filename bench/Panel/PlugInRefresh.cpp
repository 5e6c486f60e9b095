// The Channel page's insert plug-in tab over a plug-in of 500 parameters, as the unit sees
// it. plugInPageRefresh: the plug-in read again (its values, its 500 parameters and the 256
// knob slots from the host's assignments) and the panel redrawn into the frame, as when the
// host changes the plug-in's effect type. plugInFullRedraw: one redraw of the whole 800 x 480
// panel on the same tab with the grid's texts cached, the reference beside it. The counter
// "scroll tick" is the 20 ms of the grid's scroll animation a refresh must fit beside.
#include "Panel/PanelBenchRig.h"

#include "extension/model/KIV_Channel.h"
#include "extension/panel/pages/channel/ChannelPlugInCommonView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/widgets/CrossFade.h"
#include "extension/tests/support/Mixer.h"
#include "extension/tests/support/MixerObject.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/application/timers/UTimer.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Quillmark;

namespace {

constexpr int32 kParameterCount = 500;
constexpr double kScrollTickSeconds = 0.020;

class PlugInRig {
public:
    PlugInRig()
    {
        panel.host.meterScale();
        panel.host.idleService();
        panel.host.projects();
        panel.host.mixer().addInt("selected", 0, 1, 0);
        ExtensionTest::MixerObject* channel = panel.host.mixer().addChild("AudioChannel", "AudioChannel");
        channel->addInt("selected", 0, 1, 1);
        channel->addInt("volume", 0, 100, 50);
        ExtensionTest::MixerObject* slot = channel->addChild("Inserts", "Inserts")->addChild("Slot", "Slot");
        effectType = &slot->addInt("effectType", 0, 100, 5);
        for (const char* name : { "on", "bypass", "edit", "preset", "readEnable", "writeEnable" })
            slot->addInt(name, 0, 1, 0);
        ExtensionTest::MixerObject* parameters = slot->addChild("Plugin")->addChild("Parameters");
        for (int32 index = 0; index < kParameterCount; ++index)
            parameters->addInt("p" + std::to_string(index), 0, 100, index % 100);
        panel.start();
        page = new ChannelView(panel.manager.get(), panel.host.context(), panel.model.get(), panel.displayManager.get());
        page->setClock(panel.clock);
        panel.manager->registerPage(ChannelView::kPageId, page);
        panel.show(ChannelView::kPageId);
        idle();
        page->tabContext().pluginTab = ChannelView::kInsertPluginTab;
        page->selectTab(ChannelView::kInsertPluginTab);
        panel.clock.now += CrossFade::kFadeMs;
        FMessage tick("Timer");
        tick.setObject("Timer", page->crossFade().timer(), false);
        page->handleMessage(tick);
        tab = static_cast<ChannelPlugInCommonView*>(page->tabAt(ChannelView::kInsertPluginTab));
        idle();
    }
    void idle()
    {
        panel.host.pump().idleCall();
        panel.host.pump().deliver();
        redraw();
    }
    void redraw()
    {
        panel.manager->onIdle(nullptr);
        FMessenger::instance()->dispatchMessages();
        panel.frame->onIdle(nullptr);
    }
    bool shown() const { return tab && tab->isActive() && tab->grid().parameterCount() == kParameterCount; }

    PanelBenchRig panel { PanelBenchRig::kPlaceholderSkin };
    ChannelView* page = nullptr;
    ChannelPlugInCommonView* tab = nullptr;
    UIntValue* effectType = nullptr;
};

void plugInPageRefresh(benchmark::State& state)
{
    PlugInRig rig;
    if (!rig.shown()) {
        state.SkipWithError("the plug-in tab does not show the plug-in");
        return;
    }
    for (auto _ : state) {
        rig.tab->reloadPlugin();
        rig.redraw();
    }
    state.counters["scroll tick"] = kScrollTickSeconds;
}
BENCHMARK(plugInPageRefresh)->Unit(benchmark::kMillisecond);

void plugInFullRedraw(benchmark::State& state)
{
    PlugInRig rig;
    if (!rig.shown()) {
        state.SkipWithError("the plug-in tab does not show the plug-in");
        return;
    }
    for (auto _ : state) {
        rig.panel.manager->invalidRect(URect());
        rig.redraw();
    }
    state.counters["scroll tick"] = kScrollTickSeconds;
}
BENCHMARK(plugInFullRedraw)->Unit(benchmark::kMillisecond);

} // namespace
