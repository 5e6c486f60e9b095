#include "extension/device/KIV_HeadAmpRemoteCtrl.h"
#include "extension/device/KIV_PRAMAccessorManager.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/faderunit/knobs/MultiFunctionKnob.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/device/tests/PacketRecorder.h"
#include "extension/faderunit/tests/host/ValueWatch.h"

#include "host/core/Host.h"
#include "host/audio/HostAudioSystem.h"
#include "host/core/HostContext.h"
#include "host/audio/HostPortList.h"
#include "host/core/HostProjectServices.h"
#include "host/objects/HostRecord.h"
#include "host/mixer/routing/HostChannelBus.h"
#include "host/mixer/sections/HostChannelEq.h"
#include "host/mixer/consoles/HostConsoleDevice.h"
#include "host/mixer/consoles/HostConsoleDeviceService.h"
#include "host/mixer/consoles/HostConsoleStrip.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"
#include "host/parameters/HostParameterFocus.h"
#include "host/mixer/consoles/HostPopupSelector.h"
#include "host/mixer/sections/HostQuickControls.h"
#include "host/mixer/sections/HostRemoteMapping.h"
#include "host/testing/TestPramAccessor.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace Quillmark;
using JLU::MultiFunctionKnob;
using JLU::UnitValues;

namespace {

using Bytes = std::vector<uint8>;

// Knobs of one unit on the simulated host, with the unit's console device and a channel
// whose "level" (0 to 127) and "switch" (on/off) the knobs can be bound to.
class KnobRig : public testing::Test {
protected:
    static constexpr int32 kDeviceId = 4;

    KnobRig()
    {
        unit.create(host());
        JLU::SharedValues::getInstance().create(host());
        consoleDevice = adoptRef(host_.consoleDevices().getConsoleDevice("VORDA Sumdeck-1", nullptr, "JLU"));
        channel = &host_.mixer().addChannel("Vox", "AudioChannel", 0);
        volume = static_cast<UIntValue*>(&channel->addValue("level", adoptRef(new UIntValue(0, 127))));
        mute = &channel->addValue("switch", adoptRef(new UValue));
    }
    ~KnobRig() override
    {
        for (OPtr<MultiFunctionKnob>& knob : knobs) {
            knob->unbind();
            knob = nullptr;
        }
        settle();
        unit.release();
        JLU::SharedValues::destroyInstance();
    }

    IHostServiceDirectory* host() { return static_cast<IHostServiceDirectory*>(&host_.context()); }
    hostsim::HostConsoleDevice& console() { return *static_cast<hostsim::HostConsoleDevice*>(consoleDevice.get()); }
    const hostsim::HostConsoleStrip::KnobDisplay& shown(int32 strip, int32 row)
    {
        return console().strip(strip).knob(row);
    }

    // A knob of the unit; on unit when given (a device of another host).
    MultiFunctionKnob& makeKnob(int32 strip, uint8 row, KIV_Device* unitDevice = nullptr)
    {
        const uint8 element = row == 0 ? MultiFunctionKnob::kRow0Element : MultiFunctionKnob::kRow1Element;
        knobs.push_back(adoptRef(new MultiFunctionKnob(host(), unitDevice ? unitDevice : &device, element, strip,
            uint8(strip + 10), &unit, consoleDevice.get(), &map, &state, row)));
        EXPECT_EQ(knobs.back()->attach(), 0);
        return *knobs.back();
    }
    static void settle()
    {
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        FMessenger::instance()->dispatchMessages();
    }
    void set(UnitValues::Role role, int32 number)
    {
        unit.value(role)->setValueNotify(number, true);
        settle();
    }
    void setFlag(UnitValues::StripArray array, int32 strip, int32 number)
    {
        unit.stripFlag(array, strip)->setValueNotify(number, true);
        settle();
    }
    // The knob bound to a value of the channel the way a binder binds it, lit.
    void bindToChannel(MultiFunctionKnob& knob, const char8* name)
    {
        knob.setBinding({ 9, 32, true, false, false, MultiFunctionKnob::kUnbound });
        ASSERT_EQ(knob.bindByName(channel, name, "VOL", 0, 0), 0);
        knob.sendLedLevel(knob.areaId(), 1.0f);
    }
    Bytes led(uint8 area, uint8 element, uint8 red, uint8 green, uint8 blue)
    {
        return KIV_EncodeMultiColorLEDWithFlag(area, element, red, green, blue, false).packet();
    }
    void fire(MultiFunctionKnob& knob, MultiFunctionKnob::TimerTag tag)
    {
        FMessage message("Timer");
        message.setObject("Timer", knob.timer(tag), false);
        knob.handleMessage(message);
    }

    // count foldbacks, each with a "volume" 0 to 127 and a "Panner" with "panX".
    static void addFoldbacks(hostsim::HostMixerObject& owner, int32 count)
    {
        hostsim::HostMixerObject& foldbacks = owner.addObject("Foldbacks");
        for (int32 index = 0; index < count; ++index) {
            hostsim::HostMixerObject& entry = foldbacks.addObject("Foldback");
            entry.addValue("volume", adoptRef(new UIntValue(0, 127)));
            entry.addObject("Panner").addValue("panX", adoptRef(new UIntValue(0, 100)));
        }
    }
    // count insert slots in the channel's "Inserts", each with an "effectType" and "on".
    static void addInserts(hostsim::HostMixerObject& owner, int32 count)
    {
        hostsim::HostMixerObject& inserts = *owner.part("Inserts");
        for (int32 index = 0; index < count; ++index) {
            hostsim::HostMixerObject& entry = inserts.addObject("Insert");
            entry.addValue("effectType", adoptRef(new UIntValue(0, 40)));
            entry.addValue("on", adoptRef(new UValue));
        }
    }
    hostsim::HostMixerObject& addChannel(const std::string& name, const std::string& type = "AudioChannel")
    {
        return host_.mixer().addChannel(name, type, 0);
    }
    static IValue* foldbackValue(hostsim::HostMixerObject& owner, int32 index, bool pan)
    {
        TrackMixer::IMixerObject* entry = owner.part("Foldbacks")->getChild(index);
        return pan ? entry->getChild(0)->findValue("panX") : entry->findValue("volume");
    }

    // A channel of its own (outside the mixer) with the dynamics slots and modules named in
    // modules order, each slot with an "effectType" text and "on", each module with the
    // parameters of the tags given, and an equaliser of four bands.
    struct Dynamics {
        OPtr<hostsim::HostMixerObject> channel;
        std::vector<hostsim::HostMixerObject*> slots;
        std::vector<hostsim::HostMixerObject*> modules;
    };
    static Dynamics makeDynamicsChannel(std::initializer_list<int32> tags)
    {
        static const char* const kModules[] = { "Channel Gate", "Channel Compressor", "Channel EnvShaper",
            "Channel Saturator", "Channel Limiter" };
        Dynamics made { adoptRef(new hostsim::HostMixerObject("Bus", "AudioChannel")), {}, {} };
        for (const char* module : kModules) {
            hostsim::HostMixerObject& slot = made.channel->addObject(std::string(module) + " Slot");
            slot.addValue("effectType", adoptRef(new UStringValue(u"")));
            slot.addValue("on", adoptRef(new UValue));
            made.slots.push_back(&slot);
            hostsim::HostMixerObject& child = made.channel->addObject(module);
            for (int32 tag : tags)
                child.addValue("p" + std::to_string(tag), adoptRef(new UIntValue(0, 100)), tag);
            made.modules.push_back(&child);
        }
        hostsim::HostMixerObject& eq = made.channel->addObject("Channel EQ");
        for (int32 band = 1; band <= 4; ++band) {
            for (const char* suffix : { "freq", "q", "gain", "type" })
                eq.addValue("band" + std::to_string(band) + ":" + suffix, adoptRef(new UIntValue(0, 100)));
        }
        return made;
    }
    static void loadEffect(Dynamics& dynamics, int32 module, const char16_t* effect, bool on = true)
    {
        dynamics.slots[size_t(module)]->value("effectType")->setTextNotify(effect, false);
        dynamics.slots[size_t(module)]->value("on")->setValueNotify(on ? 1 : 0, false);
    }
    static IValue* parameter(Dynamics& dynamics, int32 module, int32 tag)
    {
        return dynamics.modules[size_t(module)]->findValueById(tag);
    }

