#include "extension/faderunit/tests/host/FaderUnitRig.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/faderunit/knobs/CRLevelKnob.h"
#include "extension/faderunit/buttons/strip/CSEditButton.h"
#include "extension/faderunit/knobs/CSKnobArea.h"
#include "extension/faderunit/buttons/strip/ChannelStripArea.h"
#include "extension/faderunit/buttons/JLU_BtnCtrl.h"
#include "extension/faderunit/knobs/JLU_KnobCtrl.h"
#include "extension/faderunit/knobs/MonitorKnobArea.h"
#include "extension/faderunit/knobs/MultiFunctionKnob.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/device/tests/PacketRecorder.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/mixer/consoles/HostConsoleDeviceService.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;
using JLU::MultiFunctionKnob;

namespace {

using Bytes = std::vector<uint8>;

// The knob controller of one unit, built on the simulated host with the unit's console
// device and one channel.
class KnobAreas : public FaderUnitRig {
protected:
    KnobAreas()
    {
        consoleDevice = adoptRef(host_.consoleDevices().getConsoleDevice("VORDA Sumdeck-1", nullptr, "JLU"));
        channel = &host_.mixer().addChannel("Vox", hostsim::HostMixer::kAudioChannel, 0);
        knobs->init(host(), &device, &unit, consoleDevice.get(), &map, &state);
        settle();
    }
    ~KnobAreas() override
    {
        knobs = nullptr;
        releaseUnit();
    }

    MultiFunctionKnob* knob(int32 strip, uint8 row) const
    {
        auto* area = dynamic_cast<JLU::CSKnobArea*>(knobs->findArea(uint8(strip + 10)));
        return area ? area->knob(row) : nullptr;
    }
    IValue* pan(const char* name) const { return channel->part("Panner")->findValue(name); }

