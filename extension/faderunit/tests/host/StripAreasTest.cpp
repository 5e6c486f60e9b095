#include "extension/faderunit/tests/host/FaderUnitRig.h"
#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/device/tests/PacketRecorder.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/faderunit/buttons/strip/CSEditButton.h"
#include "extension/faderunit/buttons/strip/CSMFButton.h"
#include "extension/faderunit/buttons/strip/ChannelStripArea.h"
#include "extension/faderunit/buttons/JLU_BtnCtrl.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/console/IKIV_Setup.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/mixer/consoles/HostConsoleDeviceService.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;

namespace {

// The button controller of one unit with its strip areas, on the simulated host with the
// unit's console device and one channel that has a channel EQ.
class StripAreas : public FaderUnitRig {
protected:
    StripAreas()
        : FaderUnitRig(Settings::kInTree)
    {
        consoleDevice = adoptRef(host_.consoleDevices().getConsoleDevice("VORDA Sumdeck-1", nullptr, "JLU"));
        channel = &host_.mixer().addChannel("Vox", hostsim::HostMixer::kAudioChannel, 0);
        hostsim::HostMixerObject& eq = channel->addObject("Channel EQ");
        for (const char* name : { "band1:on", "band1:inv", "band1:freq", "band1:q", "bypass" })
            eq.addValue(name, adoptRef(new UValue));
        unit.value(JLU::UnitValues::paneSection2)->setValueNotify(JLU::UnitValues::kEqSection, false);
        buttons = adoptRef(new JLU::JLU_BtnCtrl(consoleDevice.get(), &map));
        EXPECT_EQ(buttons->buildStripAreas(host(), &device, &unit, &state), 0);
        settle();
    }
    ~StripAreas() override
    {
        buttons = nullptr;
        releaseUnit();
    }

    JLU::ChannelStripArea* area(int32 strip) const
    {
        return dynamic_cast<JLU::ChannelStripArea*>(buttons->findArea(uint8(strip + 10)));
    }
    JLU::CSMFButton* mfButton(int32 strip, uint8 element) const
    {
        return dynamic_cast<JLU::CSMFButton*>(area(strip)->findElement(element));
    }
    KIV_Button* button(int32 strip, uint8 element) const
    {
        return dynamic_cast<KIV_Button*>(area(strip)->findElement(element));
    }
    static void tap(KIV_Button* pressed)
    {
        pressed->input(1, 0);
        settle();
        pressed->input(0, 0);
        settle();
    }

