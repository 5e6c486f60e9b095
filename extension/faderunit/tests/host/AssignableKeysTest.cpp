/*
 * Drives the user-assignable and workspace keys on a simulated host and checks them by LED state,
 * by the host record's "command run" lines and by recorded pointer events. A user-key test assigns
 * a command to item 0, fires the poll timer so that the key looks at the command's availability,
 * and then sends press and release. No test waits for real time: timers are delivered by hand as
 * messages, and the messenger queue is emptied explicitly. The last test gets its keys from the
 * button controller, which works with the shared values instance as well.
 */
#include "extension/device/tests/PacketRecorder.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/faderunit/buttons/JLU_BtnCtrl.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/faderunit/buttons/userassign/UserAssignableArea.h"
#include "extension/faderunit/buttons/userassign/UserAssignableButton.h"
#include "extension/faderunit/buttons/workspace/WorkspaceArea.h"
#include "extension/faderunit/buttons/workspace/WorkspaceButton.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/assign/IKIV_UserAssign.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"
#include "extension/settings/console/IKIV_Setup.h"

#include "host/core/Host.h"
#include "host/windows/HostCommandTable.h"
#include "host/core/HostContext.h"
#include "host/objects/HostObject.h"
#include "host/objects/HostRecord.h"
#include "host/mixer/consoles/HostConsoleDeviceService.h"

#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/input/SyntheticPointerRecorder.h"
#include "ui/application/timers/UTimer.h"
#include "ui/views/window/PlatformScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Quillmark;
using JLU::UserAssignableButton;

namespace {

// User-assignable key 0 of fader unit 0, with the unit's setup tree in the host's setup.
class AssignableKeys : public testing::Test {
protected:
    // The setup tree has to be in the host's tree before an assignment is made, because assign()
    // reaches the assignments through the host. The key is attached last, when unit values and the
    // command exist.
    AssignableKeys()
    {
        host_.tree().addChild(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        unit.create(host());
        host_.commands().registerCommand("Edit", "Undo");
        key->attach();
    }
    // The key holds a pointer to unit, so it goes first. Messages still queued are then dispatched
    // while the unit's values exist, and the values are released after that.
    ~AssignableKeys() override
    {
        key = nullptr;
        FMessenger::instance()->dispatchMessages();
        unit.release();
    }

    IHostServiceDirectory* host() { return static_cast<IHostServiceDirectory*>(&host_.context()); }
    // Writes item 0 of bank 0, the item the fixture's key follows, and dispatches so that the key
    // has heard of the change on return. A failed ASSERT leaves this helper but not the calling
    // test.
    void assign(const char* category, const char* command, bool repeat)
    {
        kiv_setup::IKIV_UserAssign* tree = getFaderUserAssign(host(), 0);
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->getBank(0)->setItem(0, category, command, repeat, u""), kResultOk);
        FMessenger::instance()->dispatchMessages();
    }
    void fire(int32 tag) { fire(key.get(), tag); }
    // Hands the target the message its timer would send, with the timer itself as the object, so a
    // tick takes no waiting. It is static with an explicit target because the controller test
    // fires timers of a key that is not the fixture's.
    static void fire(UserAssignableButton* target, int32 tag)
    {
        FMessage message("Timer");
        message.setObject("Timer", target->timer(tag), false);
        target->handleMessage(message);
    }
    // 1 presses and 0 releases. The dispatch handles whatever the input queued before the test
    // looks at the result.
    void press(int32 value)
    {
        key->input(value, 0);
        FMessenger::instance()->dispatchMessages();
    }
    // Counts whole lines that equal the text, over the entire record. Nothing clears the record
    // here, so counts add up within a test.
    long runs(const std::string& command)
    {
        const std::vector<std::string>& lines = host_.record().lines();
        return std::count(lines.begin(), lines.end(), "command run " + command);
    }

    // Members are destroyed in reverse order, so the setup outlives the host whose tree was given
    // a plain pointer to it. Likewise host_ precedes device and key, whose initialisers call
    // host(), and unit and map precede the key that points to them.
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup(nullptr));
    hostsim::Host host_;
    PacketRecorder communication;
    TestUnitDevice device { KIV_Device::kFaderUnit, &communication, 4, 64, 0x30, host() };
    JLU::UnitValues unit;
    JLU::StripMap map;
    OPtr<UserAssignableButton> key = adoptRef(new UserAssignableButton(host(), &device, 6, 0, &unit, &map));
};

