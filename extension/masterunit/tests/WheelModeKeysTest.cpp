#include "extension/masterunit/wheel/FineBtn.h"
#include "extension/masterunit/unit/JMU.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/wheel/ScrubBtn.h"
#include "extension/masterunit/wheel/SelectBtn.h"
#include "extension/masterunit/wheel/TrimFadeBtn.h"
#include "extension/masterunit/wheel/WheelModeBtn.h"
#include "extension/masterunit/wheel/WheelModeBtn2.h"

#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_SmartSwitchOthersDelay.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestHost.h"

#include "base/modules/host/IProjectNotification.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using JMU::JMU_SharedValues;
using JMU::WheelModeBtn;

namespace {

// The wheel-mode keys of a unit whose host has an active project; the "others" smart switch
// is 200 ms.
class WheelModeKeys : public ::testing::Test {
protected:
    WheelModeKeys()
    {
        host.offerFrameworkUpdates();
        host.offerHostValues();
        host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(m_setup.get()));
        host.modalMode();
        host.projects().activate(project.get());
        unit = adoptRef(new JMU::JMU(&host, &core, 5, 32, 0x10));
        for (uint8 element : { 2, 3, 5, 10 })
            keys[element] = adoptRef(new WheelModeBtn(&host, unit.get(), &unit->sharedValues(), element));
    }
    ~WheelModeKeys() override
    {
        for (OPtr<WheelModeBtn>& key : keys)
            key = nullptr;
        unit = nullptr;
        FMessenger::instance()->dispatchMessages();
    }
    void tap(uint8 element)
    {
        keys[element]->input(1, 0);
        keys[element]->input(0, 0);
        deliver();
    }
    static void deliver()
    {
        ExtensionTest::IdlePump::deliver();
        FMessenger::instance()->dispatchMessages();
    }
    int32 wheelMode() { return unit->sharedValues().value(JMU_SharedValues::kWheelMode)->getValue(); }
    int32 hostMode(const char8* name) { return unit->sharedValues().wheelValue(name)->getValue(); }
    void setDelayIndex(int32 index)
    {
        ASSERT_EQ(getSmartSwitchOthersDelaySetup(&host)->setValue(index), kResultOk);
        deliver();
    }

    ExtensionTest::TestHost host;
    UnitCommunicationDouble core;
    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    OPtr<JMU::JMU> unit;
    OPtr<WheelModeBtn> keys[11];

private:
    ExtensionTest::SettingsFile m_settings;
    OPtr<KIV_Setup> m_setup = adoptRef(new KIV_Setup(nullptr));
};

} // namespace

