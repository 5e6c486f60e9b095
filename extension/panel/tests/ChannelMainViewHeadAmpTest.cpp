/*
 * Runs the head-amp knobs of a channel's main tab against test doubles for the host's input ports,
 * its routing list and the head-amp module. The fixture offers these doubles to the panel's host,
 * builds three mixer channels and shows the channel page. The tests then turn shown values and
 * read the module's values, or change module values and announce them to the page. The channels,
 * the routing list and the tests share one set of ports, and the accessor hands itself out as the
 * module's instance, so both sides see the same parameters. The stageBoxes flag must be set before
 * SetUp runs, because it decides which interface the accessor answers.
 */
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/device/KIV_HeadAmpRemoteCtrl.h"
#include "extension/device/KIV_PRAMAccessorManager.h"
#include "extension/model/KIV_Channel.h"
#include "extension/panel/pages/channel/ChannelMainView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/tests/support/MixerObject.h"

#include "ui/application/timers/UTimer.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/core/string/String.h"
#include "base/modules/components/PluginFactoryRecords.h"
#include "base/modules/headamp/IPRAM_PrmAccessor2.h"
#include "base/modules/headamp/PRAM_ParamId.h"
#include "base/modules/host/IHostAudioDevice.h"
#include "base/modules/host/IHostClassList.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostPortList.h"
#include "base/modules/trackmixer/IRoutingList.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <utility>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using KIV::KIV_HeadAmpRemoteCtrl;