    JLU::StripMap map;
    JLU::UnitState state;
    OPtr<TrackMixer::IConsoleDevice> consoleDevice;
    hostsim::HostMixerObject* channel = nullptr;
    OPtr<JLU::JLU_BtnCtrl> buttons;
};

// Areas 10 to 25 hold exactly the elements 3 to 16 of their strip.
TEST_F(StripAreas, EveryStripAreaHoldsElementsThreeToSixteen)
{
    for (int32 strip = 0; strip < 16; ++strip) {
        ASSERT_NE(area(strip), nullptr) << strip;
        EXPECT_EQ(area(strip)->stripIndex(), strip);
        for (uint8 element = 0; element < 20; ++element)
            EXPECT_EQ(area(strip)->findElement(element) != nullptr, element >= 3 && element <= 16)
                << strip << " " << int(element);
    }
    EXPECT_EQ(buttons->findArea(9), nullptr);
    EXPECT_EQ(buttons->findArea(26), nullptr);
}

// A channel for slot 5 reaches area 15 alone: its mute and select follow the channel and
// its multi-function buttons bind the channel's EQ; slot 16 has no area. Clearing turns
// every select LED off.
TEST_F(StripAreas, AChannelReachesTheStripsButtonsAndClearingDarkensThem)
{
    EXPECT_EQ(buttons->setSlotChannel(5, channel, 0), 0);
    settle();
    EXPECT_EQ(area(5)->channel(), channel);
    EXPECT_EQ(mfButton(5, JLU::CSMFButton::kUpperLeft)->switchValue(),
        channel->part("Channel EQ")->findValue("band1:on"));
    EXPECT_EQ(mfButton(4, JLU::CSMFButton::kUpperLeft)->switchValue(), nullptr);
    EXPECT_EQ(button(5, 5)->ledState(), KIV_Button::kLedDim) << "select: not selected";
    EXPECT_EQ(buttons->setSlotChannel(16, channel, 0), kInvalidArgument);

    button(5, 4)->input(1, 0);
    button(5, 4)->input(0, 0);
    settle();
    EXPECT_EQ(channel->findValue("mute")->getValue(), 1);

    buttons->clearSlots();
    settle();
    EXPECT_EQ(area(5)->channel(), nullptr);
    EXPECT_EQ(mfButton(5, JLU::CSMFButton::kUpperLeft)->switchValue(), nullptr);
    for (int32 strip = 0; strip < 16; ++strip)
        EXPECT_EQ(button(strip, 5)->ledState(), KIV_Button::kLedOff) << strip;
}

// An inactive strip shows its write and read LEDs off at the next console device even when
// their values are on.
TEST_F(StripAreas, AnInactiveStripShowsWriteAndReadOff)
{
    for (const char* name : { "writeEnable", "readEnable" })
        channel->addValue(name, adoptRef(new UValue)).setValueNotify(1, false);
    buttons->setSlotChannel(6, channel, 0);
    settle();
    EXPECT_EQ(button(6, 8)->ledState(), KIV_Button::kLedOn);
    area(6)->setChannelActive(false);
    area(6)->refresh(consoleDevice.get());
    EXPECT_EQ(button(6, 8)->ledState(), KIV_Button::kLedOff);
    EXPECT_EQ(button(6, 9)->ledState(), KIV_Button::kLedOff);
}

// A held knob push lets go at shutdown: its push flag returns to 0.
TEST_F(StripAreas, ShutdownLetsTheKnobPushesGo)
{
    button(3, 11)->input(1, 0);
    button(3, 14)->input(1, 0);
    EXPECT_EQ(unit.stripFlag(JLU::UnitValues::knobSwitchA, 3)->getValue(), 1);
    buttons->shutdown();
    EXPECT_EQ(unit.stripFlag(JLU::UnitValues::knobSwitchA, 3)->getValue(), 0);
    EXPECT_EQ(unit.stripFlag(JLU::UnitValues::knobSwitchB, 3)->getValue(), 0);
}

// The console device handed over again rebinds the multi-function buttons (0); once the
// areas are gone an "EditMessage" to the edit group and a message to the record group
// reach none of their buttons.
TEST_F(StripAreas, GoneAreasLeaveTheirGroups)
{
    buttons->setSlotChannel(2, channel, 0);
    settle();
    EXPECT_EQ(area(2)->refresh(consoleDevice.get()), 0);
    EXPECT_NE(mfButton(2, JLU::CSMFButton::kUpperLeft)->switchValue(), nullptr);
    FMessenger::instance()->postToGroup(unit.group(JLU::UnitValues::editGroup), new FMessage("EditMessage"));
    buttons = nullptr;
    FMessenger::instance()->postToGroup(unit.group(JLU::UnitValues::editGroup), new FMessage("EditMessage"));
    FMessenger::instance()->postToGroup(unit.group(JLU::UnitValues::recordGroup), new FMessage("Record"));
    settle();
}

// The insert that a multi-function button opens is the open insert that EDIT knows: in the
// plug-in's parameters, EDIT on the strip of that channel only returns to the inserts and
// keeps the channel edited, lit on its strip.
TEST_F(StripAreas, EditOnTheOpenInsertsStripOnlyLeavesThePlugIn)
{
    hostsim::HostMixerObject& inserts = *channel->part("Inserts");
    for (int32 slot = 0; slot < 16; ++slot) {
        hostsim::HostMixerObject& entry = inserts.addObject("Insert");
        for (const char* name : { "on", "bypass" })
            entry.addValue(name, adoptRef(new UValue)).setValueNotify(1, false);
        entry.addValue("effectType", adoptRef(new UIntValue(0, 40)));
        entry.addObject("Plug");
    }
    IValue* function = unit.value(JLU::UnitValues::paneSection2);
    function->setValueNotify(JLU::UnitValues::kInsertsSection, true);
    buttons->setSlotChannel(2, channel, 0);
    settle();
    tap(button(2, JLU::CSEditButton::kElement));
    ASSERT_EQ(map.focusChannelA.get(), static_cast<TrackMixer::IMixerObject*>(channel));

    tap(mfButton(10, JLU::CSMFButton::kUpperRight));
    ASSERT_EQ(function->getValue(), JLU::UnitValues::kPluginSection);
    tap(button(2, JLU::CSEditButton::kElement));
    EXPECT_EQ(function->getValue(), JLU::UnitValues::kInsertsSection);
    EXPECT_EQ(map.focusChannelA.get(), static_cast<TrackMixer::IMixerObject*>(channel));
    EXPECT_EQ(button(2, JLU::CSEditButton::kElement)->ledState(), KIV_Button::kLedOn);
}

} // namespace
