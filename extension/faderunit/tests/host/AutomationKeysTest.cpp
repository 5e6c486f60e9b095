/*
 * Builds one automation area on a simulated host and checks its four keys against the host's
 * automation values, in both directions. Key presses must change values or run commands, and value
 * changes must reach the LEDs. Those changes arrive as deferred updates, so a test calls settle()
 * between changing a value and reading an LED. Commands are checked through the host record, and
 * the refresh test counts the packets sent to the device.
 */
#include "extension/device/tests/PacketRecorder.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/faderunit/buttons/automation/AutomationArea.h"
#include "extension/faderunit/buttons/automation/AutomationLatchButton.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/windows/HostCommandTable.h"
#include "host/windows/HostModalMode.h"
#include "host/objects/HostRecord.h"
#include "host/transport/HostAutomation.h"
#include "host/core/HostProjectServices.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/mixer/channels/HostMixerChannels.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

// The automation area of one unit on the simulated host.
class AutomationKeys : public testing::Test {
protected:
    // "readAll" is set without notification before the build, so the on key has to take its first
    // state from the value itself. The two suspend commands must be registered for a press to run
    // them.
    AutomationKeys()
    {
        readAll()->setValueNotify(1, false);
        for (const char* name : { "Suspend Reading All", "Suspend Writing All" })
            host_.commands().registerCommand("Automation", name);
        area->build(host(), &device, JLU::AutomationArea::kAreaId);
    }

    IHostServiceDirectory* host() { return static_cast<IHostServiceDirectory*>(&host_.context()); }
    // Looks among the project's automation values, whereas "readAll" belongs to the mixer's
    // channels and has its own helper.
    IValue* setting(const char* name) { return host_.projectServices().automation().getValue(name); }
    IValue* readAll() { return host_.mixer().channels().findValue("readAll"); }
    // The element must be one of the area's keys, 0 to 3, since the result of the cast is
    // dereferenced directly.
    KIV_Button& key(uint8 element) { return *dynamic_cast<KIV_Button*>(area->findElement(element)); }
    // Delivers the deferred updates now; an LED read before this could still show the old value.
    static void settle() { UpdateHandler::instance()->triggerDeferedUpdates(nullptr); }
    // A full press and release with one settle at the end. Tests that need a key held call input()
    // themselves.
    void press(uint8 element)
    {
        key(element).input(1, 0);
        key(element).input(0, 0);
        settle();
    }

    hostsim::Host host_;
    PacketRecorder communication;
    TestUnitDevice device { KIV_Device::kFaderUnit, &communication, 4, 64, 0x30, host() };
    OPtr<JLU::AutomationArea> area = adoptRef(new JLU::AutomationArea);
};

// The on key: lit with "readAll" and no exclusion, dim with one, off without "readAll";
// a press while reading suspends reading and writing, a press without does nothing.
TEST_F(AutomationKeys, TheOnKeyShowsReadingAndSuspendsIt)
{
    EXPECT_EQ(key(0).ledState(), KIV_Button::kLedOn);
    setting("readExcludeEQ")->setValueNotify(1, true);
    settle();
    EXPECT_EQ(key(0).ledState(), KIV_Button::kLedDim);
    press(0);
    EXPECT_TRUE(host_.record().contains("command run Automation/Suspend Reading All"));
    EXPECT_TRUE(host_.record().contains("command run Automation/Suspend Writing All"));
    readAll()->setValueNotify(0, true);
    settle();
    EXPECT_EQ(key(0).ledState(), KIV_Button::kLedOff);
    // Drops the suspend lines of the first press, so an empty record afterwards means the second
    // press ran nothing.
    host_.record().clear();
    press(0);
    EXPECT_TRUE(host_.record().lines().empty()) << "not reading: nothing to suspend";
}

// The latch key at mode 3: dim, remembered; a press latches (lit), another restores 3.
TEST_F(AutomationKeys, TheLatchKeySwitchesToLatchAndBack)
{
    IValue* mode = host_.projectServices().automation().getModeValue();
    // Any mode other than latch, which is 1, would serve as the one to return to; 3 makes the
    // round trip 3, 1, 3 visible.
    mode->setValueNotify(3, true);
    settle();
    EXPECT_EQ(key(1).ledState(), KIV_Button::kLedDim);
    press(1);
    EXPECT_EQ(mode->getValue(), 1);
    EXPECT_EQ(key(1).ledState(), KIV_Button::kLedOn);
    press(1);
    EXPECT_EQ(mode->getValue(), 3);
    EXPECT_EQ(key(1).ledState(), KIV_Button::kLedDim);
}

// Preview toggles; punch is on only while held, and its release passes while modal.
TEST_F(AutomationKeys, PreviewTogglesAndPunchFollowsTheHold)
{
    press(2);
    EXPECT_EQ(setting("preview")->getValue(), 1);
    EXPECT_EQ(key(2).ledState(), KIV_Button::kLedOn);
    press(2);
    EXPECT_EQ(setting("preview")->getValue(), 0);
    key(3).input(1, 0);
    settle();
    EXPECT_EQ(setting("punchPreview")->getValue(), 1);
    EXPECT_EQ(key(3).ledState(), KIV_Button::kLedOn);
    // Modal mode begins while punch is held. If the release were ignored like a press,
    // "punchPreview" would stay at 1.
    host_.modalMode().enter();
    key(3).input(0, 0);
    settle();
    EXPECT_EQ(setting("punchPreview")->getValue(), 0);
    // Preview is 0 after the two presses above, so an accepted press would turn it to 1.
    key(2).input(1, 0);
    EXPECT_EQ(setting("preview")->getValue(), 0) << "a press while modal";
    host_.modalMode().leave();
}

// Refresh: 0 with the latch, preview and punch keys; an area without keys answers 1.
TEST_F(AutomationKeys, RefreshShowsTheKeysAgain)
{
    // Forgets the packets sent so far, so that the count below covers the refresh alone.
    communication.sent.clear();
    EXPECT_EQ(area->refresh(nullptr), 0);
    EXPECT_EQ(communication.sent.size(), 4u);
    // This area was never built, so it has no keys to show.
    EXPECT_EQ(adoptRef(new JLU::AutomationArea)->refresh(nullptr), 1);
}

} // namespace