    // A channel of its own of that kind with "inputBus", "outputBus", two sends (each a
    // "volume", an "outputBus" and a "Panner" with "panX"), a "cvDevice" volume and, when
    // asked, direct routing of two slots.
    static OPtr<hostsim::HostMixerObject> makeRoutedChannel(const std::string& kind, bool directRouting)
    {
        OPtr<hostsim::HostMixerObject> made = adoptRef(new hostsim::HostMixerObject("Bus", kind));
        for (const char* name : { "inputBus", "outputBus" })
            made->addValue(name, adoptRef(new UIntValue(0, 8)));
        hostsim::HostMixerObject& sends = made->addObject("Sends");
        for (int32 send = 0; send < 2; ++send) {
            hostsim::HostMixerObject& entry = sends.addObject("Send");
            entry.addValue("volume", adoptRef(new UIntValue(0, 127)));
            entry.addValue("outputBus", adoptRef(new UIntValue(0, 8)));
            entry.addObject("Panner").addValue("panX", adoptRef(new UIntValue(0, 100)));
        }
        hostsim::HostMixerObject& volume = made->addObject("cvDevice").addObject("volume");
        for (const char* name : { "input", "outputInfo", "output" })
            volume.addValue(name, adoptRef(new UIntValue(0, 8)));
        if (directRouting) {
            hostsim::HostMixerObject& routing = made->addObject("DirectRouting");
            for (int32 slot = 0; slot < 2; ++slot)
                routing.addObject("Slot").addValue("outputBus", adoptRef(new UIntValue(0, 8)));
        }
        return made;
    }

