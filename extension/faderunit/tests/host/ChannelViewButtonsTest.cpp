/*
 * Drives a unit's channel-view keys against a simulated console device. A key gets a press and a
 * release, the queued work is settled, and the effect is read from the host's record of agent and
 * memory calls, the window's scroll, channel and console values and the LEDs. Hold, repeat and
 * poll timers run only by tick(), so a long press is a press, a tick of the hold timer and a
 * release. The records of the last agent, the hidden channels and the selection are reached
 * through the strip map, and a second press of an agent key depends on them.
 */
#include "extension/faderunit/tests/host/FaderUnitRig.h"
#include "extension/device/tests/PacketRecorder.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/faderunit/buttons/channelview/CVChAgentButton.h"
#include "extension/faderunit/buttons/channelview/CVChFilterButton.h"
#include "extension/faderunit/buttons/channelview/CVChHideButton.h"
#include "extension/faderunit/buttons/channelview/CVChScrollButton.h"
#include "extension/faderunit/buttons/channelview/CVLinkButton.h"
#include "extension/faderunit/buttons/channelview/CVMemoryButton.h"
#include "extension/faderunit/buttons/channelview/CVShowAllButton.h"
#include "extension/faderunit/buttons/channelview/ChannelViewControlArea.h"
#include "extension/faderunit/core/ChannelViewRecords.h"
#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_Setup.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/objects/HostRecord.h"
#include "host/mixer/consoles/HostConsoleDevice.h"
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
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using UnitValues = JLU::UnitValues;

namespace {

// The channel-view area of unit 0 on the simulated host's console device, whose mixer has
// 40 audio channels, scrolled to 4.
class ChannelViewButtons : public FaderUnitRig {
protected:
    ChannelViewButtons()
        : FaderUnitRig(Settings::kInTree)
    {
        for (int index = 0; index < 40; ++index)
            channels.push_back(
                &host_.mixer().addChannel("Ch" + std::to_string(index), hostsim::HostMixer::kAudioChannel, 0));
        consoleDevice = adoptRef(host_.consoleDevices().getConsoleDevice("VORDA Sumdeck-1", nullptr, "JLU"));
        window = dynamic_cast<hostsim::HostConsoleDevice*>(consoleDevice.get());
        window->setScroll(4);
        area = adoptRef(new JLU::ChannelViewControlArea(host(), &device, &unit, &map, consoleDevice.get()));
        area->build();
        // The area has to be built before its strips can get channels, and the record is cleared
        // last, so that events() starts with the test's own calls.
        assignStrips();
        settle();
        host_.record().clear();
    }
    ~ChannelViewButtons() override
    {
        // The area was made with the addresses of the unit and the map, so it goes before the unit
        // is released.
        area = nullptr;
        releaseUnit();
        JLU::SharedState::destroyInstance();
    }

    // The strips' assignment as the console device makes it: strip n shows scroll + n.
    void assignStrips()
    {
        for (int strip = 0; strip < 16; ++strip) {
            // At scroll 4 the strips show channels 4 to 19; a strip beyond the last channel gets
            // null.
            const int index = window->scroll() + strip;
            area->assignSlot(strip, index < int(channels.size()) ? channels[size_t(index)] : nullptr, 0);
        }
    }
    KIV_Button* key(uint8 element) const { return dynamic_cast<KIV_Button*>(area->findElement(element)); }
    void press(uint8 element)
    {
        key(element)->input(1, 0);
        key(element)->input(0, 0);
        settle();
    }
    void select(int index, int32 on) { channels[size_t(index)]->findValue("selected")->setValueNotify(on, true); }
    // testChannel() answers 0 when the test holds, so 0 means that the channel is hidden.
    bool hidden(int index) const { return consoleDevice->testChannel(channels[size_t(index)], "hidden") == 0; }