namespace {

// An audio input of the host.
class HeadAmpPort final : public FObject, public IHostPort {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The port's own interface is tried first, and any other id goes on to FObject, whose
        // result is returned unchanged.
        if (answerInterface<IHostPort>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 getDirection() override { return kInput; }
    bool isKind(const char8* kind) override { return std::string(kind) == kAudioKind; }
    bool isHidden() override { return false; }
};

// The host's eight audio inputs and its network-audio driver.
class HeadAmpInputs final : public FObject, public IHostPortList, public IHostAudioDevice {
    QM_REFCOUNT_METHODS(FObject)
public:
    HeadAmpInputs()
    {
        for (OPtr<HeadAmpPort>& port : ports)
            port = adoptRef(new HeadAmpPort);
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // One object serves both roles, so the fixture can offer the same pointer once as the port
        // list and once as the audio device.
        if (answerInterface<IHostPortList>(iid, this, obj) || answerInterface<IHostAudioDevice>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 countPorts() override { return int32(ports.size()); }
    // The index must lie between 0 and countPorts() - 1, as there is no range check. The pointer
    // is borrowed: the array keeps the owning reference.
    IHostPort* getPort(int32 index) override { return ports[size_t(index)].get(); }
    const char16* getDeviceName() override { return u"Dante Virtual Soundcard"; }

    std::array<OPtr<HeadAmpPort>, PRAM::kSerialChannelCount> ports;
};

// The host's routing list; the host makes a fresh one per request, so a channel empties it
// before it fills it.
class HeadAmpRouting final : public FObject, public TrackMixer::IRoutingList {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IRoutingList>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 countEntries() override { return int32(routed.size()); }
    IHostPort* getPort(int32 index) override { return routed[size_t(index)]; }
    uint64 getSpeakerMask(int32) override { return 0; }
    // The speaker mask is dropped and getSpeakerMask() answers 0 for every entry, so only the port
    // and its position in the list carry information.
    tresult addEntry(IHostPort* port, uint64) override
    {
        routed.push_back(port);
        return kResultOk;
    }

    // Borrowed pointers: the ports belong to HeadAmpInputs, which has to live as long as these
    // entries are read.
    std::vector<IHostPort*> routed;
};

// An input channel fed by some of the host's inputs.
class HeadAmpChannel final : public ExtensionTest::MixerObject, public TrackMixer::IChannelInputRouting {
public:
    // fedBy holds indices into inputs.ports, in the order in which the entries appear in the
    // routing list. Both references must outlive the channel. For example { 0, 1 } makes a channel
    // fed by the first two inputs.
    HeadAmpChannel(HeadAmpInputs& inputs, HeadAmpRouting& routing, std::vector<int32> fedBy)
        : MixerObject("InputChannel", "InputChannel")
        , m_inputs(inputs)
        , m_routing(routing)
        , m_fedBy(std::move(fedBy))
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IChannelInputRouting>(iid, this, obj))
            return kResultOk;
        return MixerObject::queryInterface(iid, obj);
    }
    QM_REFCOUNT_METHODS(MixerObject)
    int32 countInputs() override { return int32(m_fedBy.size()); }
    tresult getInputRouting(TrackMixer::IRoutingList* list) override
    {
        // The fixture offers one routing object for all requests, so entries of the last request
        // would still be in it. Without this clear, asking channel { 0, 1 } twice would give four
        // entries instead of two.
        m_routing.routed.clear();
        for (int32 input : m_fedBy)
            list->addEntry(m_inputs.ports[size_t(input)].get(), 0);
        return kResultOk;
    }

private:
    HeadAmpInputs& m_inputs;
    HeadAmpRouting& m_routing;
    std::vector<int32> m_fedBy;
};

// The head-amp module's accessor: serial unit 1 on the first block of inputs, with gain
// (0 to 60), trim, phantom power, high-pass switch and frequency on its eight channels; or,
// with stageBoxes, a stage box of the first family on those inputs, which has gain
// compensation and no trim.
class HeadAmpAccessor final : public FObject, public PRAM::IPRAM_PrmAccessor2, public IHostClassList {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Fills both tables with values that start at 0. A serial parameter is found under base +
    // channel, so the gain of the second channel is at kParamGain + 1; two bases closer together
    // than the channel count would share entries. Stage-box values use the pair of kind and
    // channel as key and need no such distance.
    HeadAmpAccessor()
    {
        const std::pair<int32, int32> ranges[] = { { PRAM::kParamGain, 60 }, { PRAM::kParamTrim, 30 },
            { PRAM::kParamPhantomPower, 1 }, { PRAM::kParamHighPassOn, 1 }, { PRAM::kParamHighPassFrequency, 59 } };
        for (const auto& [base, maximum] : ranges) {
            for (int32 channel = 0; channel < PRAM::kSerialChannelCount; ++channel)
                values[base + channel] = adoptRef(new UIntValue(0, maximum));
        }
        for (int32 kind : { PRAM::kVoaGain, PRAM::kVoaPhantomPower, PRAM::kVoaGainCompensationOn,
                 PRAM::kVoaCompensationGain }) {
            for (int32 channel = 0; channel < PRAM::kSerialChannelCount; ++channel)
                boxValues[{ kind, channel }] = adoptRef(new UIntValue(0, 60));
        }
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The basic accessor and the class list are answered in both modes.
        if (answerInterface<PRAM::IPRAM_PrmAccessor>(iid, this, obj) || answerInterface<IHostClassList>(iid, this, obj))
            return kResultOk;
        // The second accessor interface is answered only with stageBoxes set. A caller that asks
        // while the flag is still false is refused, so the flag has to be right before the
        // accessor is offered to the host.
        if (stageBoxes && answerInterface<PRAM::IPRAM_PrmAccessor2>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    IValue* getParamValue(int32 unit, int32 paramId) override
    {
        auto found = values.find(paramId);
        // Unit 1 is the one unit with parameters. Another unit or an unknown id gives null, and
        // the returned value stays owned by the map.
        return unit == 1 && found != values.end() ? found->second.get() : nullptr;
    }
    bool isReady() override { return true; }
    IValue* getChangeSignal() override { return change.get(); }
    int32 getUnitCount() override { return 1; }
    void setBlockUnit(int32, int32) override { }
    // Only input channel 0, the start of the first block, reports unit 1. With stageBoxes set it
    // reports 0 as well, so that the serial head amp does not claim inputs that belong to the
    // stage box.
    uint8 getBlockUnit(int32 inputChannel) override { return inputChannel == 0 && !stageBoxes ? 1 : 0; }
    bool isVoaUnit(int32 receiveChannel) override { return receiveChannel < PRAM::kSerialChannelCount; }
    IValue* getVoaParamValue(int32 receiveChannel, int32 kind) override
    {
        auto found = boxValues.find({ kind, receiveChannel });
        return found != boxValues.end() ? found->second.get() : nullptr;
    }
    // Searches by pointer identity, so two values with equal numbers are still told apart. A value
    // that is not in the table gives 0.
    int32 getVoaParamKind(IValue* value) override
    {
        for (const auto& [key, held] : boxValues) {
            if (held.get() == value)
                return key.first;
        }
        return 0;
    }
    // The list is emptied first and then filled in map order: by kind, and within a kind by
    // channel. It receives borrowed pointers.
    void enumVoaParams(TContainer<IValue*>* list) override
    {
        list->removeAll();
        for (const auto& [key, held] : boxValues)
            list->add(held.get());
    }
    IValue* getAssignmentSignal() override { return assignment.get(); }
    // The host's class list with the accessor's class alone.
    int32 countClasses() override { return 1; }
    tresult getClassInfo(int32 index, ClassInfoWideRecord* info) override
    {
        // Index 0 is the single valid class; a null record or another index is refused before
        // anything is written.
        if (!info || index != 0)
            return kInvalidArgument;
        *info = ClassInfoWideRecord {};
        const char* name = PRAM::IPRAM_PrmAccessor::kClassName;
        // Widens the name one character at a time. The loop does not copy the terminator: the
        // record was cleared just before, so the character after the last one is already zero. The
        // name has to be shorter than the record's field.
        for (int32 i = 0; name[i]; ++i)
            info->name[i] = char16(name[i]);
        return kResultOk;
    }
    // Creates nothing: it ignores the class index and id and returns this same accessor under the
    // requested interface. That is why a value changed by a test is the value the page reads.
    tresult createInstance(int32, const char8*, const char8* iid, void** obj) override
    {
        return queryInterface(FUID(iid), obj);
    }
    // at() throws for an id that was never filled in, so a wrong base or channel fails the test
    // instead of adding an entry.
    UIntValue& value(int32 base, int32 channel) { return *values.at(base + channel); }

    std::map<int32, OPtr<UIntValue>> values;
    std::map<std::pair<int32, int32>, OPtr<UIntValue>> boxValues;
    bool stageBoxes = false;
    OPtr<UIntValue> change = adoptRef(new UIntValue);
    OPtr<UIntValue> assignment = adoptRef(new UIntValue);
};

// The main tab on an input channel fed by serial channels 0 and 1 of one head amp.
class HeadAmpSection : public ChannelPageTest {
protected:
    // The order matters: the accessor gets its mode, the services are offered, the manager is set
    // up, the channels get their values, and the page is shown last, so that it binds to a
    // complete host.
    void SetUp() override
    {
        ChannelPageTest::SetUp();
        accessor->stageBoxes = stageBoxes;
        panel.host.offer<IHostPortList>(inputs.get());
        panel.host.offer<IHostAudioDevice>(inputs.get());
        panel.host.offer<TrackMixer::IRoutingList>(routing.get());
        panel.host.offer<IHostClassList>(accessor.get());
        panel.host.offerHostValues();
        KIV::KIV_PRAMAccessorManager::getInstance(
            queryHostService<IHostServiceDirectory>(panel.host.context()).get(), &panel.core);
        ExtensionTest::Mixer& mixer = panel.host.mixer();
        // The children's order gives the selection indices used later: input is 0, other is 1 and
        // audio is 2. The last is a plain mixer object without input routing, so no head amp can
        // be found for it.
        input = mixer.adoptChild(adoptRef(new HeadAmpChannel(*inputs, *routing, { 0, 1 })));
        other = mixer.adoptChild(adoptRef(new HeadAmpChannel(*inputs, *routing, { 2 })));
        audio = mixer.addChild("AudioChannel", "AudioChannel");
        for (ExtensionTest::MixerObject* channel : { input, other, audio }) {
            channel->addInt("name", 0, 100, 0);
            channel->addInt("colorspec", INT_MIN, INT_MAX, int32(0xFF3366CC));
            channel->addInt("selected", 0, 1, 0);
            channel->addInt("volume", 0, 100, 50);
        }
        // Different gains on the two inputs of one channel make the mixed state that the first
        // test starts from.
        gain(0).setValue(10);
        gain(1).setValue(20);
        accessor->boxValues.at({ PRAM::kVoaGain, 0 })->setValue(10);
        mixerSelected = &mixer.addInt("selected", 0, 4, 0);
        // Selected without notification, because no page is shown yet. It matches mixerSelected,
        // which starts at 0, the index of this channel.
        input->findValue("selected")->setValueNotify(1, false);
        showChannelPage();
        ASSERT_TRUE(findMainTab());
        ASSERT_EQ(main->hostChannel(), input->face());
        ASSERT_EQ(main->headAmpControl().source(),
            stageBoxes ? KIV_HeadAmpRemoteCtrl::kVoaSource : KIV_HeadAmpRemoteCtrl::kSerialSource);
    }
    // The manager is a single shared instance holding this test's host and core, so it must be
    // released before the next test sets up its own.
    void TearDown() override { KIV::KIV_PRAMAccessorManager::releaseInstance(); }

    // The channels' own flags change silently and the mixer's index notifies last, so the page
    // hears of the change when all flags already agree. index must be the channel's position among
    // the mixer's children. The rebind is looked for after an idle call.
    void select(ExtensionTest::MixerObject* channel, int32 index)
    {
        for (ExtensionTest::MixerObject* each : { input, other, audio })
            each->findValue("selected")->setValueNotify(each == channel ? 1 : 0, false);
        mixerSelected->setValueNotify(index, true);
        idle();
        ASSERT_EQ(main->hostChannel(), channel->face());
    }
    UIntValue& gain(int32 channel) { return accessor->value(PRAM::kParamGain, channel); }
    UIntValue& phantom(int32 channel) { return accessor->value(PRAM::kParamPhantomPower, channel); }
    // The module announces a changed parameter.
    void announce(IValue* parameter)
    {
        FMessage message(KIV::KIV_PRAMAccessorManager::kUpdateMessage);
        message.setInterface(KIV::KIV_PRAMAccessorManager::kValueAttribute, parameter);
        main->handleMessage(message);
    }
    // The phantom timer's tick after ms of the clock.
    void tickPhantom(int32 ms)
    {
        panel.clock.now += ms;
        FMessage tick("Timer");
        tick.setObject("Timer", &main->phantomTimer(), false);
        main->handleMessage(tick);
    }

    bool stageBoxes = false;
    OPtr<HeadAmpInputs> inputs = adoptRef(new HeadAmpInputs);
    OPtr<HeadAmpRouting> routing = adoptRef(new HeadAmpRouting);
    OPtr<HeadAmpAccessor> accessor = adoptRef(new HeadAmpAccessor);
    ExtensionTest::MixerObject* input = nullptr;
    ExtensionTest::MixerObject* other = nullptr;
    ExtensionTest::MixerObject* audio = nullptr;
    UIntValue* mixerSelected = nullptr;
};

TEST_F(HeadAmpSection, MixedGainsShowAStarAKnobEditWritesBothAndTheAnnouncementClearsIt)
{
    EXPECT_EQ(firstText(ChannelMainView::kHeadAmpGainSlot), "HA Gain*");
    EXPECT_EQ(firstText(ChannelMainView::kHeadAmpTrimSlot), "HA Trim");
    EXPECT_EQ(firstText(ChannelMainView::kHeadAmpHpfSlot), "HA HPF");
    EXPECT_EQ(firstText(ChannelMainView::kHeadAmpPhantomSlot), "HA +48V");
    // The serial source counts the gain down: 10 of 0..60 shows 50.
    IValue* knob = shown(ChannelMainView::kGainShown);
    EXPECT_EQ(knob->getValue(), 50);
    EXPECT_EQ(main->labelPane()->slotData(ChannelMainView::kHeadAmpGainSlot).mainValue, knob);
    EXPECT_EQ(main->labelPane()->slotData(ChannelMainView::kHeadAmpGainSlot).style, 0x400u);

    // Turning to 49 writes 11 to both head amps.
    knob->setValueNotify(49, true);
    // Hands on the pending change before the gains are read. The gain is 60 - 49 = 11, written to
    // both inputs although they stood at 10 and 20.
    panel.host.pump().deliver();
    EXPECT_EQ(gain(0).getValue(), 11);
    EXPECT_EQ(gain(1).getValue(), 11);
    EXPECT_EQ(firstText(ChannelMainView::kHeadAmpGainSlot), "HA Gain*") << "until the module announces it";
    announce(&gain(1));
    EXPECT_EQ(firstText(ChannelMainView::kHeadAmpGainSlot), "HA Gain");
    // The module's echo of the same number writes nothing again.
    gain(0).setValue(30);
    announce(&gain(0));
    EXPECT_EQ(knob->getValue(), 30);
    EXPECT_EQ(gain(1).getValue(), 11);
}

TEST_F(HeadAmpSection, TrimModeSwitchesTheStyleWithoutTouchingTheHeadAmp)
{
    // A reference to the pane's slot, so the later check of style reads the slot as it is after
    // the switch.
    LabelPane::Slot& trim = main->labelPane()->slotData(ChannelMainView::kHeadAmpTrimSlot);
    EXPECT_EQ(trim.style, 0x409u);
    EXPECT_EQ(trim.secondValue, shown(ChannelMainView::kTrimMode));
    const int32 before = accessor->value(PRAM::kParamTrim, 0).getValue();
    shown(ChannelMainView::kTrimMode)->setValueNotify(0, true);
    panel.host.pump().deliver();
    EXPECT_EQ(trim.style, 0x400u);
    EXPECT_EQ(accessor->value(PRAM::kParamTrim, 0).getValue(), before);
}

TEST_F(HeadAmpSection, PhantomPowerNeedsA500MsRequestAndNeverReachesAnotherChannel)
{
    IValue* request = shown(ChannelMainView::kPhantomRequest);
    LabelPane::Slot& slot = main->labelPane()->slotData(ChannelMainView::kHeadAmpPhantomSlot);
    EXPECT_EQ(slot.secondValue, request);
    // Asked and taken back within 500 ms: nothing.
    request->setValueNotify(1, true);
    panel.host.pump().deliver();
    request->setValueNotify(0, true);
    panel.host.pump().deliver();
    // The tick comes when the request is already 0, so the elapsed time alone must not switch
    // anything.
    tickPhantom(500);
    EXPECT_EQ(phantom(0).getValue(), 0);
    EXPECT_EQ(phantom(1).getValue(), 0);

    // Held for 500 ms: on, on both, the request cleared and the shown value in the slot.
    request->setValueNotify(1, true);
    panel.host.pump().deliver();
    // The same 500 ms with the request still at 1. Both inputs of the channel switch together, and
    // the slot's second value changes from the request to the shown state.
    tickPhantom(500);
    EXPECT_EQ(phantom(0).getValue(), 1);
    EXPECT_EQ(phantom(1).getValue(), 1);
    EXPECT_EQ(request->getValue(), 0);
    EXPECT_EQ(slot.secondValue, shown(ChannelMainView::kPhantomShown));

    // Already on: a request starts no timer.
    request->setValueNotify(1, true);
    panel.host.pump().deliver();
    EXPECT_FALSE(main->phantomTimer().isRunning());
}

TEST_F(HeadAmpSection, ARebindWithinTheHoldSwitchesNothingOnTheNewChannel)
{
    shown(ChannelMainView::kPhantomRequest)->setValueNotify(1, true);
    panel.host.pump().deliver();
    // The channel changes between the request and the tick. The new channel is fed by input 2, so
    // the checks look at phantom power there as well as on the first input of the channel that was
    // left.
    select(other, 1);
    tickPhantom(500);
    EXPECT_EQ(accessor->value(PRAM::kParamPhantomPower, 2).getValue(), 0);
    EXPECT_EQ(phantom(0).getValue(), 0);
}

TEST_F(HeadAmpSection, AnotherKindOfChannelClearsTheHeadAmpKnobsAndTurnsChangeNothing)
{
    // Taken before the channel changes, since the test turns this same value again once it is no
    // longer bound.
    IValue* knob = shown(ChannelMainView::kGainShown);
    select(audio, 2);
    for (uint8 slot = ChannelMainView::kHeadAmpGainSlot; slot <= ChannelMainView::kHeadAmpPhantomSlot; ++slot) {
        EXPECT_EQ(main->labelPane()->slotData(slot).mainValue, nullptr) << int(slot);
        EXPECT_EQ(main->labelPane()->slotData(slot).secondValue, nullptr) << int(slot);
    }
    // With a binding left over, turning to 5 would write 60 - 5 = 55 to the first gain. It has to
    // stay at 10.
    knob->setValueNotify(5, true);
    panel.host.pump().deliver();
    EXPECT_EQ(gain(0).getValue(), 10);
}

// The same channel fed by a stage box of the first family.
class StageBoxSection : public HeadAmpSection {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, which copies the flag into the accessor and picks the
        // expected source by it.
        stageBoxes = true;
        HeadAmpSection::SetUp();
    }
    UIntValue& box(int32 kind, int32 channel) { return *accessor->boxValues.at({ kind, channel }); }
};

TEST_F(StageBoxSection, GainCompensationTakesKnobFiveAndShowsOnlyItsSwitchWhileOff)
{
    LabelPane::Slot& slot = main->labelPane()->slotData(ChannelMainView::kHeadAmpTrimSlot);
    EXPECT_EQ(firstText(ChannelMainView::kHeadAmpTrimSlot), "HA GC");
    EXPECT_EQ(slot.mainValue, nullptr) << "compensation off";
    EXPECT_EQ(slot.secondValue, shown(ChannelMainView::kGcOnShown));
    // The gain is not counted down for a stage box.
    EXPECT_EQ(shown(ChannelMainView::kGainShown)->getValue(), 10);

    // Both channels are switched on before one announcement, so the page sees a uniform state when
    // it reads them.
    box(PRAM::kVoaGainCompensationOn, 0).setValue(1);
    box(PRAM::kVoaGainCompensationOn, 1).setValue(1);
    announce(&box(PRAM::kVoaGainCompensationOn, 0));
    EXPECT_EQ(slot.mainValue, shown(ChannelMainView::kGcGainShown));
    EXPECT_EQ(slot.style, 0x409u);
    // The switch turned from the knob reaches both stage-box channels.
    shown(ChannelMainView::kGcOnShown)->setValueNotify(0, true);
    panel.host.pump().deliver();
    EXPECT_EQ(box(PRAM::kVoaGainCompensationOn, 0).getValue(), 0);
    EXPECT_EQ(box(PRAM::kVoaGainCompensationOn, 1).getValue(), 0);
}

// The head-amp knobs over the module's skin.
class SkinnedHeadAmpSection : public HeadAmpSection {
protected:
    void SetUp() override
    {
        // The skin is loaded before the page is built. If loading fails, the base SetUp is not run
        // and the test body is skipped.
        ASSERT_TRUE(loadPanelSkin());
        HeadAmpSection::SetUp();
    }
};

TEST_F(SkinnedHeadAmpSection, TheKnobsOfAMixedAndAUniformChannelAndThePhantomMarker)
{
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "channel-main-head-amp-mixed",
        2, TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
    // Phantom off: the red marker over the pane at 601, 455, 646, 475.
    const uint32 marker = panel.pixel(ChannelMainView::kPhantomMarkerRect.left + 30, 470);
    // The probe lies at x = 601 + 30 = 631, y = 470, inside the marker. The first check reads the
    // bits from 16 up as red, the second the middle byte as green: 0xC02020 would pass with 0xC0
    // and 0x20.
    EXPECT_GT(marker >> 16, 0x90u);
    EXPECT_LT((marker >> 8) & 0xFF, 0x90u);

    // Both head amps at the same gain and phantom on: no star, no marker.
    gain(1).setValue(10);
    announce(&gain(1));
    // Both inputs are switched on, and one announcement is enough for the page to read the pair
    // again.
    phantom(0).setValue(1);
    phantom(1).setValue(1);
    announce(&phantom(0));
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    EXPECT_EQ(firstText(ChannelMainView::kHeadAmpGainSlot), "HA Gain");
    // Compared with the colour read earlier at the same point, so the check needs no fixed
    // background colour.
    EXPECT_NE(panel.pixel(ChannelMainView::kPhantomMarkerRect.left + 30, 470), marker);
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden",
        "channel-main-head-amp-uniform", 2, TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
