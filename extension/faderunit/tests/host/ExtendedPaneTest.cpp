/*
 * Drives a fader unit's extended pane on a simulated host by pressing its keys, then checks the
 * unit's values, the key LEDs and the lines the host recorded. In the area, elements 1 and 2 are
 * the up and down arrows, 3 to 11 choose a section, and 12 to 19 choose a slot or page. A press
 * changes the unit's values, above all paneSection2 (the function shown) and paneSlot (its page).
 * Dependents hear of this through deferred updates and queued messages, so a test has to settle
 * before it reads what they did.
 */
#include "extension/faderunit/tests/host/FaderUnitRig.h"
#include "extension/faderunit/tests/host/ValueWatch.h"
#include "extension/device/tests/PacketRecorder.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/faderunit/buttons/extendedpane/ExtendedPaneArrowButton.h"
#include "extension/faderunit/buttons/extendedpane/ExtendedPaneButton.h"
#include "extension/faderunit/buttons/extendedpane/ExtendedPaneControlArea.h"
#include "extension/faderunit/buttons/extendedpane/ExtendedPaneSlotButton.h"
#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_Setup.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/objects/HostRecord.h"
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
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Quillmark;
using UnitValues = JLU::UnitValues;

namespace {

// The extended-pane area of unit 0 on the simulated host's console device "VORDA
// Sumdeck-1", with the setup's default "SectionControl".
class ExtendedPane : public FaderUnitRig {
protected:
    ExtendedPane()
        : FaderUnitRig(Settings::kInTree)
    {
        // The channel and the console device exist before the area, whose constructor takes the
        // device along with pointers to the map and state members.
        host_.mixer().addChannel("Vox", hostsim::HostMixer::kAudioChannel, 0);
        consoleDevice = adoptRef(host_.consoleDevices().getConsoleDevice("VORDA Sumdeck-1", nullptr, "JLU"));
        area = adoptRef(new JLU::ExtendedPaneControlArea(host(), &device, &unit, &map, &state, consoleDevice.get()));
        area->build();
        settle();
        // Building the area may leave lines in the record; clearing them lets the first events()
        // call return just what the test itself caused.
        host_.record().clear();
    }
    ~ExtendedPane() override
    {
        // The area goes first because releaseUnit() settles what it left pending and then releases
        // the unit's values. The shared state is a singleton, so it is destroyed here to keep one
        // test's links out of the next.
        area = nullptr;
        releaseUnit();
        JLU::SharedState::destroyInstance();
    }

    KIV_Button* key(uint8 element) const { return dynamic_cast<KIV_Button*>(area->findElement(element)); }
    // Gives null for an element that is not a section button, and callers don't check, so pass 3
    // to 11.
    JLU::ExtendedPaneButton* section(uint8 element) const
    {
        return dynamic_cast<JLU::ExtendedPaneButton*>(area->findElement(element));
    }
    // A full press and release. Settling comes after both, so the values read next already include
    // the deferred work of the press.
    void press(uint8 element)
    {
        key(element)->input(1, 0);
        key(element)->input(0, 0);
        settle();
    }
    // Takes the place of the rig's events() to allow another device name. It empties the whole
    // record, including lines of other devices, so a second call can't look back at the same
    // press.
    std::vector<std::string> events(const std::string& device = "VORDA Sumdeck-1")
    {
        std::vector<std::string> lines;
        const std::string prefix = "console device " + device + " ";
        // Keeps lines that begin with the prefix and cuts it off: "console device VORDA Sumdeck-1
        // section eq" becomes "section eq".
        for (const std::string& line : host_.record().lines()) {
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line.substr(prefix.size()));
        }
        host_.record().clear();
        return lines;
    }
    IValue* own(UnitValues::Role role) const { return unit.value(role); }

    JLU::StripMap map;
    JLU::UnitState state;
    OPtr<TrackMixer::IConsoleDevice> consoleDevice;
    OPtr<JLU::ExtendedPaneControlArea> area;
};

