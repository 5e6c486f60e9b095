#include "extension/device/KIV_HeadAmpRemoteCtrl.h"
#include "extension/device/KIV_PRAMAccessorManager.h"
#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/device/tests/PacketRecorder.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/faderunit/buttons/strip/CSMFButton.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/faderunit/tests/host/ValueWatch.h"

#include "host/core/Host.h"
#include "host/audio/HostAudioSystem.h"
#include "host/core/HostContext.h"
#include "host/project/HostProject.h"
#include "host/project/HostProjectRegistry.h"
#include "host/audio/HostPortList.h"
#include "host/objects/HostRecord.h"
#include "host/mixer/routing/HostChannelBus.h"
#include "host/mixer/consoles/HostConsoleDevice.h"
#include "host/mixer/consoles/HostConsoleDeviceService.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"
#include "host/mixer/sections/HostQuickControls.h"
#include "host/mixer/sections/HostRemoteMapping.h"
#include "host/core/HostProjectServices.h"
#include "host/testing/TestPramAccessor.h"

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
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

#include <string>
#include <vector>

using namespace Quillmark;
using JLU::CSMFButton;
using JLU::UnitValues;

namespace {

using Bytes = std::vector<uint8>;

constexpr uint8 kElements[] = { CSMFButton::kUpperLeft, CSMFButton::kUpperRight, CSMFButton::kLowerLeft,
    CSMFButton::kLowerRight };

// The buttons of one unit on the simulated host, with the unit's console device and
// channels built to order.
class MFButtonRig : public testing::Test {
protected:
    static constexpr int32 kDeviceId = 4;

    MFButtonRig()
    {
        unit.create(host());
        JLU::SharedValues::getInstance().create(host());
        consoleDevice = adoptRef(host_.consoleDevices().getConsoleDevice("VORDA Sumdeck-1", nullptr, "JLU"));
    }
    ~MFButtonRig() override
    {
        buttons.clear();
        settle();
        unit.release();
        JLU::SharedValues::destroyInstance();
    }

    IHostServiceDirectory* host() { return static_cast<IHostServiceDirectory*>(&host_.context()); }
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
    CSMFButton& make(int32 strip, uint8 element, TrackMixer::IMixerObject* channel = nullptr)
    {
        const bool firstKnob = element == CSMFButton::kUpperLeft || element == CSMFButton::kUpperRight;
        const bool firstButton = element == CSMFButton::kUpperLeft || element == CSMFButton::kLowerLeft;
        buttons.push_back(adoptRef(new CSMFButton(host(), &device, uint8(strip + 10), strip, firstKnob, firstButton,
            &unit, consoleDevice.get(), &map, &state)));
        EXPECT_EQ(buttons.back()->attach(), 0);
        if (channel)
            buttons.back()->setStripChannel(channel);
        settle();
        return *buttons.back();
    }
    // The four buttons of a strip, in element order 12, 13, 15, 16.
    std::vector<CSMFButton*> makeStrip(int32 strip, TrackMixer::IMixerObject* channel = nullptr)
    {
        std::vector<CSMFButton*> made;
        for (uint8 element : kElements)
            made.push_back(&make(strip, element, channel));
        return made;
    }
    static void tap(CSMFButton& button)
    {
        button.input(1, 0);
        settle();
        button.input(0, 0);
        settle();
    }
    void fire(CSMFButton& button, CSMFButton::TimerTag tag)
    {
        FMessage message("Timer");
        message.setObject("Timer", button.timer(tag), false);
        button.handleMessage(message);
        settle();
    }
    static Bytes led(uint8 area, uint8 element, uint8 red, uint8 green, uint8 blue, bool dim = false)
    {
        return KIV_EncodeMultiColorLEDWithFlag(area, element, red, green, blue, dim).packet();
    }
    bool recorded(const std::string& line)
    {
        return host_.record().contains("console device VORDA Sumdeck-1 strip " + line);
    }
    bool recordedStart(const std::string& start)
    {
        for (const std::string& line : host_.record().lines()) {
            if (line.rfind("console device VORDA Sumdeck-1 strip " + start, 0) == 0)
                return true;
        }
        return false;
    }