    hostsim::Host host_;
    PacketRecorder communication;
    TestUnitDevice device { KIV_Device::kFaderUnit, &communication, kDeviceId, 64, 0x30, host() };
    UnitValues unit;
    JLU::StripMap map;
    JLU::UnitState state;
    OPtr<TrackMixer::IConsoleDevice> consoleDevice;
    hostsim::HostMixerObject* channel = nullptr;
    UIntValue* volume = nullptr;
    UValue* mute = nullptr;
    std::vector<OPtr<MultiFunctionKnob>> knobs;
};

// Shift, Control and Alt held: row 0 of every strip goes dark and unbound; row 1 takes the
// window's screen value of its strip (strips 0, 8, 9 and 15) and steps it without a touch;
// letting the keys go binds as before.
TEST_F(KnobRig, ScreenSetupBindsTheWindowsValuesOnRowOne)
{
    struct Case {
        int32 strip;
        const char* value;
        const char* label;
    };
    const Case cases[] = {
        { 0, "mixerViewConfigLeft", "SCRN LEFT" },
        { 8, "meterViewHeight", "METER HEIGHT" },
        { 9, "blackViewHeight", "BOTTOM" },
        { 15, "mixerViewConfigRight", "SCRN RIGHT" },
        { 3, nullptr, "" },
    };
    set(UnitValues::paneSection2, UnitValues::kNoSection);
    std::vector<MultiFunctionKnob*> upper;
    std::vector<MultiFunctionKnob*> lower;
    for (const Case& entry : cases) {
        upper.push_back(&makeKnob(entry.strip, 0));
        lower.push_back(&makeKnob(entry.strip, 1));
    }
    set(UnitValues::modifierKeys, MultiFunctionKnob::kScreenSetupModifier);
    for (size_t index = 0; index < std::size(cases); ++index) {
        const Case& entry = cases[index];
        EXPECT_EQ(upper[index]->mode(), MultiFunctionKnob::kUnbound) << entry.strip;
        EXPECT_EQ(upper[index]->ledLevel(), 0.0f) << entry.strip;
        EXPECT_EQ(lower[index]->mode(), MultiFunctionKnob::kScreenSetup) << entry.strip;
        IValue* expected = entry.value ? consoleDevice->findValue(entry.value) : nullptr;
        EXPECT_EQ(lower[index]->target(), expected) << entry.strip;
        EXPECT_EQ(shown(entry.strip, 1).text, entry.label) << entry.strip;
    }
    lower[1]->input(2, 0);
    EXPECT_EQ(consoleDevice->findValue("meterViewHeight")->getValue(), 2) << "stepped untouched";
    EXPECT_EQ(state.knobLabel[size_t(8 + 16)].narrowText(), std::string("METER HEIGHT"));

    set(UnitValues::modifierKeys, 0);
    EXPECT_EQ(lower[1]->mode(), MultiFunctionKnob::kUnbound);
    EXPECT_EQ(lower[1]->target(), nullptr);
}

// A function without a binder binds nothing: unbound, a dark LED and a black console knob.
TEST_F(KnobRig, FunctionsTwelveAndThirteenBindNothing)
{
    for (int32 function : { 12, 13 }) {
        set(UnitValues::paneSection2, function);
        MultiFunctionKnob& knob = makeKnob(2, 0);
        EXPECT_EQ(knob.mode(), MultiFunctionKnob::kUnbound) << function;
        EXPECT_EQ(knob.target(), nullptr) << function;
        EXPECT_EQ(knob.ledLevel(), 0.0f) << function;
        EXPECT_EQ(communication.sent.back(), led(12, 11, 0, 0, 0)) << function;
        EXPECT_EQ(shown(2, 0).colour, MultiFunctionKnob::kOpaque) << function;
        EXPECT_TRUE(host_.record().contains("console device VORDA Sumdeck-1 strip 2 knob 0 colour FF000000"))
            << function;
    }
}

// The palette: 0 to 46 light the LED squared and the console knob as given; 47 and -1 are
// refused and change nothing.
TEST_F(KnobRig, PaletteIndexesOutsideZeroToFortySixAreRefused)
{
    set(UnitValues::paneSection2, UnitValues::kNoSection);
    MultiFunctionKnob& knob = makeKnob(4, 1);
    EXPECT_EQ(knob.setLedColour(22), 0);
    EXPECT_EQ(knob.setConsoleColour(22), 0);
    EXPECT_EQ(shown(4, 1).colour, 0xFFFFA500u);
    for (int32 refused : { 47, -1 }) {
        EXPECT_EQ(knob.setLedColour(refused), 1) << refused;
        EXPECT_EQ(knob.setConsoleColour(refused), 1) << refused;
    }
    EXPECT_EQ(shown(4, 1).colour, 0xFFFFA500u);
    knob.sendLedLevel(knob.areaId(), 1.0f);
    EXPECT_EQ(communication.sent.back(), led(14, 14, 255, 106, 0)) << "165 squared over 255";
}

// Untouched, a turn moves nothing; touched, +3 detents step the value three times; the
// console's touch indicator follows; a two-state target turns on right and off left.
TEST_F(KnobRig, OnlyATouchedKnobStepsItsTarget)
{
    set(UnitValues::paneSection2, UnitValues::kNoSection);
    MultiFunctionKnob& knob = makeKnob(1, 0);
    bindToChannel(knob, "level");
    knob.input(3, 0);
    EXPECT_EQ(volume->getValue(), 0);

    setFlag(UnitValues::knobTouchA, 1, 1);
    EXPECT_TRUE(knob.isTouched());
    EXPECT_TRUE(volume->isEditing());
    EXPECT_EQ(console().strip(1).getKnobTouch(0)->getValue(), 1);
    knob.input(3, 0);
    EXPECT_EQ(volume->getValue(), 3 * (127 / 24)) << "three coarse steps";
    setFlag(UnitValues::knobTouchA, 1, 0);
    EXPECT_FALSE(volume->isEditing());
    EXPECT_EQ(console().strip(1).getKnobTouch(0)->getValue(), 0);

    bindToChannel(knob, "switch");
    setFlag(UnitValues::knobTouchA, 1, 1);
    knob.input(1, 0);
    EXPECT_EQ(mute->getValue(), 1);
    knob.input(5, 0);
    EXPECT_EQ(mute->getValue(), 1);
    knob.input(-1, 0);
    EXPECT_EQ(mute->getValue(), 0);
}

// A push toggles fine stepping; the end of the touch starts the 500 ms return to coarse,
// a touch before it ends keeps fine stepping; Control held makes a push reset the target.
TEST_F(KnobRig, PushTogglesFineSteppingUntilTheReturnAfterTheTouch)
{
    set(UnitValues::paneSection2, UnitValues::kNoSection);
    MultiFunctionKnob& knob = makeKnob(1, 0);
    bindToChannel(knob, "level");
    setFlag(UnitValues::knobTouchA, 1, 1);
    setFlag(UnitValues::knobSwitchA, 1, 1);
    setFlag(UnitValues::knobSwitchA, 1, 0);
    EXPECT_FALSE(knob.isCoarse());
    knob.input(3, 0);
    EXPECT_EQ(volume->getValue(), 3) << "fine steps of 1";

    setFlag(UnitValues::knobTouchA, 1, 0);
    EXPECT_TRUE(knob.timer(MultiFunctionKnob::kCoarseTimer)->isRunning());
    setFlag(UnitValues::knobTouchA, 1, 1);
    EXPECT_FALSE(knob.timer(MultiFunctionKnob::kCoarseTimer)->isRunning()) << "touched again: still fine";
    EXPECT_FALSE(knob.isCoarse());
    setFlag(UnitValues::knobTouchA, 1, 0);
    fire(knob, MultiFunctionKnob::kCoarseTimer);
    EXPECT_TRUE(knob.isCoarse());
    EXPECT_FALSE(knob.timer(MultiFunctionKnob::kCoarseTimer)->isRunning());

    set(UnitValues::modifierKeys, 3);
    setFlag(UnitValues::knobSwitchA, 1, 1);
    setFlag(UnitValues::knobSwitchA, 1, 0);
    EXPECT_FALSE(knob.isCoarse()) << "Shift and Control: neither fine nor reset, a plain toggle";
}

// A selector on the target: the strip shows "SELECT"; an untouched turn scrolls it; a
// confirmation writes the choice and shows the mode's label; the user's dismissal closes it
// without writing.
TEST_F(KnobRig, ASelectorScrollsWithTheKnobAndAChoiceWritesTheValue)
{
    set(UnitValues::paneSection2, UnitValues::kNoSection);
    MultiFunctionKnob& knob = makeKnob(5, 1);
    bindToChannel(knob, "level");
    volume->setValueNotify(10, true);
    ASSERT_EQ(knob.openSelector(nullptr, 1), 0);
    EXPECT_TRUE(host_.record().contains("console device VORDA Sumdeck-1 create selector flag 1"));
    EXPECT_EQ(shown(5, 1).text, "SELECT");
    knob.input(4, 0);
    EXPECT_EQ(console().lastSelector()->highlight(), 14);
    knob.confirmSelector();
    EXPECT_EQ(volume->getValue(), 14);
    EXPECT_EQ(knob.selector(), nullptr);
    EXPECT_EQ(shown(5, 1).text, "SLOT");

    ASSERT_EQ(knob.openSelector(nullptr, 1), 0);
    knob.input(-2, 0);
    console().lastSelector()->dismiss();
    EXPECT_EQ(knob.selector(), nullptr);
    EXPECT_EQ(volume->getValue(), 14);
    EXPECT_EQ(shown(5, 1).text, "SLOT");
}

// The parameter index of the open plug-in, and lock messages for the knob's own index only.
TEST_F(KnobRig, PluginIndexesAndQuickControlLocksBelongToTheirKnob)
{
    set(UnitValues::paneSection2, UnitValues::kNoSection);
    set(UnitValues::panePage, 2);
    MultiFunctionKnob& knob = makeKnob(9, 1);
    EXPECT_EQ(knob.pluginParameterIndex(), 89);
    EXPECT_EQ(makeKnob(3, 0).pluginParameterIndex(), 67);

    FMessage other("QCLockedMessage");
    other.setInt("ChInfo", 9);
    other.setInt("IsQCLocked", 1);
    knob.handleMessage(other);
    EXPECT_FALSE(state.qcLocked[9]) << "the index of strip 9, row 0";
    FMessage own("QCLockedMessage");
    own.setInt("ChInfo", 25);
    own.setInt("IsQCLocked", 1);
    knob.handleMessage(own);
    EXPECT_TRUE(state.qcLocked[25]);
}

// The strip's channel going away unbinds the knob and forgets the channel.
TEST_F(KnobRig, AChannelThatGoesUnbindsTheKnob)
{
    set(UnitValues::paneSection2, UnitValues::kNoSection);
    MultiFunctionKnob& knob = makeKnob(0, 0);
    knob.setStripChannel(channel);
    bindToChannel(knob, "level");
    knob.notify(static_cast<TrackMixer::IMixerObject*>(channel), IDeviceDependent::kRemoved);
    EXPECT_EQ(knob.target(), nullptr);
    EXPECT_EQ(knob.focusChannel(), nullptr);
}

// Strip channels, foldbacks: row 1 the level of the foldback slotValue picks, row 0 the
// selector of foldbacks 1 to 4 (pan while the foldback view is on).
TEST_F(KnobRig, StripFoldbacksStepThroughFourFoldbacks)
{
    addFoldbacks(*channel, 4);
    set(UnitValues::paneSection2, UnitValues::kStudioSendsSection);
    set(UnitValues::paneSlot, 2);
    set(UnitValues::stripFlag3, 0);
    MultiFunctionKnob& selector = makeKnob(6, 0);
    MultiFunctionKnob& level = makeKnob(6, 1);
    selector.setStripChannel(channel);
    level.setStripChannel(channel);
    EXPECT_EQ(level.target(), foldbackValue(*channel, 2, false));
    EXPECT_EQ(level.mode(), MultiFunctionKnob::kLevelFraction);
    EXPECT_EQ(shown(6, 1).text, "CUE 3");
    EXPECT_EQ(selector.mode(), MultiFunctionKnob::kFoldbackSlot);
    EXPECT_EQ(shown(6, 0).text, "SLOT");
    EXPECT_EQ(selector.activeColour(), 21);
    EXPECT_EQ(selector.idleColour(), 44);

    selector.input(1, 0);
    settle();
    EXPECT_EQ(unit.value(UnitValues::paneSlot)->getValue(), 3);
    EXPECT_EQ(shown(6, 1).text, "CUE 4") << "the level follows the slot";
    selector.input(1, 0);
    settle();
    EXPECT_EQ(unit.value(UnitValues::paneSlot)->getValue(), 3) << "foldback 4 is the last";

    set(UnitValues::stripFlag3, 1);
    EXPECT_EQ(selector.target(), foldbackValue(*channel, 3, true));
    EXPECT_EQ(shown(6, 0).text, "L-R");
}

// Two-channel focus: strip 10 takes the pan and the level of foldback 3 of channel B; one-
// channel focus leaves strips 0 to 7 unbound and gives strip 8 + i foldback i + 1.
TEST_F(KnobRig, FocusedFoldbacksSpreadOverTheStrips)
{
    hostsim::HostMixerObject& other = addChannel("Keys");
    addFoldbacks(*channel, 8);
    addFoldbacks(other, 8);
    set(UnitValues::paneSection2, UnitValues::kStudioSendsSection);
    map.focusChannelA = channel;
    map.focusChannelB = &other;
    MultiFunctionKnob& pan = makeKnob(10, 0);
    MultiFunctionKnob& level = makeKnob(10, 1);
    EXPECT_EQ(pan.target(), foldbackValue(other, 2, true));
    EXPECT_EQ(shown(10, 0).text, "L-R");
    EXPECT_EQ(level.target(), foldbackValue(other, 2, false));

    map.focusChannelB = nullptr;
    MultiFunctionKnob& left = makeKnob(3, 1);
    EXPECT_EQ(left.target(), nullptr);
    EXPECT_EQ(left.mode(), MultiFunctionKnob::kUnbound);
    level.refresh();
    EXPECT_EQ(level.target(), foldbackValue(*channel, 2, false));
}

// Insert slots: with the host's 16 slots and two-channel focus, slotValue 1 pages strip 3 to
// slot 12 of channel A; a missing slot of an audio channel shows its label with an empty
// value and opens no selector; only strips 0 and 8 show "INSERTS" on row 1. With 8 host
// slots and one-channel focus only strips 8 to 15 take slots.
TEST_F(KnobRig, InsertSlotsPageByTheSlotValue)
{
    hostsim::HostMixerObject& other = addChannel("Keys");
    addInserts(*channel, 16);
    addInserts(other, 4);
    set(UnitValues::paneSection2, UnitValues::kInsertsSection);
    set(UnitValues::paneSlot, 1);
    map.focusChannelA = channel;
    map.focusChannelB = &other;
    ASSERT_EQ(device.hostSlotCount(), 16);
    MultiFunctionKnob& slot = makeKnob(3, 0);
    EXPECT_EQ(slot.target(), channel->part("Inserts")->getChild(11)->findValue("effectType"));
    EXPECT_EQ(shown(3, 0).text, "SLOT 12");
    EXPECT_EQ(slot.mode(), MultiFunctionKnob::kInsertSlot);
    EXPECT_TRUE(slot.selectsType());

    MultiFunctionKnob& missing = makeKnob(12, 0);
    EXPECT_EQ(shown(12, 0).text, "SLOT 13");
    EXPECT_NE(missing.target(), nullptr) << "an empty placeholder";
    EXPECT_EQ(missing.mode(), MultiFunctionKnob::kInsertSlot);
    EXPECT_FALSE(missing.selectsType());

    for (int32 strip : { 0, 3, 8, 15 }) {
        makeKnob(strip, 1);
        EXPECT_EQ(shown(strip, 1).text, strip % 8 == 0 ? "INSERTS" : "") << strip;
    }

    // A host of 8 slots (a device that knows no host application), one-channel focus:
    // strips 8 to 15 take slots 1 to 8, strips 0 to 7 nothing.
    TestUnitDevice eightSlots { KIV_Device::kFaderUnit, &communication, kDeviceId, 64, 0x30, nullptr };
    ASSERT_EQ(eightSlots.hostSlotCount(), 8);
    map.focusChannelB = nullptr;
    EXPECT_EQ(makeKnob(2, 0, &eightSlots).target(), nullptr);
    EXPECT_EQ(makeKnob(10, 0, &eightSlots).target(), channel->part("Inserts")->getChild(2)->findValue("effectType"));
    EXPECT_EQ(shown(10, 0).text, "SLOT 3");
    for (OPtr<MultiFunctionKnob>& knob : knobs)
        knob->unbind();
    knobs.clear();
}

// A slot's push opens the selector on its effect; the choice opens the slot's plug-in in the
// console device's editor, and the knob function becomes its parameters.
TEST_F(KnobRig, ChoosingAnInsertsEffectOpensItsSlot)
{
    addInserts(*channel, 16);
    channel->part("Inserts")->getChild(0)->findValue("on")->setValueNotify(1, false);
    hostsim::HostMixerObject& plugin = channel->part("Inserts")->part("Insert")->addObject("Plug");
    set(UnitValues::paneSection2, UnitValues::kInsertsSection);
    MultiFunctionKnob& slot = makeKnob(0, 0);
    slot.setStripChannel(channel);
    setFlag(UnitValues::knobSwitchA, 0, 1);
    ASSERT_NE(slot.selector(), nullptr);
    setFlag(UnitValues::knobSwitchA, 0, 0);
    slot.input(2, 0);
    ValueWatch insertSlot(host(), unit.value(UnitValues::pluginSlot));
    setFlag(UnitValues::knobSwitchA, 0, 1);
    EXPECT_EQ(insertSlot.seen, std::vector<int32> { 0 }) << "the knobs hear of the opened slot alone";
    EXPECT_EQ(channel->part("Inserts")->getChild(0)->findValue("effectType")->getValue(), 2);
    EXPECT_EQ(unit.value(UnitValues::paneSection2)->getValue(), UnitValues::kPluginSection);
    EXPECT_EQ(map.openInsertList.get(), static_cast<TrackMixer::IMixerObject*>(channel));
    EXPECT_EQ(map.openPlugin.get(), static_cast<TrackMixer::IMixerObject*>(&plugin));
    EXPECT_TRUE(host_.record().contains("console device VORDA Sumdeck-1 open editor"));
}

// Strip channels, dynamics: slotValue picks the module; a "RetroSqueeze" gives "INPUT" and
// "OUTPUT"; a switched-off slot of an unknown effect makes row 1 its type selector.
TEST_F(KnobRig, StripDynamicsFollowTheEffectOfTheSlot)
{
    Dynamics dynamics = makeDynamicsChannel({ 4216, 4217 });
    loadEffect(dynamics, MultiFunctionKnob::kCompressor, u"RetroSqueeze");
    set(UnitValues::paneSection2, UnitValues::kCompressorSection);
    set(UnitValues::paneSlot, 1);
    MultiFunctionKnob& upper = makeKnob(2, 0);
    MultiFunctionKnob& lower = makeKnob(2, 1);
    upper.setStripChannel(dynamics.channel.get());
    lower.setStripChannel(dynamics.channel.get());
    EXPECT_EQ(upper.target(), parameter(dynamics, MultiFunctionKnob::kCompressor, 4216));
    EXPECT_EQ(shown(2, 0).text, "INPUT");
    EXPECT_EQ(lower.target(), parameter(dynamics, MultiFunctionKnob::kCompressor, 4217));
    EXPECT_EQ(shown(2, 1).text, "OUTPUT");
    EXPECT_EQ(lower.activeColour(), 1);
    EXPECT_EQ(lower.idleColour(), 24);

    loadEffect(dynamics, MultiFunctionKnob::kCompressor, u"Unknown Squeeze", false);
    dynamics.slots[1]->value("effectType")->setValueNotify(0, true);
    upper.refresh();
    lower.refresh();
    EXPECT_EQ(upper.target(), nullptr);
    EXPECT_EQ(lower.target(), dynamics.slots[1]->findValue("effectType"));
    EXPECT_EQ(shown(2, 1).text, "COMP TYPE");
    EXPECT_EQ(lower.mode(), MultiFunctionKnob::kCompressorType);
    EXPECT_TRUE(lower.selectsType());
}

// With the console device's exclusive channel-strip mode on, the strip shows the module of
// slotValue alone; with it off the five values are left as they are.
TEST_F(KnobRig, TheExclusiveChannelStripShowsTheSlotsModule)
{
    Dynamics dynamics = makeDynamicsChannel({});
    set(UnitValues::paneSection2, UnitValues::kCompressorSection);
    set(UnitValues::paneSlot, 4);
    const char* const shownModules[] = { "showGateChannelStrip", "showCompressorChannelStrip",
        "showEnvelopeChannelStrip", "showSaturatorChannelStrip", "showLimiterChannelStrip" };
    consoleDevice->findValue(shownModules[0])->setValueNotify(1, false);
    MultiFunctionKnob& knob = makeKnob(0, 0);
    knob.setStripChannel(dynamics.channel.get());
    EXPECT_EQ(consoleDevice->findValue(shownModules[0])->getValue(), 1) << "mode off: untouched";

    consoleDevice->findValue("exclusiveChannelStripMode")->setValueNotify(1, true);
    settle();
    for (int32 module = 0; module < 5; ++module)
        EXPECT_EQ(consoleDevice->findValue(shownModules[module])->getValue(), module == 4 ? 1 : 0) << module;
}

// Two-channel focus, slot 0: a "Quietkeeper" gate's page over strips 8 to 15 of channel B
// (type selector, then its parameters), the compressor's page on row 1.
TEST_F(KnobRig, AGatePageSpreadsItsParametersOverAHalf)
{
    Dynamics left = makeDynamicsChannel({});
    Dynamics right = makeDynamicsChannel({ 4201, 4202, 4203, 4212, 4213, 4243 });
    loadEffect(right, MultiFunctionKnob::kGate, u"Quietkeeper");
    loadEffect(right, MultiFunctionKnob::kCompressor, u"Plain Squeeze");
    set(UnitValues::paneSection2, UnitValues::kCompressorSection);
    set(UnitValues::paneSlot, 0);
    map.focusChannelA = left.channel.get();
    map.focusChannelB = right.channel.get();
    const char* const labels[] = { "GATE TYPE", "THRESHOLD", "RELEASE", "ATTACK", "RANGE", "F", "Q", "" };
    for (int32 strip = 8; strip < 16; ++strip) {
        MultiFunctionKnob& knob = makeKnob(strip, 0);
        EXPECT_EQ(shown(strip, 0).text, labels[strip - 8]) << strip;
        EXPECT_EQ(knob.mode(), strip == 8 ? MultiFunctionKnob::kGateType : MultiFunctionKnob::kUnbound) << strip;
    }
    MultiFunctionKnob& compressor = makeKnob(9, 1);
    EXPECT_EQ(compressor.target(), parameter(right, MultiFunctionKnob::kCompressor, 4201));
    EXPECT_EQ(shown(9, 1).text, "THRESHOLD");
}

// The module binder: a "Hardstop Clamp" limiter binds "THRESHOLD" on both rows; an unknown
// effect shows "LIMITER" with nothing to turn.
TEST_F(KnobRig, TheModuleBinderShowsTheModuleWhenItsEffectOffersNothing)
{
    Dynamics dynamics = makeDynamicsChannel({ 4201 });
    loadEffect(dynamics, MultiFunctionKnob::kLimiter, u"Hardstop Clamp");
    set(UnitValues::paneSection2, UnitValues::kNoSection);
    for (uint8 row : { uint8(0), uint8(1) }) {
        MultiFunctionKnob& knob = makeKnob(7, row);
        EXPECT_EQ(knob.bindDynamicsModule(dynamics.channel.get(), MultiFunctionKnob::kLimiter), 0);
        EXPECT_EQ(knob.target(), parameter(dynamics, MultiFunctionKnob::kLimiter, 4201)) << int(row);
        EXPECT_EQ(shown(7, row).text, "THRESHOLD") << int(row);
        knob.unbind();
        loadEffect(dynamics, MultiFunctionKnob::kLimiter, u"Other Clamp");
        EXPECT_EQ(knob.bindDynamicsModule(dynamics.channel.get(), MultiFunctionKnob::kLimiter), 0);
        EXPECT_EQ(knob.target(), nullptr) << int(row);
        EXPECT_EQ(shown(7, row).text, "LIMITER") << int(row);
        loadEffect(dynamics, MultiFunctionKnob::kLimiter, u"Hardstop Clamp");
    }
}

// The equaliser: two strips per band on the focus layouts (gain and Q even, frequency and
// type odd), the band of slotValue on the strip channels.
TEST_F(KnobRig, EqualiserBandsLieOverPairsOfStrips)
{
    Dynamics left = makeDynamicsChannel({});
    Dynamics right = makeDynamicsChannel({});
    set(UnitValues::paneSection2, UnitValues::kEqSection);
    map.focusChannelA = left.channel.get();
    map.focusChannelB = right.channel.get();
    struct Case {
        int32 strip;
        uint8 row;
        const char* value;
        const char* label;
        int32 mode;
        int32 style;
    };
    const Case cases[] = {
        { 5, 0, "band3:freq", "F", MultiFunctionKnob::kFrequency, 0 },
        { 5, 1, "band3:type", "TYPE", MultiFunctionKnob::kBandType, 0 },
        { 4, 1, "band3:q", "Q", MultiFunctionKnob::kUnbound, 3 },
        { 8, 0, "band1:gain", "G 1", MultiFunctionKnob::kDecibels, 0 },
    };
    for (const Case& entry : cases) {
        MultiFunctionKnob& knob = makeKnob(entry.strip, entry.row);
        hostsim::HostMixerObject& eq = *(entry.strip < 8 ? left : right).channel->part("Channel EQ");
        EXPECT_EQ(knob.target(), eq.findValue(entry.value)) << entry.value;
        EXPECT_EQ(shown(entry.strip, entry.row).text, entry.label) << entry.value;
        EXPECT_EQ(shown(entry.strip, entry.row).style, entry.style) << entry.value;
        EXPECT_EQ(knob.mode(), entry.mode) << entry.value;
        EXPECT_EQ(knob.selectsType(), entry.mode == MultiFunctionKnob::kBandType) << entry.value;
    }

    map.focusChannelA = nullptr;
    map.focusChannelB = nullptr;
    set(UnitValues::paneSlot, 0);
    MultiFunctionKnob& gain = makeKnob(3, 0);
    gain.setStripChannel(left.channel.get());
    EXPECT_EQ(gain.target(), left.channel->part("Channel EQ")->findValue("band1:gain"));
    EXPECT_EQ(shown(3, 0).text, "G 1");
    EXPECT_EQ(gain.activeColour(), 5);
    EXPECT_EQ(gain.idleColour(), 28);
}

// The simulated host's channel EQ is the one the knobs take: its module's bands are the
// channel's "eqs:" values, which the Channel page's EQ tab reads.
TEST_F(KnobRig, TheHostsChannelEqGivesTheKnobsTheChannelsEqValues)
{
    OPtr<hostsim::HostMixerObject> channel = adoptRef(new hostsim::HostMixerObject("Bus", "AudioChannel"));
    hostsim::addChannelEq(*channel);
    set(UnitValues::paneSection2, UnitValues::kEqSection);
    set(UnitValues::paneSlot, 1);
    set(UnitValues::stripFlag1, 1);
    MultiFunctionKnob& gain = makeKnob(3, 0);
    MultiFunctionKnob& frequency = makeKnob(3, 1);
    for (MultiFunctionKnob* knob : { &gain, &frequency })
        knob->setStripChannel(channel.get());
    EXPECT_EQ(gain.target(), channel->findValue("eqs:band2:gain"));
    EXPECT_EQ(shown(3, 0).text, "G 2");
    EXPECT_EQ(frequency.target(), channel->findValue("eqs:band2:freq"));
}

// Routing on the strip channels: the input on row 0 (none for group, VCA, rewire and effect
// channels), on row 1 the main output as "Output 1" beside direct routing, else "Output",
// and direct-routing slot 1 as "Output 2".
TEST_F(KnobRig, RoutingNamesTheOutputsByTheDirectRouting)
{
    set(UnitValues::paneSection2, UnitValues::kRoutingSection);
    OPtr<hostsim::HostMixerObject> routed = makeRoutedChannel("AudioChannel", true);
    OPtr<hostsim::HostMixerObject> plain = makeRoutedChannel("AudioChannel", false);
    MultiFunctionKnob& input = makeKnob(0, 0);
    MultiFunctionKnob& output = makeKnob(0, 1);
    input.setStripChannel(routed.get());
    output.setStripChannel(routed.get());
    EXPECT_EQ(input.target(), routed->findValue("inputBus"));
    EXPECT_EQ(shown(0, 0).text, "Input");
    EXPECT_EQ(input.mode(), MultiFunctionKnob::kInputRouting);
    EXPECT_EQ(output.target(), routed->findValue("outputBus"));
    EXPECT_EQ(shown(0, 1).text, "Output 1");
    EXPECT_EQ(output.mode(), MultiFunctionKnob::kOutputRouting);

    set(UnitValues::paneSlot, 1);
    EXPECT_EQ(output.target(), routed->part("DirectRouting")->getChild(0)->findValue("outputBus"));
    EXPECT_EQ(shown(0, 1).text, "Output 2");

    set(UnitValues::paneSlot, 0);
    output.setStripChannel(plain.get());
    EXPECT_EQ(shown(0, 1).text, "Output");
    for (const char* kind : { "GroupChannel", "VCAChannel", "Rewire", "FxChannel" }) {
        OPtr<hostsim::HostMixerObject> other = makeRoutedChannel(kind, false);
        input.setStripChannel(other.get());
        EXPECT_EQ(input.target(), nullptr) << kind;
    }
}

// Sends on the strip channels: row 0 the destination (view 0) or the pan (view 1), row 1
// the level of the send of slotValue.
TEST_F(KnobRig, SendsShowTheirDestinationOrPanByTheView)
{
    set(UnitValues::paneSection2, UnitValues::kSendsSection);
    set(UnitValues::paneSlot, 1);
    set(UnitValues::stripFlag2, 0);
    OPtr<hostsim::HostMixerObject> bus = makeRoutedChannel("AudioChannel", false);
    TrackMixer::IMixerObject* send = bus->part("Sends")->getChild(1);
    MultiFunctionKnob& upper = makeKnob(4, 0);
    MultiFunctionKnob& lower = makeKnob(4, 1);
    upper.setStripChannel(bus.get());
    lower.setStripChannel(bus.get());
    EXPECT_EQ(upper.target(), send->findValue("outputBus"));
    EXPECT_EQ(shown(4, 0).text, "SLOT");
    EXPECT_EQ(upper.mode(), MultiFunctionKnob::kSendDestination);
    EXPECT_EQ(lower.target(), send->findValue("volume"));
    EXPECT_EQ(shown(4, 1).text, "SEND 2");
    EXPECT_EQ(lower.mode(), MultiFunctionKnob::kLevelFraction);

    set(UnitValues::stripFlag2, 1);
    EXPECT_EQ(upper.target(), send->getChild(0)->findValue("panX"));
    EXPECT_EQ(shown(4, 0).text, "L-R");
    EXPECT_EQ(shown(4, 0).style, 4);
}

// The VCA function: the input on row 0, the output channels on row 1, whose push opens the
// selector on the VCA's "output".
TEST_F(KnobRig, TheVcaKnobsChooseTheInputAndTheOutputChannels)
{
    set(UnitValues::paneSection2, UnitValues::kVcaSection);
    OPtr<hostsim::HostMixerObject> bus = makeRoutedChannel("AudioChannel", false);
    TrackMixer::IMixerObject* volume = bus->part("cvDevice")->getChild(0);
    MultiFunctionKnob& input = makeKnob(3, 0);
    MultiFunctionKnob& channels = makeKnob(3, 1);
    input.setStripChannel(bus.get());
    channels.setStripChannel(bus.get());
    EXPECT_EQ(input.target(), volume->findValue("input"));
    EXPECT_EQ(input.mode(), MultiFunctionKnob::kVcaInput);
    EXPECT_EQ(shown(3, 0).text, "VCA");
    EXPECT_EQ(channels.target(), volume->findValue("outputInfo"));
    EXPECT_EQ(channels.mode(), MultiFunctionKnob::kVcaChannels);

    setFlag(UnitValues::knobSwitchB, 3, 1);
    ASSERT_NE(channels.selector(), nullptr);
    EXPECT_TRUE(host_.record().contains("console device VORDA Sumdeck-1 create selector flag 0"));
    EXPECT_EQ(shown(3, 1).text, "SELECT");
}

// The input section on the strip channels: slotValue 0 the cut frequencies, 1 their slopes
// (selectors), 2 the input gain.
TEST_F(KnobRig, TheInputSectionPagesThroughFilterAndGain)
{
    set(UnitValues::paneSection2, UnitValues::kFilterSection);
    OPtr<hostsim::HostMixerObject> bus = adoptRef(new hostsim::HostMixerObject("Bus", "AudioChannel"));
    bus->addValue("inputGain", adoptRef(new UIntValue(0, 100)));
    hostsim::HostMixerObject& filter = bus->addObject("InputFilter");
    for (const char* name : { "highCutFreq", "lowCutFreq", "highCutSlope", "lowCutSlope" })
        filter.addValue(name, adoptRef(new UIntValue(0, 100)));
    struct Case {
        int32 slot;
        uint8 row;
        IValue* value;
        const char* label;
        int32 mode;
    };
    const Case cases[] = {
        { 0, 0, filter.findValue("highCutFreq"), "HC", MultiFunctionKnob::kUnbound },
        { 0, 1, filter.findValue("lowCutFreq"), "LC", MultiFunctionKnob::kUnbound },
        { 1, 0, filter.findValue("highCutSlope"), "HC SLOPE", MultiFunctionKnob::kHighCutSlope },
        { 1, 1, filter.findValue("lowCutSlope"), "LC SLOPE", MultiFunctionKnob::kLowCutSlope },
        { 2, 0, bus->findValue("inputGain"), "GAIN", MultiFunctionKnob::kInputGain },
        { 2, 1, nullptr, "", MultiFunctionKnob::kUnbound },
    };
    MultiFunctionKnob& upper = makeKnob(1, 0);
    MultiFunctionKnob& lower = makeKnob(1, 1);
    upper.setStripChannel(bus.get());
    lower.setStripChannel(bus.get());
    for (const Case& entry : cases) {
        set(UnitValues::paneSlot, entry.slot);
        MultiFunctionKnob& knob = entry.row == 0 ? upper : lower;
        EXPECT_EQ(knob.target(), entry.value) << entry.label;
        EXPECT_EQ(shown(1, entry.row).text, entry.label) << entry.label;
        EXPECT_EQ(knob.mode(), entry.mode) << entry.label;
        EXPECT_EQ(knob.selectsType(), entry.mode == MultiFunctionKnob::kHighCutSlope || entry.mode == MultiFunctionKnob::kLowCutSlope)
            << entry.label;
    }
}

// The knobs on a channel fed by two inputs of a serial head amp (the head-amp module's
// stand-in): row 0 mirrors the gain in a list running from the top step down, row 1 the
// trim; a turn writes the head amp of both inputs; a locked trim snaps back. Head amps of
// different gain mark the label.
class HeadAmpKnobRig : public KnobRig {
protected:
    HeadAmpKnobRig()
    {
        host_.ports().addPorts(24, IHostPort::kInput, IHostPort::kAudioKind);
        host_.audioSystem().setDeviceName(u"Dante Virtual Soundcard");
        accessor->setReady(true);
        accessor->addSerialUnit();
        accessor->setBlockUnit(1, 8);
        KIV::KIV_PRAMAccessorManager::getInstance(host(), &communication);
        for (int32 input : { 10, 11 })
            hostsim::HostMixer::busOf(*channel).addInput(host_.ports().port(input));
        control.setChannel(channel);
        control.update();
    }
    ~HeadAmpKnobRig() override { KIV::KIV_PRAMAccessorManager::releaseInstance(); }