    JLU::StripMap map;
    OPtr<TrackMixer::IConsoleDevice> consoleDevice;
    hostsim::HostConsoleDevice* window = nullptr;
    OPtr<JLU::ChannelViewControlArea> area;
    std::vector<hostsim::HostMixerObject*> channels;
};

TEST_F(ChannelViewButtons, PressesReachTheConsoleDevice)
{
    struct Case {
        uint8 element;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        { 18, { "agent ShowConnected" } },
        { 1, { "memory 1 recall" } },
        { 3, { "memory 3 recall" } },
    };
    for (const Case& test : cases) {
        press(test.element);
        EXPECT_EQ(events(), test.calls) << int(test.element);
    }

    // Scrolling by one, and by a bank of 8.
    press(22);
    EXPECT_EQ(window->scroll(), 5);
    press(20);
    EXPECT_EQ(window->scroll(), 4);
    // Key 21 switches the step of keys 20 and 22 from one channel to a bank, so the same press of
    // 22 now leads from 4 to 12.
    press(21);
    EXPECT_EQ(unit.value(UnitValues::bankMode)->getValue(), 1);
    EXPECT_EQ(key(21)->ledState(), KIV_Button::kLedOn);
    press(22);
    EXPECT_EQ(window->scroll(), 4 + 8);
    press(20);
    EXPECT_EQ(window->scroll(), 4);
}

TEST_F(ChannelViewButtons, HeldKeysStoreAViewHideAndRepeat)
{
    auto* memory = dynamic_cast<JLU::CVMemoryButton*>(key(2));
    memory->input(1, 0);
    // The tick is what makes the press a long one: the memory is stored there, and the release
    // that follows must not act as a short press.
    tick(memory, memory->holdTimer());
    memory->input(0, 0);
    EXPECT_EQ(events(), (std::vector<std::string> { "memory 2 store" })) << "the release recalls nothing";
    // With Shift down, key 2 reaches memory 2 + 4 = 6. The modifier is set back afterwards so that
    // the later keys act plainly.
    unit.value(UnitValues::modifierKeys)->setValueNotify(1, true);
    press(2);
    EXPECT_EQ(events(), (std::vector<std::string> { "memory 6 recall" })) << "Shift reaches memories 4 to 7";
    unit.value(UnitValues::modifierKeys)->setValueNotify(0, true);

    auto* hide = dynamic_cast<JLU::CVChHideButton*>(key(16));
    select(6, 1);
    press(16);
    EXPECT_TRUE(events().empty()) << "a short press hides nothing";
    hide->input(1, 0);
    tick(hide, hide->holdTimer());
    EXPECT_EQ(events(), (std::vector<std::string> { "agent HideSelected" }));
    EXPECT_TRUE(hidden(6));
    hide->input(0, 0);

    auto* scroll = dynamic_cast<JLU::CVChScrollButton*>(key(22));
    // The press scrolls at once and the two ticks once more each, 4 + 1 + 2 = 7. The key is never
    // released here, so only the shutdown can stop the repeat timer.
    scroll->input(1, 0);
    settle();
    ASSERT_TRUE(scroll->repeatTimer()->isRunning());
    tick(scroll, scroll->repeatTimer());
    EXPECT_EQ(scroll->repeatTimer()->getInterval(), 100);
    tick(scroll, scroll->repeatTimer());
    EXPECT_EQ(window->scroll(), 4 + 3);
    EXPECT_EQ(area->shutdown(), 0);
    settle();
    EXPECT_FALSE(scroll->repeatTimer()->isRunning()) << "the unit's shutdown lets the scroll go";
}

TEST_F(ChannelViewButtons, AnAgentPressedTwiceRevertsTheView)
{
    // Channels 2 and 9 are selected just to be hidden. Afterwards channel 5 alone is selected, so
    // the hidden channels and the selection that the key records have nothing in common.
    select(2, 1);
    channels[9]->findValue("selected")->setValueNotify(1, true);
    // Channel 9 is hidden before the agent runs.
    window->runAgent("HideSelected");
    select(2, 0);
    select(9, 0);
    select(5, 1);
    host_.record().clear();

    press(10);
    EXPECT_EQ(events(), (std::vector<std::string> { "agent ShowUsed" }));
    EXPECT_STREQ(JLU::ChannelViewRecords::currentAgent(map).narrowText(), "ShowUsed");
    // The view is changed past the key, so its record stays as the first press left it and the
    // second press has something to bring back.
    window->runAgent("ShowAll");
    window->setScroll(10);
    select(5, 0);
    host_.record().clear();

    press(10);
    // Reverting shows everything and then hides the recorded channels. HideSelected works on the
    // selection, so the recorded ones have to be selected for it, and the old selection can return
    // only after that: 5 on, 9 off.
    EXPECT_EQ(events(), (std::vector<std::string> { "agent ShowAll", "agent HideSelected" }));
    EXPECT_TRUE(hidden(2));
    EXPECT_TRUE(hidden(9));
    EXPECT_FALSE(hidden(5));
    EXPECT_EQ(channels[5]->findValue("selected")->getValue(), 1) << "the selection comes back";
    EXPECT_EQ(channels[9]->findValue("selected")->getValue(), 0);
    // The scroll counts shown channels. The leftmost strip was given channel 4, and with channel 2
    // hidden only 0, 1 and 3 come before it.
    EXPECT_EQ(window->scroll(), 4 - 1) << "back to the left anchor, the hidden channel 2 skipped";
}

TEST_F(ChannelViewButtons, AChannelAddedSinceTheRecordAppliesTheAgentAgain)
{
    press(10);
    // The new channel is in the mixer but not in the test's own list, hence the + 1 below. A
    // record of 40 channels no longer matches a mixer of 41, so the second press does not revert.
    host_.mixer().addChannel("Late", hostsim::HostMixer::kAudioChannel, 0);
    settle();
    // Reading the events also empties them, so the next comparison holds only the calls of the
    // second press.
    events();
    press(10);
    EXPECT_EQ(events(), (std::vector<std::string> { "agent ShowAll", "agent ShowUsed" }));
    EXPECT_EQ(JLU::ChannelViewRecords::hiddenRecord(map).size(), channels.size() + 1) << "recorded anew";

    // A selection record shorter than the mixer restores only its own channels.
    JLU::ChannelViewRecords::selectionRecord(map).assign(3, 1);
    JLU::ChannelViewRecords::selectRecorded(host(), JLU::ChannelViewRecords::selectionRecord(map), false);
    EXPECT_EQ(channels[2]->findValue("selected")->getValue(), 1);
    EXPECT_EQ(channels[3]->findValue("selected")->getValue(), 0);
}

TEST_F(ChannelViewButtons, ShowAllShowsEveryChannelAndHidesThemAgain)
{
    select(7, 1);
    window->runAgent("HideSelected");
    select(7, 0);
    select(1, 1);
    // The name is set by hand to show that key 19 leaves the recorded agent alone through both of
    // its presses.
    JLU::ChannelViewRecords::currentAgent(map) = String("ShowPlaying");
    host_.record().clear();
    press(19);
    EXPECT_EQ(events(), (std::vector<std::string> { "agent ShowAll" }));
    EXPECT_FALSE(hidden(7));
    press(19);
    EXPECT_EQ(events(), (std::vector<std::string> { "agent HideSelected" }));
    EXPECT_TRUE(hidden(7));
    EXPECT_EQ(channels[1]->findValue("selected")->getValue(), 1);
    EXPECT_STREQ(JLU::ChannelViewRecords::currentAgent(map).narrowText(), "ShowPlaying");
}

TEST_F(ChannelViewButtons, LinkAndLockWriteTheirConsoleValues)
{
    IValue* gang = consoleDevice->findValue("gangChannels");
    select(3, 1);
    press(15);
    EXPECT_EQ(gang->getValue(), 0) << "one selected channel: nothing to gang";
    select(4, 1);
    area->refresh(consoleDevice.get());
    EXPECT_EQ(key(15)->ledState(), KIV_Button::kLedDim);
    press(15);
    EXPECT_EQ(gang->getValue(), 1);

    IValue* lockRight = consoleDevice->findValue("lock-right");
    window->setZone(channels[3], "rightZone");
    area->refresh(consoleDevice.get());
    EXPECT_EQ(key(14)->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(key(13)->ledState(), KIV_Button::kLedDim);
    // The lock holds only while the key is down, so press and release are checked apart.
    key(14)->input(1, 0);
    EXPECT_EQ(lockRight->getValue(), 1);
    key(14)->input(0, 0);
    EXPECT_EQ(lockRight->getValue(), 0);
}

// The link LED follows the selection every 100 ms and the lock LEDs every "UpdateLockMessage";
// the unit hears of them when they change, and at every refresh.
TEST_F(ChannelViewButtons, TheLinkPollAndTheLockMessagesSendTheLedsOnlyWhenTheSelectionChangesThem)
{
    auto* link = dynamic_cast<JLU::CVLinkButton*>(area->findElement(JLU::CVLinkButton::kElement));
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->pollTimer(), nullptr);
    // Nothing changes between the five polls, so they may send the LED once at most; a poll that
    // sent it regardless would give 5.
    const auto sentAfterTicks = [&] {
        communication.sent.clear();
        for (int poll = 0; poll < 5; ++poll)
            tick(link, link->pollTimer());
        return communication.sent.size();
    };
    EXPECT_EQ(sentAfterTicks(), 0u) << "dark and nothing selected";
    select(3, 1);
    select(4, 1);
    settle();
    EXPECT_EQ(sentAfterTicks(), 1u) << "two selected: dim, once";
    EXPECT_EQ(link->ledState(), KIV_Button::kLedDim);
    EXPECT_EQ(sentAfterTicks(), 0u);
    select(4, 0);
    settle();
    EXPECT_EQ(sentAfterTicks(), 1u) << "dark again, once";
    communication.sent.clear();
    area->refresh(consoleDevice.get());
    settle();
    EXPECT_FALSE(communication.sent.empty()) << "a refresh sends the LED as it is";

    // The lock buttons hear "UpdateLockMessage" at every select refresh of any unit.
    const auto sentAfterLockMessages = [&] {
        communication.sent.clear();
        for (int message = 0; message < 3; ++message) {
            FMessage update("UpdateLockMessage");
            key(14)->handleMessage(update);
        }
        return communication.sent.size();
    };
    EXPECT_EQ(sentAfterLockMessages(), 0u) << "one selected channel, the LED as it was";
    // One change is followed by three messages: the first sends the LED, and the other two find it
    // as it is.
    select(3, 0);
    settle();
    EXPECT_EQ(sentAfterLockMessages(), 1u) << "nothing selected: dark, once";
}

TEST_F(ChannelViewButtons, FilterButtonsFollowTheChannelFilterSetup)
{
    IValue* filter = unit.value(UnitValues::channelFilter);
    EXPECT_EQ(filter->getValue(), 127) << "every group starts on";
    IValue* audio = consoleDevice->findValue("ch-filter:audio");
    // 127 has the bits of groups 0 to 6 set. Key 5 clears the bit of group 2, worth 4, which
    // leaves 123 and switches off the kinds bound to that group, here audio.
    press(5);
    EXPECT_EQ(filter->getValue(), 127 & ~4);
    EXPECT_EQ(audio->getValue(), 0) << "the audio kind is in group 2";
    EXPECT_EQ(key(5)->ledState(), KIV_Button::kLedDim);
    press(5);
    EXPECT_EQ(audio->getValue(), 1);

    // Audio moves to group 3: a "ChFilter" change binds the buttons again.
    setChFilterAudio(host(), 3);
    settle();
    press(6);
    EXPECT_EQ(audio->getValue(), 0);
    EXPECT_FALSE(dynamic_cast<JLU::CVChFilterButton*>(key(5))->hasKinds());
    setChFilterAudio(host(), 7);
    settle();
    EXPECT_EQ(audio->getValue(), 0) << "setting 7 is off";
    // Setting 0 does not depend on a group's bit: audio comes on although key 6 has just switched
    // group 3 off.
    setChFilterAudio(host(), 0);
    settle();
    EXPECT_EQ(audio->getValue(), 1) << "setting 0 is on";
}

} // namespace