    hostsim::HostMixerObject& addChannel(const std::string& name, const std::string& type = "AudioChannel")
    {
        return host_.mixer().addChannel(name, type, 0);
    }
    // A "Channel EQ" of four bands ("on", "inv", "freq", "q") and "bypass".
    static hostsim::HostMixerObject& addEq(hostsim::HostMixerObject& channel)
    {
        hostsim::HostMixerObject& eq = channel.addObject("Channel EQ");
        for (int32 band = 1; band <= 4; ++band) {
            for (const char* word : { "on", "inv", "freq", "q" })
                eq.addValue("band" + std::to_string(band) + ":" + word, adoptRef(new UValue));
        }
        eq.addValue("bypass", adoptRef(new UValue));
        return eq;
    }
    // A "Panner" titled kind with the values named (flags) and an "ElevationMode" 0 to 7.
    static hostsim::HostMixerObject& addPanner(hostsim::HostMixerObject& channel, const std::string& kind,
        std::initializer_list<const char*> names)
    {
        hostsim::HostMixerObject& panner = *channel.part("Panner");
        panner.setTitle(kind);
        for (const char* name : names)
            panner.addValue(name, adoptRef(new UValue));
        panner.addValue("ElevationMode", adoptRef(new UIntValue(0, 7)));
        return panner;
    }

