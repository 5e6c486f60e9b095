#include "extension/masterunit/assign/AssinableBtn.h"
#include "extension/masterunit/comm/CommBtn.h"
#include "extension/masterunit/unit/JMU.h"
#include "extension/masterunit/unit/JMU_BtnCtrl.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/edit/ProjectBtn.h"
#include "extension/masterunit/framebuffer/RFBServer.h"
#include "extension/masterunit/wheel/SplitBtn.h"
#include "extension/masterunit/edit/ToolBtn.h"

#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/assign/IKIV_UserAssign.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"
#include "extension/tests/support/ADRController.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestClock.h"
#include "extension/tests/support/TestHost.h"

#include "base/modules/host/IProjectNotification.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;
using JMU::AssinableBtn;
using JMU::JMU_SharedValues;

namespace {

using Commands = std::vector<std::pair<std::string, std::string>>;

// Every packet sent to the unit with the session it went on, and the host role the test sets.
class AssignCore final : public UnitCommunicationDouble {
public:
    int16 hostRole() override { return role; }
    uint8 sendToUnit(int32, uint16, const std::vector<uint8>& packet, uint8, uint8 useMonitor) override
    {
        sent.push_back(packet);
        onMonitor.push_back(useMonitor);
        return 1;
    }

    int16 role { 0 };
    std::vector<std::vector<uint8>> sent;
    std::vector<uint8> onMonitor;
};

// The master unit of a "Tessly" host with an ADR controller, commands, modal mode and an
// active project; the keys made by a test share one last-key value.
class AssignableKeys : public ::testing::Test {
protected:
    AssignableKeys()
    {
        host.offerFrameworkUpdates();
        host.offerHostValues();
        host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(m_setup.get()));
        host.commandTable();
        host.modalMode();
        host.idleService();
        host.offer<IHostControllerInstances>(adr.get());
        host.applicationInfo().name = "Tessly";
        project->zoom = adoptRef(new ExtensionTest::Zoom(0, 60));
        host.projects().activate(project.get());
        unit = adoptRef(new JMU::JMU(&host, &core, 5, 32, 0x10));
    }
    ~AssignableKeys() override
    {
        unit = nullptr;
        deliver();
    }
    static void tick(UTimer* timer)
    {
        FMessage message("Timer");
        message.setObject("Timer", timer, false);
        timer->getTarget()->handleMessage(message);
    }
    static void deliver()
    {
        ExtensionTest::IdlePump::deliver();
        FMessenger::instance()->dispatchMessages();
    }
    OPtr<AssinableBtn> userKey(uint8 ledId)
    {
        return adoptRef(new AssinableBtn(&host, unit.get(), &unit->sharedValues(), lastKey.get(),
            AssinableBtn::kUserArea, ledId, nullptr, nullptr));
    }
    OPtr<AssinableBtn> editKey(uint8 ledId, const char8* name)
    {
        return adoptRef(new AssinableBtn(
            &host, unit.get(), &unit->sharedValues(), lastKey.get(), AssinableBtn::kEditArea, ledId, "Edit", name));
    }
    kiv_setup::IKIV_UserAssignBank* userBank(int32 bank)
    {
        const OPtr<kiv_setup::IKIV_UserAssign> tree = adoptRef(
            queryInterfaceOf<kiv_setup::IKIV_UserAssign>(findSetupItem("JMX-100", &host, "UserAssign")));
        return tree ? tree->getBank(bank) : nullptr;
    }
    void assign(int32 bank, int32 index, const char8* category, const char8* command, bool repeat)
    {
        kiv_setup::IKIV_UserAssignBank* assigned = userBank(bank);
        ASSERT_NE(assigned, nullptr);
        ASSERT_EQ(assigned->setItem(index, category, command, repeat, u""), kResultOk);
        deliver();
    }
    void setModifiers(int32 bits) { unit->sharedValues().value(JMU_SharedValues::kModifiers)->setValueNotify(bits, true); }
    int32 shared(JMU_SharedValues::Entry entry) { return unit->sharedValues().value(entry)->getValue(); }
    Commands& commands() { return host.calls().commandsPerformed; }
    void closeProject()
    {
        host.projects().activate(nullptr);
        const std::vector<IProjectNotification*> told = host.projects().notifications();
        for (IProjectNotification* notification : told)
            notification->projectClosed(project->face());
    }