TEST_F(ExtendedPane, SectionButtonsTakeTheirSectionsAndToggleWithTheOverview)
{
    for (uint8 element = 3; element <= 11; ++element)
        EXPECT_EQ(section(element)->section(), element - 3) << "the default setting: sections 0 to 8 in order";
    // Dim marks a key that has a section which is not shown; a key without a section is off.
    EXPECT_EQ(key(11)->ledState(), KIV_Button::kLedDim);
    press(11);
    EXPECT_EQ(own(UnitValues::paneSection)->getValue(), UnitValues::kEqSection);
    EXPECT_EQ(own(UnitValues::paneSection2)->getValue(), UnitValues::kEqSection);
    EXPECT_EQ(key(11)->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(key(3)->ledState(), KIV_Button::kLedDim);
    EXPECT_EQ(events(), (std::vector<std::string> { "section eq" }));
    press(11);
    EXPECT_EQ(own(UnitValues::paneSection2)->getValue(), UnitValues::kOverviewSection);
    EXPECT_EQ(key(11)->ledState(), KIV_Button::kLedDim);
}

TEST_F(ExtendedPane, EachSectionRemembersItsPage)
{
    press(7); // sends
    // Page 5 is set while the sends are shown, so it is the sends' page that has to come back
    // later.
    own(UnitValues::paneSlot)->setValueNotify(5, true);
    settle();
    press(7); // back to the overview, whose page is 0
    EXPECT_EQ(own(UnitValues::paneSlot)->getValue(), 0);
    press(7);
    EXPECT_EQ(own(UnitValues::paneSlot)->getValue(), 5);
}

// The page recall steps the slot away silently and back, so that its dependents (the strips'
// knobs and buttons, which rebind) are told once, of the recalled page.
TEST_F(ExtendedPane, ThePageRecallTellsTheSlotsDependentsOnceOfTheRecalledPage)
{
    press(7); // sends
    own(UnitValues::paneSlot)->setValueNotify(5, true);
    settle();
    // The watch starts after page 5 has settled, so its list holds just the two presses: 0 for the
    // overview, then 5 for the sends.
    ValueWatch watch(host(), own(UnitValues::paneSlot));
    press(7); // the overview's page
    press(7); // the sends' page again
    EXPECT_EQ(watch.seen, (std::vector<int32> { 0, 5 }));

    press(7);
    watch.seen.clear();
    // The message waits in the queue until settle() delivers it to the group, where the section
    // buttons, elements 3 to 11, each answer with page 0.
    FMessenger::instance()->postToGroup(unit.group(UnitValues::paneGroup), new FMessage("UpdateEP"));
    settle();
    EXPECT_EQ(watch.seen, std::vector<int32>(9, 0)) << "with the overview shown each of the nine re-applies it";
}

// A slot key that opens a plug-in and an arrow that re-announces the plug-in page at its
// end step their value away silently and back: the strips' knobs and buttons and the other
// slot keys hear of the slot or page once, never of the neighbour, so the host's mixer is
// not scrolled to the neighbouring insert on the way.
TEST_F(ExtendedPane, OpeningAPlugInAndTheLastPageTellTheirWatchersOnce)
{
    hostsim::HostMixerObject& keys = host_.mixer().addChannel("Keys", hostsim::HostMixer::kAudioChannel, 0);
    hostsim::HostMixerObject& inserts = *keys.part("Inserts");
    // Slots 2 and 3 get effect type 1, slots 0 and 1 type 0. The neighbour of the slot opened
    // below is thus loaded too, and a step through it would show.
    for (int32 slot = 0; slot < 4; ++slot) {
        hostsim::HostMixerObject& entry = inserts.addObject("Insert");
        entry.addValue("effectType", adoptRef(new UIntValue(0, 40))).setValueNotify(slot >= 2 ? 1 : 0, false);
        entry.addObject("Plug");
    }
    map.focusChannelA = &keys;
    press(9); // inserts
    // Both watches are made after the inserts are chosen, so that the change of section is not
    // counted.
    ValueWatch insertSlot(host(), own(UnitValues::pluginSlot));
    ValueWatch focus(host(), consoleDevice->findValue("mixerFocusInserts"));
    // Slot keys start at element 12 for slot 0, so element 14 is slot 2.
    press(14); // the plug-in of insert slot 2
    ASSERT_EQ(own(UnitValues::paneSection2)->getValue(), UnitValues::kPluginSection);
    EXPECT_EQ(insertSlot.seen, std::vector<int32> { 2 });
    // The focus value is the slot number plus one: slot 2 gives 3, and a 4 would mean that slot 3
    // had been passed on the way.
    EXPECT_EQ(std::count(focus.seen.begin(), focus.seen.end(), 4), 0) << "never the key of slot 3, the neighbour";

    ValueWatch page(host(), own(UnitValues::panePage));
    // The page stays 0, yet its watchers must hear that 0 once, which a plain write of an
    // unchanged value might not bring about.
    press(2); // down on the first page
    EXPECT_EQ(page.seen, std::vector<int32> { 0 });
    auto* firstPage = dynamic_cast<JLU::ExtendedPaneSlotButton*>(key(12));
    auto* lastPage = dynamic_cast<JLU::ExtendedPaneSlotButton*>(key(19));
    EXPECT_TRUE(firstPage->blinkTimer()->isRunning()) << "the first page's key blinks";
    EXPECT_FALSE(lastPage->blinkTimer()->isRunning());
}

// A project reset in the plug-in function forgets the unit's edited channels and its open
// insert, closes the editor twice and returns the knobs to the overview.
TEST_F(ExtendedPane, AResetInThePlugInFunctionForgetsTheEditedChannels)
{
    hostsim::HostMixerObject& keys = host_.mixer().addChannel("Keys", hostsim::HostMixer::kAudioChannel, 0);
    hostsim::HostMixerObject& drums = host_.mixer().addChannel("Drums", hostsim::HostMixer::kAudioChannel, 0);
    map.focusChannelA = &keys;
    map.focusChannelB = &drums;
    map.openInsertList = &keys;
    // The channel itself serves as the open plug-in, since the test looks only at whether the
    // pointer is cleared.
    map.openPlugin = static_cast<TrackMixer::IMixerObject*>(&keys);
    own(UnitValues::paneSection2)->setValueNotify(UnitValues::kPluginSection, false);
    section(3)->resetToOverview();
    settle();
    EXPECT_FALSE(map.focusChannelA || map.focusChannelB || map.openInsertList || map.openPlugin);
    EXPECT_EQ(own(UnitValues::paneSection2)->getValue(), UnitValues::kOverviewSection);
    const std::vector<std::string> shown = events();
    // Stops the test before begin() + 2 could run past the end. Later events may follow the two
    // that are compared.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 2),
        (std::vector<std::string> { "close editor", "close editor" }));
}