    JLU::StripMap map;
    JLU::UnitState state;
    OPtr<TrackMixer::IConsoleDevice> consoleDevice;
    hostsim::HostMixerObject* channel = nullptr;
    OPtr<JLU::JLU_KnobCtrl> knobs = adoptRef(new JLU::JLU_KnobCtrl);
};

// Area 3 holds the level knob alone; areas 10 to 25 each the strip's two knobs, row 0 on
// element 11 and row 1 on element 14, in the strip's own area; no other area is made.
TEST_F(KnobAreas, TheControllerBuildsTheLevelKnobAndTwoKnobsPerStrip)
{
    auto* monitor = dynamic_cast<JLU::MonitorKnobArea*>(knobs->findArea(JLU::JLU_KnobCtrl::kLevelKnobArea));
    ASSERT_TRUE(monitor);
    ASSERT_TRUE(monitor->knob());
    EXPECT_EQ(monitor->knob()->areaId(), JLU::CRLevelKnob::kAreaId);
    EXPECT_FALSE(monitor->findElement(MultiFunctionKnob::kRow0Element));
    for (int32 strip = 0; strip < 16; ++strip) {
        for (uint8 row : { 0, 1 }) {
            MultiFunctionKnob* made = knob(strip, row);
            ASSERT_TRUE(made) << strip << " " << int(row);
            EXPECT_EQ(made->areaId(), strip + 10);
            EXPECT_EQ(made->elementId(), row == 0 ? MultiFunctionKnob::kRow0Element : MultiFunctionKnob::kRow1Element);
        }
    }
    for (uint8 areaId : { 0, 1, 2, 4, 9, 26 })
        EXPECT_FALSE(knobs->findArea(areaId)) << int(areaId);
}

// A channel for strip 5 reaches knob area 15 alone: its knobs bind the channel's panner
// (the strips' default function) and every other knob stays unbound; clearing unbinds them.
TEST_F(KnobAreas, AStripsChannelReachesOnlyItsOwnKnobs)
{
    EXPECT_EQ(knobs->setSlotChannel(5, channel, 0), 0);
    settle();
    EXPECT_EQ(knob(5, 0)->target(), pan("panX"));
    EXPECT_EQ(knob(5, 1)->target(), pan("panX2"));
    for (int32 strip : { 4, 6, 0, 15 })
        EXPECT_EQ(knob(strip, 0)->target(), nullptr) << strip;
    EXPECT_EQ(knobs->setSlotChannel(16, channel, 0), kInvalidArgument);
    EXPECT_EQ(knobs->clearSlots(), 0);
    settle();
    EXPECT_EQ(knob(5, 0)->target(), nullptr);
    EXPECT_EQ(knob(5, 1)->mode(), MultiFunctionKnob::kUnbound);
}

// A console device handed over again has the level knob send its ring again, before the
// strip knobs bind again.
TEST_F(KnobAreas, TheConsoleDeviceReachesTheLevelRingAndTheStripKnobs)
{
    knobs->setSlotChannel(2, channel, 0);
    settle();
    const Bytes ring = communication.sent.empty() ? Bytes() : communication.sent.front();
    ASSERT_FALSE(ring.empty()) << "the level knob sent its ring at build";
    EXPECT_EQ(knobs->rebind(nullptr), 0);
    settle();
    communication.sent.clear();
    EXPECT_EQ(knobs->rebind(consoleDevice.get()), 0);
    settle();
    ASSERT_FALSE(communication.sent.empty());
    EXPECT_EQ(communication.sent.front(), ring) << "the ring comes first, as before";
    EXPECT_EQ(knob(2, 0)->target(), pan("panX"));
}

// The knobs join the unit's edit group; once the controller is gone, an "EditMessage" posted
// to the group reaches none of them.
TEST_F(KnobAreas, GoneKnobsLeaveTheEditGroup)
{
    const int32 editGroup = unit.group(JLU::UnitValues::editGroup);
    knobs->setSlotChannel(3, channel, 0);
    settle();
    IPtr<MultiFunctionKnob> kept = knob(3, 0);
    kept->unbind();
    FMessenger::instance()->postToGroup(editGroup, new FMessage("EditMessage"));
    settle();
    EXPECT_EQ(kept->target(), pan("panX")) << "the edit message bound the knob again";
    kept->unbind();
    knobs = nullptr;
    FMessenger::instance()->postToGroup(editGroup, new FMessage("EditMessage"));
    settle();
    EXPECT_EQ(kept->target(), nullptr) << "a knob of a gone area got the message";
}

// The unit's button and knob controllers on the same records, as the unit builds them:
// "Vox" on strip 2 and "Keys" on strip 5, the knobs in the strips' default function.
class EditedChannels : public KnobAreas {
protected:
    EditedChannels()
    {
        keys = &host_.mixer().addChannel("Keys", hostsim::HostMixer::kAudioChannel, 0);
        EXPECT_EQ(buttons->buildStripAreas(host(), &device, &unit, &state), 0);
        buttons->setSlotChannel(2, channel, 0);
        buttons->setSlotChannel(5, keys, 0);
        knobs->setSlotChannel(2, channel, 0);
        knobs->setSlotChannel(5, keys, 0);
        settle();
    }
    ~EditedChannels() override { buttons = nullptr; }

    // A press and release of the strip's EDIT button.
    void pressEdit(int32 strip)
    {
        auto* area = dynamic_cast<JLU::ChannelStripArea*>(buttons->findArea(uint8(strip + 10)));
        ASSERT_TRUE(area);
        KIV_Command* edit = area->findElement(JLU::CSEditButton::kElement);
        edit->input(1, 0);
        edit->input(0, 0);
        settle();
    }

    hostsim::HostMixerObject* keys = nullptr;
    OPtr<JLU::JLU_BtnCtrl> buttons = adoptRef(new JLU::JLU_BtnCtrl(consoleDevice.get(), &map));
};

// EDIT on the strip of "Keys" makes it the edited channel: strip 2's upper knob, which showed
// the pan of its own channel "Vox", now shows the pan of "Keys". EDIT again on that strip
// gives the knob back to "Vox".
TEST_F(EditedChannels, TheKnobsFollowTheChannelThatEditChose)
{
    ASSERT_EQ(knob(2, 0)->target(), pan("panX"));
    pressEdit(5);
    EXPECT_EQ(knob(2, 0)->target(), keys->part("Panner")->findValue("panX"));
    pressEdit(5);
    EXPECT_EQ(knob(2, 0)->target(), pan("panX"));
}

} // namespace