    ExtensionTest::TestHost host;
    AssignCore core;
    OPtr<ExtensionTest::ADRController> adr = adoptRef(new ExtensionTest::ADRController);
    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    OPtr<UIntValue> lastKey = adoptRef(new UIntValue(0, 255));
    OPtr<JMU::JMU> unit;

private:
    ExtensionTest::SettingsFile m_settings;
    OPtr<KIV_Setup> m_setup = adoptRef(new KIV_Setup(nullptr));
};

} // namespace

// A user key takes its command from the current bank; the touch-panel banks reach keys 13 to
// 24 on their side 1. A held key with the repeat flag runs its command at the button timer,
// 600 ms after that and then every 100 ms; without the flag once per press.
TEST_F(AssignableKeys, AUserKeyRunsItsAssignmentAndRepeats)
{
    assign(0, 2, "Edit", "Undo", false);
    assign(2, 14, "Transport", "Forward", true);
    const OPtr<AssinableBtn> key = userKey(3);
    EXPECT_EQ(key->commandName(), "Undo");
    setUserAssignBank(&host, 2);
    setUserAssignFlag(&host, 1);
    deliver();
    EXPECT_EQ(key->commandName(), "Forward");
    EXPECT_TRUE(key->repeatEnabled());

    key->input(1, 0);
    EXPECT_TRUE(commands().empty()) << "the command runs from the button timer";
    ASSERT_TRUE(key->buttonTimer()->isRunning());
    tick(key->buttonTimer());
    EXPECT_EQ(key->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(shared(JMU_SharedValues::kUserAssignLeds), 1 << 3);
    EXPECT_EQ(key->repeatTimer()->getInterval(), AssinableBtn::kFirstRepeatMs);
    tick(key->repeatTimer());
    EXPECT_EQ(key->repeatTimer()->getInterval(), AssinableBtn::kRepeatMs);
    tick(key->repeatTimer());
    EXPECT_EQ(commands(), (Commands(3, { "Transport", "Forward" })));
    key->input(0, 0);
    EXPECT_FALSE(key->repeatTimer()->isRunning());
    EXPECT_EQ(key->ledState(), KIV_Button::kLedDim);
    EXPECT_EQ(shared(JMU_SharedValues::kUserAssignLeds), 0);

    setUserAssignBank(&host, 0);
    deliver();
    key->input(1, 0);
    tick(key->buttonTimer());
    EXPECT_FALSE(key->repeatTimer()->isRunning()) << "no repeat without the flag";
    key->input(0, 0);
    EXPECT_EQ(commands().back(), (std::pair<std::string, std::string>("Edit", "Undo")));
}

// Entering a modal dialog while a key is held stops its repeat and shows it released, and so
// does the unit going away; presses and releases while modal are swallowed; a command the host
// cannot run leaves the key off.
TEST_F(AssignableKeys, ModalModeTheUnitsEndAndUnavailableCommands)
{
    assign(0, 0, "Transport", "Forward", true);
    const OPtr<AssinableBtn> key = userKey(1);
    key->input(1, 0);
    tick(key->buttonTimer());
    ASSERT_TRUE(key->repeatTimer()->isRunning());
    unit->shutdown(0);
    EXPECT_FALSE(key->repeatTimer()->isRunning());
    EXPECT_EQ(key->ledState(), KIV_Button::kLedDim);
    key->input(1, 0);
    tick(key->buttonTimer());
    ASSERT_TRUE(key->repeatTimer()->isRunning());
    host.modalMode().set(true);
    EXPECT_FALSE(key->repeatTimer()->isRunning());
    EXPECT_EQ(key->ledState(), KIV_Button::kLedDim);
    key->input(1, 0);
    EXPECT_FALSE(key->buttonTimer()->isRunning());
    host.modalMode().set(false);

    host.commandTable().disable("Transport", "Forward");
    key->refreshLed();
    EXPECT_EQ(key->ledState(), KIV_Button::kLedOff);
    key->input(1, 0);
    EXPECT_FALSE(key->buttonTimer()->isRunning());
}

// In the ADR bank keys 8, 10, 11 and 12 switch the controller's modes on and show them, and
// key 9 switches "Transport"; on another host, or while this host does not manage the units,
// bank 5 is bank 0.
TEST_F(AssignableKeys, TheADRBankSwitchesTheControllersModes)
{
    assign(0, 10, "Edit", "Undo", false);
    setUserAssignBank(&host, AssinableBtn::kADRBank);
    deliver();
    const OPtr<AssinableBtn> review = userKey(11);
    const OPtr<AssinableBtn> transport = userKey(AssinableBtn::kTransportKey);
    EXPECT_EQ(review->ledState(), KIV_Button::kLedDim);
    review->input(1, 0);
    review->input(0, 0);
    EXPECT_EQ(adr->value("review").getValue(), 1);
    deliver();
    EXPECT_EQ(review->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(shared(JMU_SharedValues::kUserAssignLeds), 1 << 11);
    EXPECT_TRUE(commands().empty());

    const uint8 before = getTransportSetupValue(&host);
    for (int32 press = 1; press <= 2; ++press) {
        transport->input(1, 0);
        transport->input(0, 0);
        deliver();
        EXPECT_EQ(getTransportSetupValue(&host) != before, press == 1) << "press " << press;
        EXPECT_EQ(transport->ledState(), getTransportSetupValue(&host) ? KIV_Button::kLedOn : KIV_Button::kLedDim);
    }

    adr->close();
    EXPECT_EQ(review->ledState(), KIV_Button::kLedOff);
    EXPECT_TRUE(adr->receivers.empty());

    core.role = 1;
    const OPtr<AssinableBtn> outside = userKey(11);
    EXPECT_EQ(outside->commandName(), "Undo") << "outside host role 0 the bank is bank 0";
}

// The edit area's keys run at the press and mark the key in the area's value; paste runs its
// relative form while the fine modifier alone is held.
TEST_F(AssignableKeys, EditKeysRunAtThePressAndPasteFollowsTheModifiers)
{
    const OPtr<AssinableBtn> cut = editKey(7, "Cut");
    const OPtr<AssinableBtn> paste = editKey(AssinableBtn::kPasteKey, "Paste");
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(10, 9, 0, 255, 0, true).packet());
    cut->input(1, 0);
    EXPECT_EQ(lastKey->getValue(), 7);
    EXPECT_EQ(cut->ledState(), KIV_Button::kLedOn);
    cut->input(0, 0);
    for (const auto& [bits, command] : std::vector<std::pair<int32, std::string>> {
             { 2, "Paste Relative to Cursor" }, { 3, "Paste" }, { 0, "Paste" } }) {
        setModifiers(bits);
        paste->input(1, 0);
        paste->input(0, 0);
        EXPECT_EQ(commands().back().second, command) << "modifiers " << bits;
    }
    EXPECT_EQ(commands().front(), (std::pair<std::string, std::string>("Edit", "Cut")));
    EXPECT_EQ(paste->ledState(), KIV_Button::kLedDim);
}

// The tool keys show the project's "tool" value and set the tool and wheel modes by it; their
// presses run the tool commands; a closed project lets the value go.
TEST_F(AssignableKeys, ToolKeysFollowTheProjectsTool)
{
    const OPtr<JMU::ToolBtn> select = adoptRef(
        new JMU::ToolBtn(&host, unit.get(), &unit->sharedValues(), lastKey.get(), JMU::ToolBtn::kSelectTool));
    const OPtr<JMU::ToolBtn> range = adoptRef(
        new JMU::ToolBtn(&host, unit.get(), &unit->sharedValues(), lastKey.get(), JMU::ToolBtn::kRangeTool));
    unit->sharedValues().value(JMU_SharedValues::kWheelMode)->setValueNotify(3, true);
    host.pump().idleCall();
    ASSERT_NE(select->toolValue(), nullptr);
    EXPECT_EQ(select->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(range->ledState(), KIV_Button::kLedDim);
    EXPECT_EQ(shared(JMU_SharedValues::kToolMode), 1);
    EXPECT_EQ(shared(JMU_SharedValues::kWheelMode), 0);

    const std::vector<std::tuple<int32, int32, int32, int32>> cases {
        { 1, KIV_Button::kLedDim, KIV_Button::kLedOn, 2 },
        { 2, KIV_Button::kLedDim, KIV_Button::kLedDim, 0 },
    };
    for (const auto& [tool, selectState, rangeState, mode] : cases) {
        project->tool().setValueNotify(tool, true);
        deliver();
        EXPECT_EQ(select->ledState(), selectState) << "tool " << tool;
        EXPECT_EQ(range->ledState(), rangeState) << "tool " << tool;
        EXPECT_EQ(shared(JMU_SharedValues::kToolMode), mode) << "tool " << tool;
    }
    range->input(1, 0);
    range->input(0, 0);
    EXPECT_EQ(commands(), (Commands { { "Tool", "Range Tool" } }));
    EXPECT_EQ(lastKey->getValue(), JMU::ToolBtn::kRangeTool);

    closeProject();
    EXPECT_EQ(select->toolValue(), nullptr);
    EXPECT_EQ(select->ledState(), KIV_Button::kLedOff);
    range->input(1, 0);
    EXPECT_EQ(commands().size(), 1u) << "no project, no command";
}

// The split key runs "Split at Cursor", or "Split Range" while the fine modifier alone is
// held; another key of the area that runs dims it; without a project it is off.
TEST_F(AssignableKeys, TheSplitKeySplitsAtTheCursorOrTheRange)
{
    const OPtr<JMU::SplitBtn> split
        = adoptRef(new JMU::SplitBtn(&host, unit.get(), &unit->sharedValues(), lastKey.get()));
    EXPECT_EQ(split->ledState(), KIV_Button::kLedDim);
    for (const auto& [bits, command] : std::vector<std::pair<int32, std::string>> {
             { 0, "Split at Cursor" }, { 2, "Split Range" }, { 6, "Split at Cursor" } }) {
        setModifiers(bits);
        split->input(1, 0);
        EXPECT_EQ(commands().back(), (std::pair<std::string, std::string>("Edit", command))) << bits;
        split->input(0, 0);
    }
    split->input(1, 0);
    EXPECT_EQ(split->ledState(), KIV_Button::kLedOn);
    lastKey->setValueNotify(13, true);
    deliver();
    EXPECT_EQ(split->ledState(), KIV_Button::kLedDim);
    split->input(0, 0);

    closeProject();
    EXPECT_EQ(split->ledState(), KIV_Button::kLedOff);
    split->input(1, 0);
    EXPECT_EQ(commands().size(), 4u);
}

// A communication key runs its assigned command at the button timer and, with the repeat
// flag, again on the idle passes 600 ms after that and then every 100 ms; its LEDs go on the
// monitor session; a key without an assignment is off and ignores presses.
TEST_F(AssignableKeys, ACommunicationKeyRunsAndRepeatsItsAssignment)
{
    kiv_setup::IKIV_UserAssignBank* bank = getCommunicationBank(&host, 0);
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->setItem(0, "Transport", "Forward", true, u""), kResultOk);
    ASSERT_EQ(bank->setItem(1, "", "", false, u""), kResultOk);
    deliver();
    ExtensionTest::TestClock clock;
    const OPtr<JMU::CommBtn> key = adoptRef(new JMU::CommBtn(&host, unit.get(), lastKey.get(), 1));
    const OPtr<JMU::CommBtn> empty = adoptRef(new JMU::CommBtn(&host, unit.get(), lastKey.get(), 2));
    key->setClock(&clock);
    EXPECT_EQ(key->commandName(), "Forward");
    EXPECT_EQ(core.onMonitor.back(), 1);
    EXPECT_EQ(empty->ledState(), KIV_Button::kLedOff);

    key->input(1, 0);
    tick(key->buttonTimer());
    EXPECT_EQ(key->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(9, 1, 255, 0, 0, false).packet());
    EXPECT_EQ(core.onMonitor.back(), 1);
    EXPECT_EQ(lastKey->getValue(), 1);
    // The idle passes at these times after the first run; a pass that presses again runs the
    // command at the button timer's tick.
    const std::vector<std::pair<int32, bool>> passes { { 599, false }, { 600, true }, { 699, false }, { 700, true },
        { 800, true } };
    int32 runs = 1;
    for (const auto& [at, runsNow] : passes) {
        clock.now = 1000 + at;
        key->onIdle();
        EXPECT_EQ(key->buttonTimer()->isRunning(), runsNow) << at << " ms";
        if (runsNow) {
            tick(key->buttonTimer());
            ++runs;
        }
    }
    EXPECT_EQ(commands(), (Commands(size_t(runs), { "Transport", "Forward" })));
    key->input(0, 0);
    EXPECT_EQ(key->ledState(), KIV_Button::kLedDim);
    empty->input(1, 0);
    EXPECT_FALSE(empty->buttonTimer()->isRunning());
}

// A project key toggles its value on a press; the LED follows the value, not the press; a
// closed project lets the value go and darkens the key, another one binds again at the next
// idle pass.
TEST_F(AssignableKeys, ProjectKeysToggleTheProjectsValues)
{
    const OPtr<JMU::ProjectBtn> snap = adoptRef(new JMU::ProjectBtn(&host, unit.get(), 1, "snapOnOff"));
    const OPtr<JMU::ProjectBtn> scroll = adoptRef(new JMU::ProjectBtn(&host, unit.get(), 2, "autoScrollButton"));
    snap->input(1, 0);
    EXPECT_EQ(project->snapOnOff().getValue(), 0) << "not bound before an idle pass";
    host.pump().idleCall();
    ASSERT_NE(scroll->projectValue(), nullptr);
    EXPECT_EQ(snap->ledState(), KIV_Button::kLedDim);
    for (int32 expected : { 1, 0 }) {
        snap->input(1, 0);
        snap->input(0, 0);
        deliver();
        EXPECT_EQ(project->snapOnOff().getValue(), expected);
        EXPECT_EQ(snap->ledState(), expected ? KIV_Button::kLedOn : KIV_Button::kLedDim);
    }
    project->snapOnOff().setValueNotify(1, true);
    deliver();
    EXPECT_EQ(snap->ledState(), KIV_Button::kLedOn) << "the LED follows the host's value";
    scroll->input(1, 0);
    EXPECT_EQ(scroll->projectValue()->getValue(), 1);
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(10, 2, 255, 165, 0, false).packet());

    closeProject();
    EXPECT_EQ(snap->projectValue(), nullptr);
    EXPECT_EQ(snap->ledState(), KIV_Button::kLedOff);
    const OPtr<ExtensionTest::Project> next = adoptRef(new ExtensionTest::Project);
    host.projects().activate(next.get());
    host.pump().idleCall();
    snap->input(1, 0);
    EXPECT_EQ(next->snapOnOff().getValue(), 1);
}