    hostsim::Host host_;
    PacketRecorder communication;
    TestUnitDevice device { KIV_Device::kFaderUnit, &communication, kDeviceId, 64, 0x30, host() };
    UnitValues unit;
    JLU::StripMap map;
    JLU::UnitState state;
    OPtr<TrackMixer::IConsoleDevice> consoleDevice;
    std::vector<OPtr<CSMFButton>> buttons;
};

// The host generation flag: "Lumbra" after 8.0.19, "Tessly" from 7; a version without a
// blank or another host leaves it clear.
TEST_F(MFButtonRig, TheHostGenerationFollowsNameAndVersion)
{
    struct Case {
        const char* name;
        const char* version;
        bool generation;
    };
    const Case cases[] = {
        { "Lumbra", "Version 8.0.19", false },
        { "Lumbra", "Version 8.0.20", true },
        { "Lumbra", "Version 8.1.0", true },
        { "Tessly", "Version 7.0.0", true },
        { "Tessly", "Version 6.5.0", false },
        { "Lumbra", "9.0.0", false },
        { "Other", "Version 12.0.0", false },
    };
    for (const Case& entry : cases) {
        host_.context().setApplication(entry.name, entry.version);
        EXPECT_EQ(make(0, CSMFButton::kUpperLeft).hostGeneration(), entry.generation)
            << entry.name << " " << entry.version;
    }
}

// EQ on the strip channels: the page picks the band (page 3 band 4, page 4 no band: dark);
// upper left "on" lit green, upper right the momentary invert, lower left frequency and
// lower right Q, lit after the EQ knob selection.
TEST_F(MFButtonRig, EqBandsOnTheStripChannelFollowThePage)
{
    hostsim::HostMixerObject& channel = addChannel("Vox");
    hostsim::HostMixerObject& eq = addEq(channel);
    eq.value("band4:on")->setValueNotify(1, false);
    set(UnitValues::paneSection2, UnitValues::kEqSection);
    set(UnitValues::paneSlot, 3);
    std::vector<CSMFButton*> strip = makeStrip(2, &channel);
    EXPECT_EQ(strip[0]->switchValue(), eq.value("band4:on"));
    EXPECT_EQ(strip[0]->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(strip[1]->pressAction(), CSMFButton::kMomentaryTarget);
    EXPECT_EQ(strip[2]->pressAction(), CSMFButton::kEqFrequencyView);
    EXPECT_EQ(strip[2]->ledState(), KIV_Button::kLedOn) << "the EQ knobs show the frequency";
    EXPECT_EQ(strip[3]->ledState(), KIV_Button::kLedDim);
    EXPECT_TRUE(recorded("2 knob 1 button 0 display \"Freq\" value length 8"));
    EXPECT_TRUE(recorded("2 knob 1 button 1 display \"Q\" value length 8"));

    // The lower-right press turns the selection to Q: every Q button lights, every
    // frequency button dims.
    std::vector<CSMFButton*> other = makeStrip(5, &channel);
    tap(*strip[3]);
    EXPECT_EQ(unit.value(UnitValues::stripFlag1)->getValue(), 0);
    for (CSMFButton* shown : { strip[3], other[3] })
        EXPECT_EQ(shown->ledState(), KIV_Button::kLedOn);
    for (CSMFButton* shown : { strip[2], other[2] })
        EXPECT_EQ(shown->ledState(), KIV_Button::kLedDim);

    set(UnitValues::paneSlot, 4);
    for (CSMFButton* button : strip) {
        EXPECT_EQ(button->switchValue(), nullptr);
        EXPECT_EQ(button->ledState(), KIV_Button::kLedOff);
    }
    EXPECT_EQ(communication.sent.back(), led(15, 16, 0, 0, 0));
}

// The invert button is momentary: a press writes 1 to the band's "inv"; held past 500 ms
// its switch drops back to 0.
TEST_F(MFButtonRig, TheInvertButtonIsMomentary)
{
    hostsim::HostMixerObject& channel = addChannel("Vox");
    hostsim::HostMixerObject& eq = addEq(channel);
    set(UnitValues::paneSection2, UnitValues::kEqSection);
    CSMFButton& invert = make(0, CSMFButton::kUpperRight, &channel);
    invert.input(1, 0);
    settle();
    EXPECT_EQ(eq.value("band1:inv")->getValue(), 1);
    EXPECT_EQ(invert.switchValue()->getValue(), 1);
    EXPECT_TRUE(invert.timer(CSMFButton::kMomentaryTimer)->isRunning());
    fire(invert, CSMFButton::kMomentaryTimer);
    EXPECT_EQ(invert.switchValue()->getValue(), 0);

    hostsim::HostMixerObject& midi = addChannel("Keys", "MidiChannel");
    addEq(midi);
    CSMFButton& none = make(1, CSMFButton::kUpperRight, &midi);
    EXPECT_EQ(none.switchValue(), nullptr) << "a MIDI channel has no invert";
}

// Two-channel EQ: two strips a band on the upper row; strip 7's upper right is the EQ's
// "ALL BYPASS", its upper left binds nothing; strips 8 to 15 serve channel B.
TEST_F(MFButtonRig, TwoChannelEqSpreadsTheBandsOverTheHalves)
{
    hostsim::HostMixerObject& a = addChannel("A");
    hostsim::HostMixerObject& b = addChannel("B");
    hostsim::HostMixerObject& eqA = addEq(a);
    hostsim::HostMixerObject& eqB = addEq(b);
    map.focusChannelA = &a;
    map.focusChannelB = &b;
    set(UnitValues::paneSection2, UnitValues::kEqSection);
    EXPECT_EQ(make(2, CSMFButton::kUpperLeft).switchValue(), eqA.value("band2:on"));
    EXPECT_EQ(make(7, CSMFButton::kUpperRight).switchValue(), eqA.value("bypass"));
    EXPECT_TRUE(recordedStart("7 knob 0 button 1 display \"ALL BYPASS"));
    EXPECT_EQ(make(7, CSMFButton::kUpperLeft).switchValue(), nullptr);
    EXPECT_EQ(make(6, CSMFButton::kLowerLeft).switchValue(), nullptr) << "lower row unused";
    EXPECT_EQ(make(12, CSMFButton::kUpperLeft).switchValue(), eqB.value("band3:on"));
}

// Inserts in the one-channel layout of a host with 16 slots: strip n shows slot n + 1,
// and an empty slot is dark on an audio channel. The right button opens the slot's plug-in
// and turns the knob function to 11.
TEST_F(MFButtonRig, InsertButtonsShowSlotsAndOpenTheEditor)
{
    ASSERT_EQ(device.hostSlotCount(), 16);
    hostsim::HostMixerObject& channel = addChannel("Vox");
    hostsim::HostMixerObject& inserts = *channel.part("Inserts");
    inserts.addValue("bypass", adoptRef(new UValue));
    for (int32 slot = 0; slot < 16; ++slot) {
        hostsim::HostMixerObject& entry = inserts.addObject("Insert");
        entry.addValue("on", adoptRef(new UValue));
        entry.addValue("bypass", adoptRef(new UValue));
        entry.addValue("effectType", adoptRef(new UIntValue(0, 40)));
        entry.addObject("Plug");
        entry.value("on")->setValueNotify(slot == 5 ? 0 : 1, false);
    }
    map.focusChannelA = &channel;
    set(UnitValues::paneSection2, UnitValues::kInsertsSection);
    EXPECT_EQ(make(3, CSMFButton::kUpperLeft).switchValue(), inserts.getChild(3)->findValue("bypass"));
    EXPECT_EQ(make(5, CSMFButton::kUpperLeft).switchValue(), nullptr) << "slot 6 is off";
    EXPECT_EQ(make(8, CSMFButton::kLowerLeft).switchValue(), inserts.findValue("bypass"));
    EXPECT_EQ(make(9, CSMFButton::kLowerLeft).switchValue(), nullptr);

    CSMFButton& open = make(10, CSMFButton::kUpperRight);
    EXPECT_EQ(open.pressAction(), CSMFButton::kOpenInsert);
    EXPECT_TRUE(recorded("10 knob 0 button 1 display \"Open Plugin Editor\" value length 8"));
    ValueWatch insertSlot(host(), unit.value(UnitValues::pluginSlot));
    tap(open);
    EXPECT_EQ(insertSlot.seen, std::vector<int32> { 10 }) << "the knobs hear of the opened slot alone";
    EXPECT_TRUE(host_.record().contains("console device VORDA Sumdeck-1 open editor"));
    EXPECT_EQ(unit.value(UnitValues::paneSection2)->getValue(), UnitValues::kPluginSection);
    EXPECT_EQ(unit.value(UnitValues::pluginSlot)->getValue(), 10);
    EXPECT_EQ(map.openInsertList.get(), &channel);
}

// Cue sends on the strip channel, page 1: "on" and "prePost" below ... above the level and
// pan view pair; a channel without "Foldbacks" leaves all four dark.
TEST_F(MFButtonRig, CueSendsBindTheirSwitchesAndTheViewPair)
{
    hostsim::HostMixerObject& channel = addChannel("Vox");
    hostsim::HostMixerObject& foldbacks = channel.addObject("Foldbacks");
    for (int32 cue = 0; cue < 2; ++cue) {
        hostsim::HostMixerObject& send = foldbacks.addObject("Foldback");
        for (const char* name : { "on", "prePost", "volume" })
            send.addValue(name, adoptRef(new UValue));
    }
    set(UnitValues::paneSection2, UnitValues::kStudioSendsSection);
    set(UnitValues::paneSlot, 1);
    std::vector<CSMFButton*> strip = makeStrip(0, &channel);
    EXPECT_EQ(strip[2]->switchValue(), foldbacks.getChild(1)->findValue("on"));
    EXPECT_EQ(strip[3]->switchValue(), foldbacks.getChild(1)->findValue("prePost"));
    EXPECT_EQ(strip[0]->pressAction(), CSMFButton::kCueLevelView);
    EXPECT_EQ(strip[1]->pressAction(), CSMFButton::kCuePanView);
    EXPECT_EQ(strip[1]->ledState(), KIV_Button::kLedOn) << "the cue knobs start on the pan";
    tap(*strip[0]);
    EXPECT_EQ(unit.value(UnitValues::stripFlag3)->getValue(), 0);
    EXPECT_EQ(strip[0]->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(strip[1]->ledState(), KIV_Button::kLedDim);

    hostsim::HostMixerObject& bare = addChannel("Bare");
    for (CSMFButton* button : makeStrip(1, &bare))
        EXPECT_EQ(button->switchValue(), nullptr);
}

// The surround panners: "RoundPlacer V5" on page 1 of the strip channels has f 0
// ("ElevationOn") upper right only; "BlendShift V6" on page 1 has f 15 upper left, nothing
// upper right, f 23 and 24 below; another panner binds nothing.
TEST_F(MFButtonRig, PannerFunctionsFollowTheKindAndPosition)
{
    hostsim::HostMixerObject& round = addChannel("Round");
    hostsim::HostMixerObject& roundPanner = addPanner(round, "RoundPlacer V5", { "ElevationOn" });
    hostsim::HostMixerObject& blend = addChannel("Blend");
    hostsim::HostMixerObject& blendPanner
        = addPanner(blend, "BlendShift V6", { "solo:top", "solo-to-center", "rear-to-front" });
    hostsim::HostMixerObject& plain = addChannel("Plain");
    addPanner(plain, "Plain Placer", { "ElevationOn" });
    set(UnitValues::paneSection2, UnitValues::kPanSection);
    set(UnitValues::paneSlot, 1);
    std::vector<CSMFButton*> r = makeStrip(0, &round);
    EXPECT_EQ(r[1]->switchValue(), roundPanner.value("ElevationOn"));
    EXPECT_TRUE(recorded("0 knob 0 button 1 mode 39"));
    for (CSMFButton* dark : { r[0], r[2], r[3] })
        EXPECT_EQ(dark->switchValue(), nullptr);
    std::vector<CSMFButton*> b = makeStrip(1, &blend);
    EXPECT_EQ(b[0]->switchValue(), blendPanner.value("solo:top"));
    EXPECT_EQ(b[1]->switchValue(), nullptr);
    EXPECT_EQ(b[2]->switchValue(), blendPanner.value("solo-to-center"));
    EXPECT_EQ(b[3]->switchValue(), blendPanner.value("rear-to-front"));
    for (CSMFButton* dark : makeStrip(2, &plain))
        EXPECT_EQ(dark->switchValue(), nullptr);

    // A press toggles a solo; a change of the panner kind rebinds and leaves it dark.
    tap(*b[2]);
    EXPECT_EQ(blendPanner.value("solo-to-center")->getValue(), 1);
    EXPECT_EQ(b[2]->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(CSMFButton::pannerFunction(&blendPanner, 7, false), 21);
    EXPECT_EQ(CSMFButton::pannerFunction(&roundPanner, 15, true), 10);
}

// The eight elevation buttons of the two-channel layout act as one selector: a press
// writes its number to "ElevationMode" and only the matching one lights.
TEST_F(MFButtonRig, ElevationButtonsSelectOneMode)
{
    hostsim::HostMixerObject& a = addChannel("A");
    hostsim::HostMixerObject& b = addChannel("B");
    hostsim::HostMixerObject& panner = addPanner(a, "PLX MultiPanner", {});
    map.focusChannelA = &a;
    map.focusChannelB = &b;
    set(UnitValues::paneSection2, UnitValues::kPanSection);
    CSMFButton& mode7 = make(7, CSMFButton::kLowerRight);
    CSMFButton& mode0 = make(4, CSMFButton::kLowerLeft);
    EXPECT_EQ(mode7.pressAction(), CSMFButton::kFirstElevation + 7);
    EXPECT_EQ(mode0.ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(mode7.ledState(), KIV_Button::kLedDim);
    tap(mode7);
    EXPECT_EQ(panner.value("ElevationMode")->getValue(), 7);
    EXPECT_EQ(mode7.ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(mode0.ledState(), KIV_Button::kLedDim);
}

// A channel of its own (outside the mixer) whose saturator slot names its effect by text,
// with the module's parameters of tags 4206, 4203 and 4213.
class MFModuleRig : public MFButtonRig {
protected:
    MFModuleRig()
    {
        slot = &channel.addObject("Channel Saturator Slot");
        effect = &slot->addValue("effectType", adoptRef(new UStringValue(u"")));
        slot->addValue("on", adoptRef(new UValue));
        slot->addValue("bypass", adoptRef(new UValue));
        hostsim::HostMixerObject& module = channel.addObject("Channel Saturator");
        for (int32 tag : { 4206, 4203, 4213 })
            module.addValue("p" + std::to_string(tag), adoptRef(new UValue), tag);
        ask = &host_.mixer().channels().addValue("askDiscardPlugin", adoptRef(new UValue));
        ask->setValueNotify(1, false);
        set(UnitValues::paneSection2, UnitValues::kCompressorSection);
        set(UnitValues::paneSlot, 3);
    }
    void load(const char16_t* name)
    {
        effect->setTextNotify(name, false);
        effect->setValueNotify(1, true);
        settle();
    }

    OPtr<hostsim::HostMixerObject> owned = adoptRef(new hostsim::HostMixerObject("Vox", "AudioChannel"));
    hostsim::HostMixerObject& channel = *owned;
    hostsim::HostMixerObject* slot = nullptr;
    UValue* effect = nullptr;
    UValue* ask = nullptr;
};

// Dynamics on the strip channel, page 3 (saturator): "Reel Warmth" binds tags 4206 and
// 4203 above, "Fluxreel II" tag 4213 upper left; below the on state and the bypass. Turning
// the on state off empties the slot and leaves "askDiscardPlugin" as it was.
TEST_F(MFModuleRig, TheLoadedEffectChoosesTheModuleParameters)
{
    load(u"Reel Warmth");
    slot->value("on")->setValueNotify(1, false);
    host_.record().clear();
    std::vector<CSMFButton*> strip = makeStrip(0, &channel);
    ASSERT_NE(strip[0]->switchValue(), nullptr);
    EXPECT_EQ(strip[0]->effectTypeText(), String(u"Reel Warmth"));
    EXPECT_EQ(strip[0]->switchValue()->getTag(), 4206);
    EXPECT_EQ(strip[1]->switchValue()->getTag(), 4203);
    EXPECT_EQ(strip[2]->pressAction(), CSMFButton::kModuleOn);
    EXPECT_EQ(strip[2]->switchValue()->getValue(), 1) << "the proxy took the slot's on";
    EXPECT_EQ(strip[3]->switchValue(), slot->value("bypass"));

    load(u"Fluxreel II");
    EXPECT_EQ(strip[0]->switchValue()->getTag(), 4213) << "the effect is watched";
    EXPECT_TRUE(recorded("0 knob 0 button 0 mode 28"));

    tap(*strip[2]);
    EXPECT_EQ(effect->getValue(), 0) << "the effect left its slot";
    EXPECT_EQ(ask->getValue(), 1);
    EXPECT_TRUE(host_.record().contains("value Mixer/askDiscardPlugin = Off"));
}

// A frozen channel whose strip sits before the inserts shows a disabled on state that a
// press cannot toggle; a slot switched off at the host only moves the on state's LED.
TEST_F(MFModuleRig, TheOnStateOfAFrozenChannelCannotBeToggled)
{
    load(u"Fluxreel II");
    slot->value("on")->setValueNotify(1, false);
    channel.addValue("channelStripsPreInserts", adoptRef(new UValue)).setValueNotify(1, false);
    channel.addValue("freeze", adoptRef(new UValue)).setValueNotify(1, false);
    CSMFButton& on = make(0, CSMFButton::kLowerLeft, &channel);
    EXPECT_FALSE(on.switchValue()->isEnabled());
    EXPECT_EQ(on.ledState(), KIV_Button::kLedOff);
    tap(on);
    EXPECT_EQ(effect->getValue(), 1);

    channel.value("freeze")->setValueNotify(0, false);
    on.rebind();
    slot->value("on")->setValueNotify(0, true);
    settle();
    EXPECT_EQ(on.switchValue()->getValue(), 0);
    EXPECT_EQ(on.ledState(), KIV_Button::kLedDim);
    EXPECT_EQ(effect->getValue(), 1) << "switching the module off at the host keeps its effect";
}

// Shift, Control and Alt held release every button whatever the function; letting one go
// binds again; other modifier changes do nothing. Functions 12 and 13 bind nothing.
TEST_F(MFButtonRig, AllThreeModifiersAndFunctionsTwelveAndThirteenLeaveTheButtonsDark)
{
    hostsim::HostMixerObject& channel = addChannel("Vox");
    addEq(channel);
    set(UnitValues::paneSection2, UnitValues::kEqSection);
    CSMFButton& button = make(0, CSMFButton::kUpperLeft, &channel);
    ASSERT_NE(button.switchValue(), nullptr);
    set(UnitValues::modifierKeys, CSMFButton::kReleaseModifiers);
    EXPECT_EQ(button.switchValue(), nullptr);
    EXPECT_TRUE(recorded("0 knob 0 button 0 mode 0"));
    set(UnitValues::modifierKeys, 3);
    EXPECT_NE(button.switchValue(), nullptr);
    for (int32 function : { 12, 13 }) {
        set(UnitValues::paneSection2, function);
        EXPECT_EQ(button.switchValue(), nullptr) << function;
        EXPECT_EQ(communication.sent.back(), led(10, 12, 0, 0, 0)) << function;
    }
}

// A notification of the host's project binds the buttons again at the next idle call, not
// before.
TEST_F(MFButtonRig, AProjectNotificationRebindsAtTheNextIdleCall)
{
    host_.projects().activate(static_cast<IHostProject*>(&host_.project()));
    hostsim::HostMixerObject& channel = addChannel("Vox");
    set(UnitValues::paneSection2, UnitValues::kEqSection);
    CSMFButton& button = make(0, CSMFButton::kUpperLeft, &channel);
    EXPECT_EQ(button.switchValue(), nullptr);
    hostsim::HostMixerObject& eq = addEq(channel);
    host_.project().changed(1);
    settle();
    EXPECT_EQ(button.switchValue(), nullptr);
    button.onIdle();
    EXPECT_EQ(button.switchValue(), eq.value("band1:on"));
    buttons.clear();
    host_.projects().deactivate();
}

// While the unit is linked, the console-wide function rebinds the buttons and the unit's
// own copy does not.
TEST_F(MFButtonRig, ALinkedUnitFollowsTheConsoleWideFunction)
{
    hostsim::HostMixerObject& channel = addChannel("Vox");
    addEq(channel);
    JLU::SharedState::instance().linked[0] = 1;
    JLU::SharedValues::getInstance().value(UnitValues::paneSection2)->setValueNotify(UnitValues::kEqSection, true);
    CSMFButton& button = make(0, CSMFButton::kUpperLeft, &channel);
    EXPECT_NE(button.switchValue(), nullptr);
    set(UnitValues::paneSection2, UnitValues::kNoSection);
    EXPECT_NE(button.switchValue(), nullptr) << "the unit's own copy is not in use";
    JLU::SharedValues::getInstance().value(UnitValues::paneSection2)->setValueNotify(UnitValues::kNoSection, true);
    settle();
    EXPECT_EQ(button.switchValue(), nullptr);
    JLU::SharedState::instance().linked[0] = 0;
}

// Send switches on the strip channels: buttons 15 and 16 the send's "on" and "prePost",
// 12 and 13 the knob row's view of the send: a press on 13 shows the pan (sendViewValue 1),
// lighting 13 and dimming 12.
TEST_F(MFButtonRig, SendButtonsSwitchTheSendAndTheKnobView)
{
    hostsim::HostMixerObject& channel = addChannel("Vox");
    hostsim::HostMixerObject& sends = channel.addObject("Sends");
    hostsim::HostMixerObject& send = sends.addObject("Send");
    for (const char* name : { "on", "prePost", "outputBus" })
        send.addValue(name, adoptRef(new UValue));
    send.addObject("Panner").addValue("panX", adoptRef(new UIntValue(0, 100)));
    set(UnitValues::paneSection2, UnitValues::kSendsSection);
    std::vector<CSMFButton*> strip = makeStrip(0, &channel);
    EXPECT_EQ(strip[2]->switchValue(), send.value("on"));
    EXPECT_EQ(strip[3]->switchValue(), send.value("prePost"));
    EXPECT_EQ(strip[0]->ledState(), KIV_Button::kLedDim);
    EXPECT_EQ(strip[1]->ledState(), KIV_Button::kLedOn);
    set(UnitValues::stripFlag2, 0);
    tap(*strip[1]);
    EXPECT_EQ(unit.value(UnitValues::stripFlag2)->getValue(), 1);
    EXPECT_EQ(strip[1]->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(strip[0]->ledState(), KIV_Button::kLedDim);
    tap(*strip[2]);
    EXPECT_EQ(send.value("on")->getValue(), 1);
}

// The names of the messages a group delivers, with their integer attribute.
class LockMessageLog final : public CmObject {
public:
    explicit LockMessageLog(const char* attribute)
        : m_attribute(attribute)
    {
    }
    int32 handleMessage(FMessage& message) override
    {
        entries.push_back(message.getName() + std::string(" ") + std::to_string(message.getInt(m_attribute)));
        return 1;
    }
    std::vector<std::string> entries;

private:
    const char* m_attribute;
};

// A plug-in in insert slot 1 of the channel whose editor the unit opened, with two
// parameters mapped at entries 34 and 26.
class MFLockRig : public MFButtonRig {
protected:
    MFLockRig()
    {
        hostsim::HostMixerObject& slot = channel.part("Inserts")->addObject("Insert");
        plugin = &slot.addObject("Plug");
        cutoff = &plugin->addParameter("Cutoff", 4206, 0, 1);
        drive = &plugin->addParameter("Drive", 7, 0, 1);
        map.openInsertList = &channel;
        unit.value(UnitValues::pluginSlot)->setValueNotify(0, false);
        hostsim::HostRemoteMapping& map = host_.projectServices().remoteMappings().mappingOf(plugin);
        map.place(34, 0, static_cast<IValue*>(cutoff), "Cutoff", 0);
        map.place(26, 0, static_cast<IValue*>(drive), "Drive", 0);
        FMessenger::instance()->addToGroup(unit.group(UnitValues::pluginLockGroup), log.get());
        FMessenger::instance()->addToGroup(unit.group(UnitValues::qcLockGroup), qcLog.get());
    }
    ~MFLockRig() override
    {
        FMessenger::instance()->removeFromGroup(unit.group(UnitValues::pluginLockGroup), log.get());
        FMessenger::instance()->removeFromGroup(unit.group(UnitValues::qcLockGroup), qcLog.get());
    }

    hostsim::HostMixerObject& channel = addChannel("Vox");
    hostsim::HostMixerObject* plugin = nullptr;
    UValue* cutoff = nullptr;
    UValue* drive = nullptr;
    OPtr<LockMessageLog> log = adoptRef(new LockMessageLog("PluginLockedIdx"));
    OPtr<LockMessageLog> qcLog = adoptRef(new LockMessageLog("ChInfo"));
};

// Function 11: button 13 of strip 2 on page 1 locks map entry 34, button 16 of strip 10 on
// page 0 entry 26; a new entry shows locked; a press unlocks (the knob's mask bit clears),
// the next locks again and tells the knobs the parameter index. Buttons 12 and 15 bind
// nothing.
TEST_F(MFLockRig, PluginLocksFollowTheirMapEntries)
{
    set(UnitValues::paneSection2, UnitValues::kPluginSection);
    set(UnitValues::panePage, 1);
    CSMFButton& upper = make(2, CSMFButton::kUpperRight);
    EXPECT_EQ(upper.pluginParameterIndex(), 34);
    EXPECT_EQ(upper.pressAction(), CSMFButton::kPluginLock);
    EXPECT_EQ(upper.ledState(), KIV_Button::kLedOn) << "a new entry shows locked";
    EXPECT_TRUE(upper.isParameterLocked());
    EXPECT_TRUE(recorded("2 knob 0 button 1 display \"Lock/Unlock\" value length 8"));
    EXPECT_EQ(make(2, CSMFButton::kUpperLeft).switchValue(), nullptr);

    tap(upper);
    EXPECT_FALSE(upper.isParameterLocked());
    EXPECT_EQ(upper.ledState(), KIV_Button::kLedDim);
    EXPECT_TRUE(log->entries.empty());
    tap(upper);
    EXPECT_TRUE(upper.isParameterLocked());
    ASSERT_FALSE(log->entries.empty());
    EXPECT_EQ(log->entries.front(), "PluginLockedMessage 34");

    set(UnitValues::panePage, 0);
    EXPECT_EQ(make(10, CSMFButton::kLowerRight).pluginParameterIndex(), 26);
}

// Function 0 on the two-channel layout: button 16 of strip 3 locks quick control 3 of
// channel A; its press tells the knobs (knob index 3 + 16); other buttons bind nothing.
TEST_F(MFLockRig, QuickControlLocksTellTheKnobs)
{
    hostsim::HostMixerObject& b = addChannel("B");
    hostsim::HostMixer::quickControlsOf(channel).assign(3, drive);
    map.focusChannelA = &channel;
    map.focusChannelB = &b;
    set(UnitValues::paneSection2, UnitValues::kQuickControlsSection);
    CSMFButton& lock = make(3, CSMFButton::kLowerRight);
    EXPECT_EQ(lock.pressAction(), CSMFButton::kQuickControlLock);
    EXPECT_EQ(lock.ledState(), KIV_Button::kLedOn);
    EXPECT_TRUE(state.qcLocked[3 + 16]);
    tap(lock);
    ASSERT_FALSE(qcLog->entries.empty());
    EXPECT_EQ(qcLog->entries.back(), "QCLockedMessage 19");
    EXPECT_EQ(lock.ledState(), KIV_Button::kLedDim);
    EXPECT_EQ(make(3, CSMFButton::kLowerLeft).switchValue(), nullptr);
}

// +48 V on a channel fed by a serial head amp (page 4, button 15): a press shorter than
// 500 ms switches nothing, a press held 500 ms switches phantom power on, and a press on a
// lit switch turns it off at once.
class MFHeadAmpRig : public MFButtonRig {
protected:
    MFHeadAmpRig()
    {
        host_.ports().addPorts(24, IHostPort::kInput, IHostPort::kAudioKind);
        host_.audioSystem().setDeviceName(u"Dante Virtual Soundcard");
        accessor->setReady(true);
        accessor->addSerialUnit();
        accessor->setBlockUnit(1, 8);
        KIV::KIV_PRAMAccessorManager::getInstance(host(), &communication);
        hostsim::HostMixer::busOf(channel).addInput(host_.ports().port(10));
        control.setChannel(&channel);
        control.update();
    }
    ~MFHeadAmpRig() override
    {
        buttons.clear();
        KIV::KIV_PRAMAccessorManager::releaseInstance();
    }

    OPtr<hostsim::TestPramAccessor> accessor = hostsim::TestPramAccessor::offer(host_.classes(), host_.updates());
    hostsim::HostMixerObject& channel = addChannel("Mic");
    KIV::KIV_HeadAmpRemoteCtrl control { static_cast<FUnknown*>(host()) };
};

TEST_F(MFHeadAmpRig, PhantomPowerNeedsAHeldPress)
{
    IValue* phantom = control.getParameter(KIV::KIV_HeadAmpRemoteCtrl::kPhantomPower);
    ASSERT_NE(phantom, nullptr);
    phantom->setValueNotify(0, false);
    // The manager's message group, which the knobs and buttons of a head amp join.
    KIV::KIV_PRAMAccessorManager::getInstance()->startWaiting();
    set(UnitValues::paneSection2, UnitValues::kFilterSection);
    set(UnitValues::paneSlot, 4);
    CSMFButton& button = make(3, CSMFButton::kLowerLeft, &channel);
    ASSERT_EQ(button.pressAction(), CSMFButton::kPhantomPower);
    EXPECT_TRUE(recorded("3 knob 1 button 0 display \"HA +48V\" value length 8"));

    tap(button);
    EXPECT_EQ(phantom->getValue(), 0) << "a short press";
    EXPECT_FALSE(button.timer(CSMFButton::kHoldTimer)->isRunning());
    EXPECT_EQ(button.ledState(), KIV_Button::kLedDim);

    button.input(1, 0);
    EXPECT_EQ(button.ledState(), KIV_Button::kLedOn) << "lit while held";
    fire(button, CSMFButton::kHoldTimer);
    button.input(0, 0);
    settle();
    EXPECT_EQ(phantom->getValue(), 1);
    EXPECT_EQ(button.ledState(), KIV_Button::kLedOn);

    button.input(1, 0);
    settle();
    EXPECT_EQ(phantom->getValue(), 0) << "off at once";
    button.input(0, 0);

    // Phantom power the head amp reports reaches the button as the accessor manager posts it.
    phantom->setValueNotify(1, false);
    KIV::KIV_PRAMAccessorManager::getInstance()->postValueUpdate(phantom);
    settle();
    ASSERT_NE(button.switchValue(), nullptr);
    EXPECT_EQ(button.switchValue()->getValue(), 1);
}

} // namespace