// With the repeat flag the command runs at the press, 600 ms later and then every 100 ms
// until the release; the poll leaves the LED alone once the key ran its command.
TEST_F(AssignableKeys, AHeldKeyRepeatsItsCommand)
{
    assign("Edit", "Undo", true);
    // Without this tick the test would depend on the real poll interval to learn that the command
    // can run.
    fire(UserAssignableButton::kPollTimer);
    EXPECT_TRUE(key->commandAvailable());
    EXPECT_EQ(key->ledState(), KIV_Button::kLedDim);
    press(1);
    EXPECT_EQ(runs("Edit/Undo"), 1);
    EXPECT_EQ(key->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(key->timer(UserAssignableButton::kRepeatTimer)->getInterval(), 600);
    fire(UserAssignableButton::kRepeatTimer);
    EXPECT_EQ(key->timer(UserAssignableButton::kRepeatTimer)->getInterval(), 100);
    // The second tick brings the total to three runs: one at the press and one for each tick.
    fire(UserAssignableButton::kRepeatTimer);
    EXPECT_EQ(runs("Edit/Undo"), 3);
    fire(UserAssignableButton::kPollTimer);
    EXPECT_EQ(key->ledState(), KIV_Button::kLedOn) << "the poll leaves the LED once the command ran";
    press(0);
    EXPECT_FALSE(key->timer(UserAssignableButton::kRepeatTimer)->isRunning());
    EXPECT_EQ(key->ledState(), KIV_Button::kLedDim);

    // The same command without the repeat flag: the count goes from 3 to 4 for the whole press and
    // release.
    assign("Edit", "Undo", false);
    press(1);
    press(0);
    EXPECT_EQ(runs("Edit/Undo"), 4);
    EXPECT_FALSE(key->timer(UserAssignableButton::kRepeatTimer)->isRunning()) << "no repeat flag";
}

// A command the host cannot run leaves the key dark and a press does nothing; while the
// host is modal a press is ignored.
TEST_F(AssignableKeys, ACommandTheHostCannotRunLeavesTheKeyDark)
{
    assign("Edit", "Undo", true);
    // Disabled after the assignment but before the poll, so the tick below is what has to notice
    // it.
    host_.commands().setCommandEnabled("Edit", "Undo", false);
    fire(UserAssignableButton::kPollTimer);
    EXPECT_FALSE(key->commandAvailable());
    EXPECT_EQ(key->ledState(), KIV_Button::kLedOff);
    press(1);
    press(0);
    EXPECT_EQ(runs("Edit/Undo"), 0);
}

// "Come Here Mouse" puts the pointer at the centre of the work area of the monitor the
// unit's window was placed on; an unknown monitor moves nothing.
TEST_F(AssignableKeys, ComeHereMouseCentresThePointerOnTheUnitsMonitor)
{
    // The recorder lives on the stack and stands in for the system pointer, so it must be
    // uninstalled before the test returns. Its events can still be read after that.
    platform::SyntheticPointerRecorder pointer;
    platform::ISyntheticPointer::setSystem(&pointer);
    // Monitor 1 spans x 1920 to 3840 and y 0 to 1201. Its centre is (1920 + 3840) / 2 = 2880 and
    // 1201 / 2 = 600, the odd height showing that the half is dropped.
    PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 1920, 1080), Rect(1920, 0, 3840, 1201) });
    assign("VORDA", "Come Here Mouse", false);
    fire(UserAssignableButton::kPollTimer);
    EXPECT_TRUE(key->commandAvailable());
    unit.setDisplayMonitorIndex(1);
    press(1);
    press(0);
    // Two monitors exist, so index 5 matches none. The single event expected below proves that
    // this press moved nothing.
    unit.setDisplayMonitorIndex(5);
    press(1);
    press(0);
    // The monitor list and the system pointer are global, so both are put back for the tests that
    // follow.
    PlatformScreen::setHeadlessMonitors({});
    platform::ISyntheticPointer::setSystem(nullptr);
    EXPECT_EQ(pointer.events, (std::vector<std::string> { "move 2880 600" }));
}