namespace {

// The started unit with its areas; a switch item goes through its decoder.
class AssignableAreas : public AssignableKeys {
protected:
    AssignableAreas()
    {
        JMU::RFBServer::setPortCounter(62000);
        EXPECT_TRUE(unit->initialize());
    }
    void send(uint8 area, uint8 element, uint8 value)
    {
        std::vector<uint8> item(UnitFrames::kItemHeaderLength, 0);
        item[UnitFrames::kItemTypeOffset] = UnitFrames::kItemControl;
        item.insert(item.end(), { 0, 0, area, element, value });
        UnitFrames::set32(item.data() + UnitFrames::kLengthOffset, uint32(item.size()));
        EXPECT_TRUE(unit->onMessage(item.data(), int32(item.size()), true));
        unit->onIdle();
        FMessenger::instance()->dispatchMessages();
    }
};

} // namespace

// Switch items of the user-assignable, edit, wheel and communication areas reach their keys:
// the edit area's element 6 is the event key, which selects wheel mode 9 and lights LED 6 of
// area 10; the user key 2 runs "Transport" "Stop" until one is assigned.
TEST_F(AssignableAreas, SwitchItemsReachTheNewAreasKeys)
{
    const std::vector<std::tuple<uint8, uint8, std::pair<std::string, std::string>>> presses {
        { 10, 8, { "Edit", "Copy" } },
        { 13, 9, { "Edit", "Split at Cursor" } },
        { 10, 4, { "Tool", "Select Tool" } },
    };
    for (const auto& [area, element, command] : presses) {
        send(area, element, 1);
        send(area, element, 0);
        ASSERT_FALSE(commands().empty());
        EXPECT_EQ(commands().back(), command) << int(area) << " " << int(element);
    }
    core.sent.clear();
    send(10, 6, 1);
    send(10, 6, 0);
    EXPECT_EQ(shared(JMU_SharedValues::kWheelMode), 9);
    EXPECT_EQ(unit->sharedValues().wheelValue("eventSnapMode")->getValue(), 1);
    EXPECT_NE(std::find(core.sent.begin(), core.sent.end(), KIV_EncodeMultiColorLEDWithFlag(10, 6, 0, 255, 0, false).packet()),
        core.sent.end());
    ASSERT_NE(unit->buttonController()->findArea(9), nullptr);
    EXPECT_NE(unit->buttonController()->findArea(9)->findElement(3), nullptr) << "talkback";
    EXPECT_NE(unit->buttonController()->findArea(8)->findElement(12), nullptr);
}
