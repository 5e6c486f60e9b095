/*
 * Drives the save, undo and increment/decrement keys of one JMU unit against a test host and a
 * core that records packets, without real hardware or waiting. Presses and releases enter through
 * input(), the save timer is fired by hand with tick(), and pending notifications are flushed with
 * deliver(). Results are read from the host's recorded commands, the keys' LED states, the shared
 * wheel value and the packets in core.sent. Fixture members and host services are set up in a
 * fixed order, because the unit and the keys take pointers to them.
 */
#include "extension/masterunit/wheel/IncDecBtn.h"
#include "extension/masterunit/unit/JMU.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/wheel/SaveBtn.h"
#include "extension/masterunit/wheel/UndoBtn.h"

#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_SaveButton.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestClock.h"
#include "extension/tests/support/TestHost.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;
using JMU::JMU_SharedValues;

namespace {

using Command = std::pair<std::string, std::string>;

// The core as the keys use it: every packet sent to the unit.
class LedCore final : public UnitCommunicationDouble {
public:
    // Keeps only the packet bytes and reports 1 for each one; ids and flags are ignored. Packets
    // stay in sending order, so back() is the latest LED update.
    uint8 sendToUnit(int32, uint16, const std::vector<uint8>& packet, uint8, uint8) override
    {
        sent.push_back(packet);
        return 1;
    }
    std::vector<std::vector<uint8>> sent;
};

class EditKeys : public ::testing::Test {
protected:
    // Member initialisers run before this body, so m_setup already exists although it is declared
    // last. The unit is built at the end, once the host offers its services and has an active
    // project.
    EditKeys()
    {
        host.offerFrameworkUpdates();
        host.offerHostValues();
        host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(m_setup.get()));
        host.commandTable();
        host.modalMode();
        host.projects().activate(project.get());
        unit = adoptRef(new JMU::JMU(&host, &core, 5, 32, 0x10));
    }
    // Members are destroyed in reverse order, so m_setup and m_settings would go before the unit.
    // Dropping the unit here releases it while they still exist, and the dispatch then delivers
    // messages still queued.
    ~EditKeys() override
    {
        unit = nullptr;
        FMessenger::instance()->dispatchMessages();
    }
    // Hands the timer's message straight to its target, so the handler runs without the interval
    // having to pass.
    static void tick(UTimer* timer)
    {
        FMessage message("Timer");
        message.setObject("Timer", timer, false);
        timer->getTarget()->handleMessage(message);
    }
    // The idle pass runs first, so messages it queues are dispatched in the same call.
    void deliver()
    {
        ExtensionTest::IdlePump::deliver();
        FMessenger::instance()->dispatchMessages();
    }
    IValue* shared(JMU_SharedValues::Entry entry) { return unit->sharedValues().value(entry); }
    // The host closes its only project: none is active, then every registered link is told.
    void closeProject()
    {
        host.projects().activate(nullptr);
        // A local vector keeps the loop valid even if a link unregisters while it is being told.
        const std::vector<IProjectNotification*> told = host.projects().notifications();
        for (IProjectNotification* notification : told)
            notification->projectClosed(project->face());
    }
    // The record grows through the whole test, so an expectation lists each command performed so
    // far, not just the last.
    std::vector<Command>& commands() { return host.calls().commandsPerformed; }

    ExtensionTest::TestHost host;
    LedCore core;
    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    OPtr<JMU::JMU> unit;

private:
    ExtensionTest::SettingsFile m_settings;
    OPtr<KIV_Setup> m_setup = adoptRef(new KIV_Setup(nullptr));
};

} // namespace

// "SaveButton" chooses the save command, which a press runs from the button timer 10 ms
// later; another value keeps the command; while modal the key is off and presses are
// ignored.
TEST_F(EditKeys, SaveFollowsTheSaveButtonSetting)
{
    // Set before the key is built, so the key can start from this value and no deliver() is
    // needed.
    ASSERT_EQ(getSaveButtonSetup(&host)->setValue(0), kResultOk);
    const OPtr<JMU::SaveBtn> save = adoptRef(new JMU::SaveBtn(&host, unit.get()));
    EXPECT_STREQ(save->command(), "Save New Version");
    save->input(1, 0);
    EXPECT_TRUE(commands().empty()) << "the save runs from the timer";
    tick(save->buttonTimer());
    EXPECT_EQ(commands(), (std::vector<Command> { { "File", "Save New Version" } }));
    save->input(0, 0);
    EXPECT_EQ(save->ledState(), KIV_Button::kLedDim);

    ASSERT_EQ(getSaveButtonSetup(&host)->setValue(1), kResultOk);
    // The key already exists when the setting changes, so the notification has to be delivered
    // before the command is read.
    deliver();
    EXPECT_STREQ(save->command(), "Save");
    getSaveButtonSetup(&host)->setValue(7);
    deliver();
    EXPECT_STREQ(save->command(), "Save") << "another value keeps the command";

    host.modalMode().set(true);
    save->refreshLed();
    EXPECT_EQ(save->ledState(), KIV_Button::kLedOff);
    save->input(1, 0);
    EXPECT_FALSE(save->buttonTimer()->isRunning());
    host.modalMode().set(false);
}