// A tap selects the key's mode and switches its host mode on, the key lit and the others dim;
// a tap on the selected key goes back to position mode and clears the family.
TEST_F(WheelModeKeys, ATapSelectsTheModeAndASecondTapLeavesIt)
{
    unit->sharedValues().wheelValue("posMode")->setValueNotify(1, false);
    tap(3);
    EXPECT_EQ(wheelMode(), 3);
    EXPECT_EQ(hostMode("hScrollMode"), 1);
    EXPECT_EQ(keys[3]->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(keys[5]->ledState(), KIV_Button::kLedDim);
    tap(3);
    EXPECT_EQ(wheelMode(), 0);
    EXPECT_EQ(hostMode("hScrollMode"), 0);
    EXPECT_EQ(keys[3]->ledState(), KIV_Button::kLedDim);
}

// Held past the smart-switch delay, the zoom key selects zoom while held and the release goes
// back to the mode before.
TEST_F(WheelModeKeys, AHoldReturnsToTheModeBefore)
{
    keys[5]->input(1, 0);
    EXPECT_EQ(wheelMode(), 5);
    EXPECT_EQ(hostMode("hZoomMode"), 1);
    ASSERT_TRUE(keys[5]->modeTimer()->isRunning());
    FMessage tick("Timer");
    tick.setObject("Timer", keys[5]->modeTimer(), false);
    keys[5]->handleMessage(tick);
    keys[5]->input(0, 0);
    EXPECT_EQ(wheelMode(), 0);
    EXPECT_EQ(hostMode("posMode"), 1) << "the release switches the mode before back on";
}

// With the smart switch off a key is momentary: its release returns to the mode before.
TEST_F(WheelModeKeys, WithTheSwitchOffAKeyIsMomentary)
{
    setDelayIndex(4);
    keys[2]->input(1, 0);
    EXPECT_EQ(wheelMode(), 2);
    EXPECT_EQ(hostMode("shuttleMode"), 1);
    EXPECT_FALSE(keys[2]->modeTimer()->isRunning());
    keys[2]->input(0, 0);
    EXPECT_EQ(wheelMode(), 0);
    EXPECT_EQ(hostMode("posMode"), 1);
    EXPECT_EQ(keys[2]->ledState(), KIV_Button::kLedDim);
}

// The gain key ignores presses and is off while the range tool is chosen; a tool change
// clears the keys' mode families; without a project the keys are off.
TEST_F(WheelModeKeys, TheRangeToolAndTheProject)
{
    IValue* tool = unit->sharedValues().value(JMU_SharedValues::kToolMode);
    tap(3);
    tool->setValueNotify(WheelModeBtn::kRangeTool, true);
    deliver();
    EXPECT_EQ(hostMode("hScrollMode"), 0) << "the tool change clears the scroll family";
    EXPECT_EQ(keys[10]->ledState(), KIV_Button::kLedOff);
    tap(10);
    EXPECT_EQ(hostMode("eventGain"), 0);
    tool->setValueNotify(0, true);
    deliver();
    host.projects().activate(nullptr);
    for (IProjectNotification* notification : host.projects().notifications())
        notification->projectDeactivated(project->face());
    EXPECT_EQ(keys[2]->ledState(), KIV_Button::kLedOff);
    tap(2);
    EXPECT_EQ(hostMode("shuttleMode"), 0) << "no project, no input";
}

// Scrub: the first press turns scrubbing on and keeps it, the next press and its release turn
// it off. Quick zoom latches at a tap and switches back at the release after a hold.
TEST_F(WheelModeKeys, ScrubAndQuickZoom)
{
    const OPtr<JMU::ScrubBtn> scrub = adoptRef(new JMU::ScrubBtn(&host, unit.get(), &unit->sharedValues()));
    scrub->input(1, 0);
    scrub->input(0, 0);
    EXPECT_EQ(hostMode("scrubMode"), 1);
    EXPECT_EQ(scrub->ledState(), KIV_Button::kLedOn);
    scrub->input(1, 0);
    EXPECT_EQ(hostMode("scrubMode"), 1);
    scrub->input(0, 0);
    EXPECT_EQ(hostMode("scrubMode"), 0);
    EXPECT_EQ(scrub->ledState(), KIV_Button::kLedDim);

    const OPtr<JMU::FineBtn> fine = adoptRef(new JMU::FineBtn(&host, unit.get(), &unit->sharedValues()));
    fine->input(1, 0);
    fine->input(0, 0);
    EXPECT_EQ(hostMode("quickZoomIn"), 1) << "a tap latches";
    fine->input(1, 0);
    fine->input(0, 0);
    EXPECT_EQ(hostMode("quickZoomIn"), 0);
    fine->input(1, 0);
    FMessage tick("Timer");
    tick.setObject("Timer", fine->modeTimer(), false);
    fine->handleMessage(tick);
    EXPECT_EQ(hostMode("quickZoomIn"), 1);
    fine->input(0, 0);
    EXPECT_EQ(hostMode("quickZoomIn"), 0) << "the release after a hold switches back";
}

// A trim key switches its mode while held, with alternate the trim fade, or under the range
// tool the selection's edge; its release clears all three. Under the range tool the fade keys
// are off and ignore presses.
TEST_F(WheelModeKeys, TrimAndFadeKeysHoldTheirModes)
{
    const OPtr<JMU::TrimFadeBtn> trim
        = adoptRef(new JMU::TrimFadeBtn(&host, unit.get(), &unit->sharedValues(), JMU::TrimFadeBtn::kTrimStart));
    const OPtr<JMU::TrimFadeBtn> fade
        = adoptRef(new JMU::TrimFadeBtn(&host, unit.get(), &unit->sharedValues(), JMU::TrimFadeBtn::kFadeIn));
    trim->input(1, 0);
    EXPECT_EQ(hostMode("eventTrimStart"), 1);
    EXPECT_EQ(trim->ledState(), KIV_Button::kLedOn);
    trim->input(0, 0);
    EXPECT_EQ(hostMode("eventTrimStart"), 0);
    EXPECT_EQ(trim->ledState(), KIV_Button::kLedDim);
    IValue* modifiers = unit->sharedValues().value(JMU_SharedValues::kModifiers);
    modifiers->setValueNotify(JMU::JMU_WheeMode::kAlternate, false);
    trim->input(1, 0);
    EXPECT_EQ(hostMode("eventTrimFadeStart"), 1);
    trim->input(0, 0);
    unit->sharedValues().value(JMU_SharedValues::kToolMode)->setValueNotify(JMU::TrimFadeBtn::kRangeTool, true);
    deliver();
    trim->input(1, 0);
    EXPECT_EQ(hostMode("selectionTopMode"), 1);
    trim->input(0, 0);
    EXPECT_EQ(hostMode("selectionTopMode") + hostMode("eventTrimFadeStart") + hostMode("eventTrimStart"), 0);
    EXPECT_EQ(fade->ledState(), KIV_Button::kLedOff);
    fade->input(1, 0);
    EXPECT_EQ(hostMode("eventFadeIn"), 0);
}

// Range select latches at a tap and switches back at the release after a hold; a tool change
// ends the range selection; the key is red under the range tool.
TEST_F(WheelModeKeys, RangeSelectBySmartSwitch)
{
    const OPtr<JMU::SelectBtn> select = adoptRef(new JMU::SelectBtn(&host, unit.get(), &unit->sharedValues()));
    select->input(1, 0);
    select->input(0, 0);
    deliver();
    EXPECT_EQ(hostMode("rangeSelectMode"), 1) << "a tap latches";
    EXPECT_EQ(select->ledState(), KIV_Button::kLedOn);
    IValue* tool = unit->sharedValues().value(JMU_SharedValues::kToolMode);
    tool->setValueNotify(JMU::SelectBtn::kRangeTool, true);
    deliver();
    EXPECT_EQ(hostMode("rangeSelectMode"), 0) << "a tool change ends the selection";
    select->input(1, 0);
    FMessage tick("Timer");
    tick.setObject("Timer", select->modeTimer(), false);
    select->handleMessage(tick);
    EXPECT_EQ(hostMode("rangeSelectMode"), 1);
    select->input(0, 0);
    EXPECT_EQ(hostMode("rangeSelectMode"), 0) << "the release after a hold switches back";
    deliver();
    const IPtr<IValue> range = unit->sharedValues().wheelValue("rangeSelectMode");
    select->setLedState(KIV_Button::kLedOff, 0);
    select->update(range.get(), UValue::kDestroyed);
    EXPECT_EQ(select->ledState(), KIV_Button::kLedDim) << "the selection going away is shown as it last was";
}

// The edit area's event key, on LED 6 of area 10, selects wheel mode 9 and switches
// "eventSnapMode"; a tool change ends the snap and vertical-move modes; a press that finds the
// slip on without the snap only ends the slip; while modal only the release after a hold
// acts, ending the snap.
TEST_F(WheelModeKeys, TheEventKeyOfTheEditArea)
{
    const OPtr<JMU::WheelModeBtn2> event = adoptRef(new JMU::WheelModeBtn2(&host, unit.get(), &unit->sharedValues()));
    EXPECT_EQ(event->areaId(), JMU::WheelModeBtn2::kAreaId);
    EXPECT_EQ(event->ledId(), JMU::WheelModeBtn2::kLedId);
    event->input(1, 0);
    event->input(0, 0);
    deliver();
    EXPECT_EQ(wheelMode(), JMU::JMU_WheeMode::kEventMode);
    EXPECT_EQ(hostMode("eventSnapMode"), 1);
    EXPECT_EQ(event->ledState(), KIV_Button::kLedOn);

    unit->sharedValues().wheelValue("selectionVMoveMode")->setValueNotify(1, true);
    unit->sharedValues().value(JMU_SharedValues::kToolMode)->setValueNotify(WheelModeBtn::kRangeTool, true);
    deliver();
    EXPECT_EQ(hostMode("eventSnapMode") + hostMode("selectionVMoveMode"), 0);
    EXPECT_EQ(event->ledState(), KIV_Button::kLedDim);

    unit->sharedValues().wheelValue("eventSlip")->setValueNotify(1, true);
    event->input(1, 0);
    event->input(0, 0);
    EXPECT_EQ(hostMode("eventSlip"), 0);
    EXPECT_EQ(hostMode("eventSnapMode"), 0) << "the press only ends the slip";

    event->input(1, 0);
    ASSERT_EQ(hostMode("eventSnapMode"), 1);
    FMessage tick("Timer");
    tick.setObject("Timer", event->modeTimer(), false);
    event->handleMessage(tick);
    host.modalMode().set(true);
    event->input(0, 0);
    EXPECT_EQ(hostMode("eventSnapMode"), 0) << "the release after a hold ends the snap while modal";
    event->input(1, 0);
    EXPECT_EQ(hostMode("eventSnapMode"), 0) << "a press while modal does nothing";
    host.modalMode().set(false);
}