    OPtr<hostsim::TestPramAccessor> accessor = hostsim::TestPramAccessor::offer(host_.classes(), host_.updates());
    KIV::KIV_HeadAmpRemoteCtrl control { static_cast<FUnknown*>(host()) };
};

TEST_F(HeadAmpKnobRig, HeadAmpKnobsMirrorTheGainReversedAndTheTrim)
{
    ASSERT_EQ(control.source(), KIV::KIV_HeadAmpRemoteCtrl::kSerialSource);
    IValue* gain = control.getParameter(KIV::KIV_HeadAmpRemoteCtrl::kGain);
    ASSERT_NE(gain, nullptr);
    gain->setValueNotify(gain->getMin() + 2, false);
    // The manager's message group, which the knobs and buttons of a head amp join.
    KIV::KIV_PRAMAccessorManager::getInstance()->startWaiting();
    set(UnitValues::paneSection2, UnitValues::kFilterSection);
    set(UnitValues::paneSlot, 3);
    MultiFunctionKnob& upper = makeKnob(1, 0);
    MultiFunctionKnob& lower = makeKnob(1, 1);
    upper.setStripChannel(channel);
    lower.setStripChannel(channel);
    ASSERT_NE(upper.target(), nullptr);
    EXPECT_EQ(upper.mode(), MultiFunctionKnob::kHeadAmpGain);
    EXPECT_EQ(shown(1, 0).text, "HA GAIN*") << "the second input's head amp holds another gain";
    EXPECT_EQ(upper.target()->getValue(), gain->getMax() - 2) << "the list runs from the top step down";
    EXPECT_EQ(lower.mode(), MultiFunctionKnob::kHeadAmpTrim);
    EXPECT_EQ(shown(1, 1).text, "HA TRIM");

    upper.target()->setValueNotify(gain->getMax() - 5, true);
    settle();
    EXPECT_EQ(gain->getValue(), gain->getMin() + 5);
    EXPECT_TRUE(control.valuesAgree(gain)) << "both inputs' head amps took it";
    IValue* trim = control.getParameter(KIV::KIV_HeadAmpRemoteCtrl::kTrim);
    const int32 trimBefore = trim->getValue();
    set(UnitValues::unitFlag, 1);
    lower.target()->setValueNotify(trimBefore + 1, true);
    settle();
    EXPECT_EQ(trim->getValue(), trimBefore) << "a locked trim stays";
    EXPECT_EQ(lower.target()->getValue(), trimBefore) << "and the knob snaps back";

    // A gain the head amp reports reaches the knob as the accessor manager posts it.
    gain->setValueNotify(gain->getMin() + 9, false);
    KIV::KIV_PRAMAccessorManager::getInstance()->postValueUpdate(gain);
    settle();
    EXPECT_EQ(upper.target()->getValue(), gain->getMax() - 9);
}

// The head-amp slot chosen before the head-amp module is ready binds nothing; the module's
// change signal, which tells that it is ready, makes the knob take the gain.
TEST_F(HeadAmpKnobRig, AKnobTakesTheHeadAmpOnceTheModuleSignalsItIsReady)
{
    accessor->setReady(false);
    set(UnitValues::paneSection2, UnitValues::kFilterSection);
    set(UnitValues::paneSlot, 3);
    MultiFunctionKnob& upper = makeKnob(1, 0);
    upper.setStripChannel(channel);
    ASSERT_EQ(upper.target(), nullptr);

    accessor->setReady(true);
    settle();
    EXPECT_EQ(upper.target(), nullptr) << "the knob looks again only when told";
    accessor->signalUnitSetChange();
    settle();
    ASSERT_NE(upper.target(), nullptr);
    EXPECT_EQ(upper.mode(), MultiFunctionKnob::kHeadAmpGain);
    EXPECT_EQ(shown(1, 0).text, "HA GAIN");
}

// A plug-in with two parameters (tags 4206 "Cutoff" and 7 "Drive") in insert slot 1 of
// the channel, whose editor the unit opened.
class PluginKnobRig : public KnobRig {
protected:
    PluginKnobRig()
    {
        hostsim::HostMixerObject& slot = channel->part("Inserts")->addObject("Insert");
        plugin = &slot.addObject("Plug");
        cutoff = &plugin->addParameter("Cutoff", 4206, 0, 1);
        drive = &plugin->addParameter("Drive", 7, 0, 1);
        map.openInsertList = channel;
        unit.value(UnitValues::pluginSlot)->setValueNotify(0, false);
    }
    hostsim::HostParameterFocus& focus() { return host_.projectServices().parameterFocus(); }
    void tick(MultiFunctionKnob& knob) { fire(knob, MultiFunctionKnob::kRefreshTimer); }