// Undo runs "Edit" "Undo", and "Edit" "Redo" while the fine key is held, when it shows amber.
TEST_F(EditKeys, UndoTurnsAmberInRedoMode)
{
    const OPtr<JMU::UndoBtn> undo = adoptRef(new JMU::UndoBtn(&host, unit.get(), &unit->sharedValues()));
    undo->refreshLed();
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(13, 23, 0, 255, 0, true).packet());
    undo->input(1, 0);
    undo->input(0, 0);
    // No refreshLed() follows: the amber packet has to come from the change of the modifiers
    // alone. It differs from the first packet only in its three colour values.
    shared(JMU_SharedValues::kModifiers)->setValueNotify(JMU::UndoBtn::kFineBit, true);
    deliver();
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(13, 23, 200, 150, 0, true).packet());
    undo->input(1, 0);
    undo->input(0, 0);
    EXPECT_EQ(commands(), (std::vector<Command> { { "Edit", "Undo" }, { "Edit", "Redo" } }));
    shared(JMU_SharedValues::kModifiers)->setValueNotify(0, true);
    deliver();
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(13, 23, 0, 255, 0, true).packet());
    host.commandTable().disable("Edit", "Undo");
    undo->refreshLed();
    EXPECT_EQ(undo->ledState(), KIV_Button::kLedOff);
}

// When the last project closes, a lit undo key goes off at once; the save key keeps its LED
// until its next refresh.
TEST_F(EditKeys, UndoGoesOffWhenTheLastProjectCloses)
{
    ASSERT_EQ(getSaveButtonSetup(&host)->setValue(1), kResultOk);
    const OPtr<JMU::SaveBtn> save = adoptRef(new JMU::SaveBtn(&host, unit.get()));
    const OPtr<JMU::UndoBtn> undo = adoptRef(new JMU::UndoBtn(&host, unit.get(), &unit->sharedValues()));
    // Both keys must be lit first, otherwise going off or staying lit could not be told apart.
    save->refreshLed();
    undo->refreshLed();
    ASSERT_EQ(undo->ledState(), KIV_Button::kLedDim);
    ASSERT_EQ(save->ledState(), KIV_Button::kLedDim);
    // Counted after both refreshes, so the one packet expected on top of it can only come from
    // closing the project. No deliver() is called afterwards, which is what shows that the key
    // reacts at once.
    const size_t sentBefore = core.sent.size();

    closeProject();
    EXPECT_EQ(undo->ledState(), KIV_Button::kLedOff);
    EXPECT_EQ(save->ledState(), KIV_Button::kLedDim);
    ASSERT_EQ(core.sent.size(), sentBefore + 1) << "only the undo key sends";
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(13, 23, 0, 0, 0, false).packet());
}

// A held increment key steps at the press, at the first idle call more than 600 ms later,
// then more than 100 ms apart; the modifiers switch the host's modes; a modal dialog ends it.
TEST_F(EditKeys, IncrementKeysRepeatAt600AndThen100Ms)
{
    // Time moves only when the test adds to clock.now, so the limits can be hit to the
    // millisecond.
    ExtensionTest::TestClock clock;
    const OPtr<JMU::IncDecBtn> plus
        = adoptRef(new JMU::IncDecBtn(&host, unit.get(), &unit->sharedValues(), JMU::IncDecBtn::kIncrement, &clock));
    IValue* wheel = shared(JMU_SharedValues::kWheel);
    shared(JMU_SharedValues::kModifiers)->setValueNotify(2, false);
    plus->input(1, 0);
    EXPECT_EQ(wheel->getValue(), 1);
    EXPECT_EQ(unit->sharedValues().wheelValue("fineMode")->getValue(), 1);
    // Each pair is the milliseconds added and the wheel value expected after the idle call. At 600
    // ms the value is still 1, at 601 it is 2; 100 ms after that step it is still 2, at 101 it is
    // 3, and another 101 give 4. Both limits are exclusive.
    const std::vector<std::pair<int32, int32>> idleCalls { { 600, 1 }, { 1, 2 }, { 100, 2 }, { 1, 3 }, { 101, 4 } };
    for (const auto& [after, steps] : idleCalls) {
        clock.now += after;
        plus->onIdle();
        EXPECT_EQ(wheel->getValue(), steps) << "after " << after << " ms more";
    }
    // The idle call during the dialog must end the repeat, not pause it: 200 ms after the dialog
    // has gone, a key still repeating would step to 5.
    host.modalMode().set(true);
    clock.now += 200;
    plus->onIdle();
    host.modalMode().set(false);
    clock.now += 200;
    plus->onIdle();
    EXPECT_EQ(wheel->getValue(), 4) << "a modal dialog ends the repeat";
    // Works on the same shared wheel value, so its press goes from 4 to 3.
    const OPtr<JMU::IncDecBtn> minus
        = adoptRef(new JMU::IncDecBtn(&host, unit.get(), &unit->sharedValues(), JMU::IncDecBtn::kDecrement, &clock));
    minus->input(1, 0);
    EXPECT_EQ(wheel->getValue(), 3);
    EXPECT_TRUE(core.sent.empty()) << "the keys have no LED";
}