// Workspace key 2 runs "Workspace 3", lit while pressed and dim after.
TEST_F(AssignableKeys, AWorkspaceKeyRunsItsWorkspace)
{
    // Key numbers start at 0 and workspace names at 1, so key 2 looks for "Workspace 3".
    host_.commands().registerCommand("Workspaces", "Workspace 3");
    OPtr<JLU::WorkspaceButton> workspace = adoptRef(new JLU::WorkspaceButton(host(), &device, 2, 2, 2));
    workspace->input(1, 0);
    EXPECT_EQ(workspace->ledState(), KIV_Button::kLedOn);
    workspace->input(0, 0);
    EXPECT_EQ(workspace->ledState(), KIV_Button::kLedDim);
    EXPECT_EQ(runs("Workspaces/Workspace 3"), 1);
}

// The button controller makes the workspace area (2) with keys 0 to 3, dim, and the
// user-assignable area (6) with keys 0 to 2, attached to their items; its shutdown lets a
// held key go, which ends the key's repeat.
TEST_F(AssignableKeys, TheButtonControllerBuildsTheWorkspaceAndUserAssignableAreas)
{
    host_.commands().registerCommand("Workspaces", "Workspace 2");
    assign("Edit", "Undo", true);
    // The shared values are created before the controller is built and destroyed after it has
    // gone, at the end of the test.
    JLU::SharedValues::getInstance().create(host());
    JLU::UnitState state;
    const OPtr<TrackMixer::IConsoleDevice> consoleDevice
        = adoptRef(host_.consoleDevices().getConsoleDevice("VORDA Sumdeck-1", nullptr, "JLU"));
    OPtr<JLU::JLU_BtnCtrl> buttons = adoptRef(new JLU::JLU_BtnCtrl(consoleDevice.get(), &map));
    buttons->build(host(), &device, &unit, &state);

    KIV_Area* workspaces = buttons->findArea(JLU::WorkspaceArea::kAreaId);
    KIV_Area* userKeys = buttons->findArea(JLU::UserAssignableArea::kAreaId);
    ASSERT_NE(workspaces, nullptr);
    ASSERT_NE(userKeys, nullptr);
    // Runs one past the last workspace key, so that element 4 proves the area ends there; elements
    // 3 and 4 do the same for the user keys. A missing element and one of another type both give
    // null from the cast.
    for (uint8 element = 0; element < 5; ++element) {
        auto* workspace = dynamic_cast<JLU::WorkspaceButton*>(workspaces->findElement(element));
        EXPECT_EQ(workspace != nullptr, element < 4) << int(element);
        if (workspace) {
            EXPECT_EQ(workspace->ledState(), KIV_Button::kLedDim) << int(element);
        }
        EXPECT_EQ(dynamic_cast<UserAssignableButton*>(userKeys->findElement(element)) != nullptr, element < 3)
            << int(element);
    }
    workspaces->findElement(1)->input(1, 0);
    workspaces->findElement(1)->input(0, 0);
    EXPECT_EQ(runs("Workspaces/Workspace 2"), 1);

    // This is the controller's own key for item 0, a different object from the fixture's key.
    // Input goes to this one alone, so one press counts as one run.
    auto* first = dynamic_cast<UserAssignableButton*>(userKeys->findElement(0));
    fire(first, UserAssignableButton::kPollTimer);
    first->input(1, 0);
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(runs("Edit/Undo"), 1);
    EXPECT_TRUE(first->timer(UserAssignableButton::kRepeatTimer)->isRunning());
    // The key is still held: no release was sent, so the stopped timer and dim LED below come from
    // the shutdown. The pointer first stays usable because the controller is not let go until
    // later.
    buttons->shutdown();
    FMessenger::instance()->dispatchMessages();
    EXPECT_FALSE(first->timer(UserAssignableButton::kRepeatTimer)->isRunning());
    EXPECT_EQ(first->ledState(), KIV_Button::kLedDim);

    // Lets the controller go and empties the queue while the shared values still exist; destroying
    // them first would leave late messages without them.
    buttons = nullptr;
    FMessenger::instance()->dispatchMessages();
    JLU::SharedValues::destroyInstance();
}

} // namespace
