// The 3D panner page's field as the unit sees it while a finger drags the source at 100 Hz.
// pannerFieldDragStep: one input step of the drag, the source's left-right position moved as
// the page's drag loop moves it, then the idle pass that redraws the field (both views of the
// height variant, object mode on, ten dots of the largest layout the dot table holds) into
// the panel frame. fullPanelRedraw: one redraw of the whole 800 x 480 panel on the same page,
// the reference beside it. The counter "input interval" is the 10 ms a step must fit in.
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/masterunit/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Model.h"
#include "extension/module/DeskbridgePanelPages.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/channel/ChannelPanRoundPlacerV5View.h"
#include "extension/panel/pages/channel/ChannelPanView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/widgets/CrossFade.h"
#include "extension/rfb/OffscreenWindow.h"
#include "extension/tests/support/TestClock.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/modules/trackmixer/ISpeakerArrangement.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/timers/UTimer.h"
#include "ui/skins/holder/UIWizard.h"

#include <benchmark/benchmark.h>

#include <climits>

using namespace Quillmark;

namespace {

constexpr double kInputIntervalSeconds = 0.010;
// The third-order ambisonic layout: ten dots, the most of the dot table.
constexpr uint64 kLargestLayout = 0x3FFC000F00000;

// The host's speaker arrangement and the channel's bus of one layout.
class Arrangement final : public FObject, public TrackMixer::ISpeakerArrangement {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::ISpeakerArrangement>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 countEntries() override { return bits ? 1 : 0; }
    uint64 getEntryBits(int32) override { return bits; }
    int32 countSubArrangements() override { return 0; }
    TrackMixer::ISpeakerArrangement* getSubArrangement(int32) override { return nullptr; }
    tresult addEntry(uint64 entry) override
    {
        bits = entry;
        return kResultOk;
    }
    TrackMixer::ISpeakerArrangement* addSubArrangement() override { return nullptr; }
    uint64 bits = 0;
};

class Bus final : public FObject, public TrackMixer::IChannelBus {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IChannelBus>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult getSpeakerArrangement(TrackMixer::ISpeakerArrangement* arrangement) override
    {
        return arrangement->addEntry(kLargestLayout);
    }
};

class PannerRig {
public:
    PannerRig()
        : frame(adoptRef(new RFB::OffscreenWindow(nullptr, "", nullptr)))
        , pageValue(adoptRef(new UIntValue(0, 14)))
        , keypadMode(adoptRef(new UIntValue(0, 6)))
        , modifiers(adoptRef(new UIntValue(0, 7)))
    {
        String skin(QM_DESKBRIDGE_SKIN_FOLDER "/skin.xml");
        skin.toWideString(kCodePageUtf8);
        UIWizard::instance().loadFromPath(FNPath(skin.wideText(), FPath::kFile));
        host.offerFrameworkUpdates();
        host.offerHostValues();
        host.meterScale();
        host.idleService();
        host.projects();
        host.offer(TrackMixer::ISpeakerArrangement::iid, static_cast<TrackMixer::ISpeakerArrangement*>(arrangement.get()));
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
        page->selectTab(ChannelView::kPanTab);
        clock.now += CrossFade::kFadeMs;
        FMessage tick("Timer");
        tick.setObject("Timer", page->crossFade().timer(), false);
        page->handleMessage(tick);
        auto* chooser = static_cast<ChannelPanView*>(page->tabAt(ChannelView::kPanTab));
        field = dynamic_cast<ChannelPanRoundPlacerV5View*>(chooser->currentPannerPage());
        idle();
    }
    ~PannerRig()
    {
        manager->close();
        manager = nullptr;
        frame->setActive(false);
        FMessenger::instance()->dispatchMessages();
        UIWizard::releaseInstance();
    }
    void addChannel()
    {
        ExtensionTest::MixerObject* channel = host.mixer().addChild("AudioChannel", "AudioChannel");
        channel->addInt("name", 0, 100, 0);
        channel->addInt("colorspec", INT_MIN, INT_MAX, 0x3366CC);
        channel->addInt("selected", 0, 1, 1);
        channel->addInt("volume", 0, 100, 50);
        channel->addFacet(static_cast<TrackMixer::IChannelBus*>(adoptRef(new Bus).get()));
        ExtensionTest::MixerObject* panner = channel->addChild("Panner", "Panner");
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
        host.mixer().addInt("selected", 0, 1, 0);
    }
    void idle()
    {
        host.pump().idleCall();
        host.pump().deliver();
        manager->onIdle(nullptr);
        FMessenger::instance()->dispatchMessages();
        frame->onIdle(nullptr);
    }

    ExtensionTest::TestHost host;
    ExtensionTest::TestClock clock;
    UnitCommunicationDouble core;
    OPtr<Arrangement> arrangement = adoptRef(new Arrangement);
    OPtr<RFB::OffscreenWindow> frame;
    OPtr<UIntValue> pageValue;
    OPtr<UIntValue> keypadMode;
    OPtr<UIntValue> modifiers;
    OPtr<KIV_Model> model;
    OPtr<JMU::MultiFunctionDisplayManager> displayManager;
    OPtr<ViewManager> manager;
    ChannelView* page = nullptr;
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
        rig.manager->onIdle(nullptr);
        rig.frame->onIdle(nullptr);
    }
    state.counters["input interval"] = kInputIntervalSeconds;
}
BENCHMARK(pannerFieldDragStep)->Unit(benchmark::kMillisecond);

void fullPanelRedraw(benchmark::State& state)
{
    PannerRig rig;
    if (!shown(rig, state))
        return;
    for (auto _ : state) {
        rig.manager->invalidRect(URect());
        rig.manager->onIdle(nullptr);
        rig.frame->onIdle(nullptr);
    }
    state.counters["input interval"] = kInputIntervalSeconds;
}
BENCHMARK(fullPanelRedraw)->Unit(benchmark::kMillisecond);

} // namespace