TEST_F(ExtendedPane, ASectionControlChangeReassignsThePane)
{
    press(11);
    // The setting is one above the section it gives: 10 gives section 9, and 0 gives none. Button
    // 9 is element 11, button 1 element 3.
    setSectionControlButton9(host(), 10);
    settle();
    EXPECT_EQ(section(11)->section(), 9) << "VCA";
    // The EQ shown came from the key that was just reassigned, so the pane falls back to the
    // overview.
    EXPECT_EQ(own(UnitValues::paneSection2)->getValue(), UnitValues::kOverviewSection);
    setSectionControlButton1(host(), 0);
    settle();
    EXPECT_EQ(section(3)->section(), JLU::ExtendedPaneButton::kNoSection);
    EXPECT_EQ(key(3)->ledState(), KIV_Button::kLedOff);
    press(3);
    EXPECT_EQ(own(UnitValues::paneSection2)->getValue(), UnitValues::kOverviewSection) << "no section: no press";
}

TEST_F(ExtendedPane, ArrowsStepThePageWithinTheFunctionsLimits)
{
    press(11); // EQ: four bands, the up arrow goes down
    auto* up = dynamic_cast<JLU::ExtendedPaneArrowButton*>(key(1));
    auto* down = dynamic_cast<JLU::ExtendedPaneArrowButton*>(key(2));
    EXPECT_FALSE(up->isAvailable());
    // Four bands make pages 0 to 3, so the fourth press finds no further step and the page stays
    // 3.
    for (int32 expected : { 1, 2, 3, 3 }) {
        press(2);
        EXPECT_EQ(own(UnitValues::paneSlot)->getValue(), expected);
    }
    EXPECT_FALSE(down->isAvailable());
    press(1);
    press(1);
    EXPECT_EQ(own(UnitValues::paneSlot)->getValue(), 1);

    // Held, the arrow repeats until the limit.
    down->input(1, 0);
    // Read without settling: the press itself steps from 1 to 2, and the timer only adds the
    // repeats.
    EXPECT_EQ(own(UnitValues::paneSlot)->getValue(), 2);
    ASSERT_TRUE(down->repeatTimer()->isRunning());
    // A hand-made timer message replaces the wait for a real tick. It steps from 2 to 3, the last
    // page, where the repeat has to stop itself although the key is still held.
    FMessage timer("Timer");
    timer.setObject("Timer", down->repeatTimer(), false);
    down->handleMessage(timer);
    EXPECT_EQ(own(UnitValues::paneSlot)->getValue(), 3);
    EXPECT_FALSE(down->repeatTimer()->isRunning()) << "no step is left";
    down->input(0, 0);
}