    hostsim::HostMixerObject* plugin = nullptr;
    UValue* cutoff = nullptr;
    UValue* drive = nullptr;
};

// Unlocked, the knob follows the parameter the host focuses at its next refresh; a focused
// value that no plug-in owns stands for the plug-in's parameter 4201 further on.
TEST_F(PluginKnobRig, AnUnlockedKnobFollowsTheFocusedParameter)
{
    set(UnitValues::paneSection2, UnitValues::kPluginSection);
    MultiFunctionKnob& knob = makeKnob(2, 0);
    EXPECT_EQ(knob.target(), nullptr);
    focus().focus(drive);
    tick(knob);
    EXPECT_EQ(knob.target(), drive);
    EXPECT_EQ(shown(2, 0).text, "Drive");
    EXPECT_TRUE(knob.timer(MultiFunctionKnob::kRefreshTimer)->isRunning());

    OPtr<UIntValue> loose = adoptRef(new UIntValue(0, 1));
    channel->addValue("loose", std::move(loose), 5);
    focus().focus(channel->value("loose"));
    tick(knob);
    EXPECT_EQ(knob.target(), cutoff) << "tag 5 + 4201";
    EXPECT_EQ(shown(2, 0).text, "Cutoff");
}

// Locked to an empty map entry, the knob has no target and shows the entry's name alone;
// refreshes change nothing until the entry holds a parameter.
TEST_F(PluginKnobRig, ALockedKnobTakesItsMapEntry)
{
    set(UnitValues::paneSection2, UnitValues::kPluginSection);
    set(UnitValues::buttonMask0, 1 << 2);
    hostsim::HostRemoteMapping& map = host_.projectServices().remoteMappings().mappingOf(plugin);
    map.place(2, 0, nullptr, "Empty", 0);
    MultiFunctionKnob& knob = makeKnob(2, 0);
    EXPECT_EQ(knob.target(), nullptr);
    EXPECT_EQ(shown(2, 0).text, "Empty");
    EXPECT_EQ(knob.bindPluginFunction(), 1) << "nothing changed";

    map.place(2, 0, static_cast<IValue*>(cutoff), "Cutoff", 0);
    tick(knob);
    EXPECT_EQ(knob.target(), cutoff);
    EXPECT_EQ(shown(2, 0).text, "Cutoff");
}

// Quick controls on the strip channels, slotValue 3: row 0 is the selector "SLOT 4", row 1
// quick control 3 of the channel, named by its plug-in.
TEST_F(PluginKnobRig, QuickControlsShowTheirSlotAndTheirParameter)
{
    hostsim::HostMixer::quickControlsOf(*channel).assign(3, drive);
    set(UnitValues::paneSection2, UnitValues::kQuickControlsSection);
    set(UnitValues::paneSlot, 3);
    MultiFunctionKnob& selector = makeKnob(5, 0);
    MultiFunctionKnob& control = makeKnob(5, 1);
    selector.setStripChannel(channel);
    control.setStripChannel(channel);
    EXPECT_EQ(selector.mode(), MultiFunctionKnob::kQuickControlSlot);
    EXPECT_EQ(shown(5, 0).text, "SLOT 4");
    EXPECT_EQ(control.target(), drive);
    EXPECT_EQ(shown(5, 1).text, "Drive");

    FMessage locked("QCLockedMessage");
    locked.setInt("ChInfo", 5 + 16);
    locked.setInt("IsQCLocked", 1);
    hostsim::HostMixer::quickControlsOf(*channel).assign(3, cutoff);
    control.handleMessage(locked);
    EXPECT_EQ(hostsim::HostMixer::quickControlsOf(*channel).getQuickControl(3), drive)
        << "a lock gives the quick control the knob's parameter";
}

// A plug-in taken out of the strip's channel while its editor is open: the knobs go back to
// the insert slots and its map is emptied.
TEST_F(PluginKnobRig, ARemovedPluginClosesItsEditor)
{
    set(UnitValues::paneSection2, UnitValues::kPluginSection);
    map.openPlugin = static_cast<TrackMixer::IMixerObject*>(plugin);
    MultiFunctionKnob& knob = makeKnob(0, 0);
    knob.setStripChannel(channel);
    TrackMixer::IMixerObject* slot = channel->part("Inserts")->getChild(0);
    knob.notify(slot, 1008);
    EXPECT_EQ(unit.value(UnitValues::paneSection2)->getValue(), UnitValues::kInsertsSection);
    EXPECT_EQ(map.openPlugin.get(), nullptr);
    EXPECT_TRUE(host_.record().contains("console device VORDA Sumdeck-1 close editor"));
}

// A channel of its own of kind with a "Panner" titled title holding the named values 0 to
// 100 (tags from 5000 on).
static OPtr<hostsim::HostMixerObject> makePannedChannel(
    const std::string& kind, const std::string& title, std::initializer_list<const char*> names)
{
    OPtr<hostsim::HostMixerObject> made = adoptRef(new hostsim::HostMixerObject("Bus", kind));
    hostsim::HostMixerObject& panner = made->addObject("Panner", title);
    int32 tag = 5000;
    for (const char* name : names)
        panner.addValue(name, adoptRef(new UIntValue(0, 100)), tag++);
    return made;
}

// The panner function on the strip channels pages through pairs of positions: a surround
// panner's page 7 is "SIG DEPTH" and "LFE", page 8 nothing; a stereo panner in balance mode
// binds "L-R" and nothing on page 0, nothing and "TYPE" on page 1.
TEST_F(KnobRig, PannerPagesFollowThePannersKind)
{
    set(UnitValues::paneSection2, UnitValues::kPanSection);
    OPtr<hostsim::HostMixerObject> surround
        = makePannedChannel("AudioChannel", "RoundPlacer V5", { "PanScaleY", "lfeGain" });
    MultiFunctionKnob& upper = makeKnob(0, 0);
    MultiFunctionKnob& lower = makeKnob(0, 1);
    set(UnitValues::paneSlot, 7);
    upper.setStripChannel(surround.get());
    lower.setStripChannel(surround.get());
    EXPECT_EQ(shown(0, 0).text, "SIG DEPTH");
    EXPECT_EQ(upper.target(), surround->part("Panner")->findValue("PanScaleY"));
    EXPECT_EQ(shown(0, 1).text, "LFE");
    set(UnitValues::paneSlot, 8);
    EXPECT_EQ(upper.target(), nullptr);
    EXPECT_EQ(lower.target(), nullptr);

    hostsim::HostMixerObject& stereo = *channel;
    stereo.part("Panner")->value("stereoPanType")->setValueNotify(2, false);
    set(UnitValues::paneSlot, 0);
    upper.setStripChannel(&stereo);
    lower.setStripChannel(&stereo);
    EXPECT_EQ(upper.target(), stereo.part("Panner")->findValue("panX"));
    EXPECT_EQ(shown(0, 0).text, "L-R");
    EXPECT_EQ(lower.target(), nullptr);
    EXPECT_EQ(lower.activeColour(), 19);
    EXPECT_EQ(lower.idleColour(), 42);
    set(UnitValues::paneSlot, 1);
    EXPECT_EQ(upper.target(), nullptr);
    EXPECT_EQ(lower.mode(), MultiFunctionKnob::kStereoPanType);
    EXPECT_EQ(shown(0, 1).text, "TYPE");
    EXPECT_EQ(lower.target()->getValue(), 1) << "Stereo Balance";
}

// A mix converter over two-channel focus: strips 0 to 5 of each half take its levels, 6 and
// 7 and row 1 nothing; in the strip default it binds nothing.
TEST_F(KnobRig, AMixConverterSpreadsItsLevels)
{
    OPtr<hostsim::HostMixerObject> converter = makePannedChannel(
        "AudioChannel", "BlendShift V6", { "centerLevel", "lfeGain", "surroundLevel", "sideLevel", "topLevel", "globalLevel" });
    set(UnitValues::paneSection2, UnitValues::kPanSection);
    map.focusChannelA = converter.get();
    map.focusChannelB = converter.get();
    const char* const labels[] = { "CENTER", "LFE", "SURROUND", "SIDE", "TOP", "GLOBAL", "", "" };
    for (int32 strip = 8; strip < 16; ++strip) {
        MultiFunctionKnob& knob = makeKnob(strip, 0);
        EXPECT_EQ(shown(strip, 0).text, labels[strip - 8]) << strip;
        EXPECT_EQ(knob.target() != nullptr, strip < 14) << strip;
    }
    EXPECT_EQ(makeKnob(9, 1).target(), nullptr);

    map.focusChannelA = nullptr;
    map.focusChannelB = nullptr;
    set(UnitValues::paneSection2, UnitValues::kOverviewSection);
    MultiFunctionKnob& strip = makeKnob(1, 0);
    strip.setStripChannel(converter.get());
    EXPECT_EQ(strip.target(), nullptr);
}

// The strip default on a MIDI channel binds the channel's own "pan".
TEST_F(KnobRig, AMidiChannelsOwnPanIsItsDefault)
{
    OPtr<hostsim::HostMixerObject> midi = makePannedChannel("MidiChannel", "Plain Placer", { "panX" });
    midi->addValue("pan", adoptRef(new UIntValue(0, 127)));
    set(UnitValues::paneSection2, UnitValues::kOverviewSection);
    MultiFunctionKnob& knob = makeKnob(2, 0);
    knob.setStripChannel(midi.get());
    EXPECT_EQ(knob.target(), midi->findValue("pan"));
    EXPECT_EQ(shown(2, 0).text, "L-R");
}

// Stereo combined: with "panX" at 20 and "panX2" at 60 at the touch, three fine detents move
// the combined value 3 above its default and both pans by 3; 500 ms after the release the
// combined value is back at its default.
TEST_F(KnobRig, TheCombinedPanMovesBothPansTogether)
{
    IValue* panX = channel->part("Panner")->findValue("panX");
    IValue* panX2 = channel->part("Panner")->findValue("panX2");
    for (IValue* pan : { panX, panX2 }) {
        pan->setFloatMax(100);
        pan->setFloatDefault(50);
    }
    panX->setFloatValue(20, false);
    panX2->setFloatValue(60, false);
    channel->part("Panner")->value("stereoPanType")->setValueNotify(1, false);
    set(UnitValues::paneSection2, UnitValues::kPanSection);
    set(UnitValues::paneSlot, 1);
    MultiFunctionKnob& knob = makeKnob(3, 0);
    knob.setStripChannel(channel);
    ASSERT_EQ(knob.mode(), MultiFunctionKnob::kStereoCombined);
    ASSERT_NE(knob.target(), nullptr);
    float fallback = 0;
    ASSERT_TRUE(knob.target()->getFloatDefault(&fallback));
    EXPECT_EQ(shown(3, 0).text, "L & R");

    setFlag(UnitValues::knobTouchA, 3, 1);
    setFlag(UnitValues::knobSwitchA, 3, 1);
    setFlag(UnitValues::knobSwitchA, 3, 0);
    knob.input(3, 0);
    EXPECT_EQ(knob.target()->getFloatValue(), fallback + 3);
    EXPECT_EQ(panX->getFloatValue(), 23);
    EXPECT_EQ(panX2->getFloatValue(), 63);

    setFlag(UnitValues::knobTouchA, 3, 0);
    EXPECT_TRUE(knob.timer(MultiFunctionKnob::kPanTimer)->isRunning());
    fire(knob, MultiFunctionKnob::kPanTimer);
    EXPECT_EQ(knob.target()->getFloatValue(), fallback);
}

// A surround panner on a channel whose output is first-order Ambisonics: position 8 ("CTR
// DIST") binds nothing and keeps the colours; 10 is "FIELD SIZE"; 11 "SRC SIZE", or "OBJ
// SIZE" while object mode is on.
TEST_F(KnobRig, AmbisonicsOutputsChangeTheSurroundFocusParameters)
{
    host_.ports().addPorts(1, IHostPort::kOutput, IHostPort::kAudioKind);
    hostsim::HostMixer::busOf(*channel).addOutputRoute(host_.ports().port(0), 0xF00000);
    hostsim::HostMixerObject& panner = *channel->part("Panner");
    panner.setTitle("RoundPlacer V5");
    for (const char* name : { "ObjectMode", "centerDistribution", "DistanceScale", "ObjectSize" })
        panner.addValue(name, adoptRef(new UIntValue(0, 100)));
    set(UnitValues::paneSection2, UnitValues::kPanSection);
    MultiFunctionKnob& upper = makeKnob(0, 0);
    MultiFunctionKnob& lower = makeKnob(0, 1);
    upper.setStripChannel(channel);
    lower.setStripChannel(channel);
    upper.setColours(3, 26);
    set(UnitValues::paneSlot, 4);
    EXPECT_EQ(upper.target(), nullptr);
    EXPECT_EQ(upper.activeColour(), 3) << "the colours it had stay";

    set(UnitValues::paneSlot, 5);
    EXPECT_EQ(upper.target(), panner.findValue("DistanceScale"));
    EXPECT_EQ(shown(0, 0).text, "FIELD SIZE");
    EXPECT_EQ(lower.target(), panner.findValue("ObjectSize"));
    EXPECT_EQ(shown(0, 1).text, "SRC SIZE");
    panner.value("ObjectMode")->setValueNotify(1, true);
    settle();
    EXPECT_EQ(shown(0, 1).text, "OBJ SIZE");
    EXPECT_EQ(upper.target(), nullptr) << "no field size in object mode";
}

} // namespace
