// The Channel page's EQ graph as the unit sees it. eqGraphIdleCall: one idle call of the
// shown EQ tab, which marks the graph and redraws it into the panel frame: the input filter
// and the EQ response, the single-band responses of the four bands (their knobs touched),
// the highlighted handles and the two analyser curves, each of 575 points from the host's
// curves (HostEqResponse). Its counter "idle tick" is the framework's 10 ms idle interval,
// the reference beside it.
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/masterunit/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Model.h"
#include "extension/module/DeskbridgePanelPages.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/channel/ChannelEQView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/widgets/CrossFade.h"
#include "extension/rfb/OffscreenWindow.h"
#include "extension/tests/support/ChannelStrip.h"
#include "extension/tests/support/TestClock.h"
#include "extension/tests/support/TestHost.h"
#include "host/mixer/HostEqResponse.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/timers/UTimer.h"

#include <benchmark/benchmark.h>

#include <climits>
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

class EqRig {
public:
    EqRig()
        : frame(adoptRef(new RFB::OffscreenWindow(nullptr, "", nullptr)))
        , pageValue(adoptRef(new UIntValue(0, 14)))
        , keypadMode(adoptRef(new UIntValue(0, 6)))
        , modifiers(adoptRef(new UIntValue(0, 7)))
    {
        host.offerFrameworkUpdates();
        host.offerHostValues();
        host.meterScale();
        host.idleService();
        host.projects();
        pageValue->setImmediate(true);
        frame->setSize(URect(0, 0, TouchPanelView::kWidth, TouchPanelView::kHeight), true);
        addChannel();
        model = adoptRef(new KIV_Model(host.context()));
        displayManager = adoptRef(new JMU::MultiFunctionDisplayManager(&host, &core, 1, modifiers.get()));
        manager = adoptRef(new ViewManager(&host, frame.get(), pageValue.get(), keypadMode.get(), model.get(),
            displayManager.get(), &core, 1, IUnitCommunication::kLumbra, deskbridgePanelPages()));
        manager->setClock(clock);
        page = new ChannelView(manager.get(), host.context(), model.get(), displayManager.get());
        page->setClock(clock);
        manager->registerPage(ChannelView::kPageId, page);
        frame->setActive(true);
        FMessenger::instance()->dispatchMessages();
        manager->createViews();
        manager->showPanel();
        pageValue->setValue(ChannelView::kPageId);
        idle();
        page->selectTab(ChannelView::kEqTab);
        clock.now += CrossFade::kFadeMs;
        FMessage tick("Timer");
        tick.setObject("Timer", page->crossFade().timer(), false);
        page->handleMessage(tick);
        eq = static_cast<ChannelEQView*>(page->tabAt(ChannelView::kEqTab));
        // Every band's gain knob touched: each shows its own response.
        for (int32 band = 0; band < kBandCount; ++band)
            displayManager->getKnobValue(2 * band)->setValueNotify(1, true);
        idle();
    }
    ~EqRig()
    {
        manager->close();
        manager = nullptr;
        frame->setActive(false);
        FMessenger::instance()->dispatchMessages();
    }
    void addChannel()
    {
        ExtensionTest::MixerObject* channel = host.mixer().addChild("AudioChannel", "AudioChannel");
        channel->addInt("name", 0, 100, 0);
        channel->addInt("colorspec", INT_MIN, INT_MAX, 0x3366CC);
        channel->addInt("selected", 0, 1, 1);
        channel->addInt("volume", 0, 100, 50);
        for (const char* name : { "eqs:fftUseCount", "eqs:preset", "editSetting", "eqs:bypass" })
            channel->addInt(name, 0, 100, 0);
        for (int32 band = 0; band < kBandCount; ++band) {
            channel->addInt(bandName(band, "on"), 0, 1, 1);
            channel->addInt(bandName(band, "type"), 0, 3, 0);
            channel->addFloat(bandName(band, "gain"), -24, 24, kBandGains[band]);
            channel->addFloat(bandName(band, "freq"), 20, 20000, kBandFrequencies[band]);
            channel->addInt(bandName(band, "q"), 0, 12800, 1000);
        }
        channel->addFacet(static_cast<TrackMixer::IChannelStrip*>(adoptRef(new ExtensionTest::ChannelStrip(*channel)).get()));
        ExtensionTest::MixerObject* slot = channel->addChild("Channel EQ Slot", "Slot");
        slot->addInt("on", 0, 1, 1);
        slot->addChild("Channel EQ", "Channel EQ")->addFacet(static_cast<TrackMixer::IEQResponse*>(adoptRef(new hostsim::HostEqResponse(*channel, hostsim::HostEqResponse::kChannelEq)).get()));
        ExtensionTest::MixerObject* filter = channel->addChild("InputFilter", "InputFilter");
        filter->addInt("lowCutOn", 0, 1, 1);
        filter->addInt("lowCutFreq", 0, 20000, 80);
        filter->addFacet(static_cast<TrackMixer::IEQResponse*>(
            adoptRef(new hostsim::HostEqResponse(*filter, hostsim::HostEqResponse::kInputFilter)).get()));
        host.mixer().addInt("selected", 0, 1, 0);
    }
    void idle()
    {
        host.pump().idleCall();
        host.pump().deliver();
        if (eq)
            eq->onIdle(nullptr);
        manager->onIdle(nullptr);
        FMessenger::instance()->dispatchMessages();
        frame->onIdle(nullptr);
    }

    ExtensionTest::TestHost host;
    ExtensionTest::TestClock clock;
    UnitCommunicationDouble core;
    OPtr<RFB::OffscreenWindow> frame;
    OPtr<UIntValue> pageValue;
    OPtr<UIntValue> keypadMode;
    OPtr<UIntValue> modifiers;
    OPtr<KIV_Model> model;
    OPtr<JMU::MultiFunctionDisplayManager> displayManager;
    OPtr<ViewManager> manager;
    ChannelView* page = nullptr;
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
        rig.manager->onIdle(nullptr);
        rig.frame->onIdle(nullptr);
    }
    state.counters["idle tick"] = kIdleTickSeconds;
}
BENCHMARK(eqGraphIdleCall)->Unit(benchmark::kMillisecond);

} // namespace