TEST_F(ExtendedPane, SlotButtonsSelectTheSlotOfTheFunction)
{
    press(7); // sends
    // Element 15 is slot 3, counted from element 12.
    press(15);
    EXPECT_EQ(own(UnitValues::paneSlot)->getValue(), 3);
    EXPECT_EQ(key(15)->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(key(12)->ledState(), KIV_Button::kLedDim);
    EXPECT_EQ(consoleDevice->findValue("mixerFocusSends")->getValue(), 4) << "the host's mixer scrolls to slot 4";
    // Five modules fill slots 0 to 4 on elements 12 to 16, so element 17 is the first key with
    // nothing to select and is off, not dim.
    press(10); // compressor: five modules
    EXPECT_EQ(key(17)->ledState(), KIV_Button::kLedOff);
}

TEST_F(ExtendedPane, AnotherConsoleDeviceReachesEverySlotButton)
{
    const OPtr<TrackMixer::IConsoleDevice> second
        = adoptRef(host_.consoleDevices().getConsoleDevice("VORDA Sumdeck-2", nullptr, "JLU"));
    press(9); // inserts: 8 or 16 slots without focus channels
    // Slot 7 is chosen before the new device arrives, so the refresh alone must write its focus, 7
    // + 1 = 8, to that device.
    own(UnitValues::paneSlot)->setValueNotify(7, true);
    settle();
    area->refresh(second.get());
    EXPECT_EQ(second->findValue("mixerFocusInserts")->getValue(), 8) << "the key of slot 7";
    // The extra slot buttons are reached through their own list. Each one's slot is selected and
    // the button refreshed directly, and the value is read on the second device, so it is the
    // handed-over device that is checked.
    for (const OPtr<JLU::ExtendedPaneSlotButton>& slot : area->extraSlotButtons()) {
        own(UnitValues::paneSlot)->setValueNotify(slot->slot(), true);
        settle();
        slot->refresh();
        EXPECT_EQ(second->findValue("mixerFocusInserts")->getValue(), slot->slot() + 1)
            << "slot " << int(slot->slot()) << " has the new console device";
    }
}

} // namespace
