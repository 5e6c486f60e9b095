#include "extension/masterunit/unit/JMU.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/wheel/JMU_WheelCtrl.h"
#include "extension/masterunit/framebuffer/RFBServer.h"

#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestClock.h"
#include "extension/tests/support/TestHost.h"

#include "base/modules/host/IHostTimeValue.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Quillmark;
using JMU::JMU_SharedValues;
using JMU::JMU_WheelCtrl;

namespace {

constexpr uint16 kFirstPort = 61200;

// A jog-wheel item of the master unit (area 13, element 0) at position.
std::vector<uint8> jogItem(int32 position)
{
    std::vector<uint8> item(UnitFrames::kItemHeaderLength, 0);
    item[UnitFrames::kItemTypeOffset] = UnitFrames::kItemControl;
    item.insert(item.end(), { 0, 2, 13, 0, uint8(position >> 8), uint8(position & 0xFF) });
    UnitFrames::set32(item.data() + UnitFrames::kLengthOffset, uint32(item.size()));
    return item;
}

// The master unit's wheel on a host with transport, commands, modal mode and idle calls; its
// times are those of the test's clock.
class JogWheel : public ::testing::Test {
protected:
    JogWheel()
    {
        host.offerFrameworkUpdates();
        host.offerHostValues();
        host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(m_setup.get()));
        host.transport();
        host.commandTable();
        host.modalMode();
        host.idleService();
        unit = adoptRef(new JMU::JMU(&host, &core, 5, 32, 0x10));
        wheel = adoptRef(new JMU_WheelCtrl(&host, &unit->sharedValues(), unit.get(), &clock));
    }
    ~JogWheel() override
    {
        wheel = nullptr;
        unit = nullptr;
        FMessenger::instance()->dispatchMessages();
    }

    // Each position a millisecond after the last, stepped by one idle call.
    void turn(const std::vector<int32>& positions)
    {
        for (int32 position : positions) {
            clock.now += 1;
            wheel->input(position, 0);
            wheel->onIdle();
        }
    }
    IValue* shared(JMU_SharedValues::Entry entry) { return unit->sharedValues().value(entry); }
    IPtr<IValue> mode(const char8* name) { return unit->sharedValues().wheelValue(name); }
    int32 wheelValue() { return shared(JMU_SharedValues::kWheel)->getValue(); }

    ExtensionTest::TestHost host;
    UnitCommunicationDouble core;
    ExtensionTest::TestClock clock;
    OPtr<JMU::JMU> unit;
    OPtr<JMU_WheelCtrl> wheel;

private:
    ExtensionTest::SettingsFile m_settings;
    OPtr<KIV_Setup> m_setup = adoptRef(new KIV_Setup(nullptr));
};

} // namespace

// The step wraps by 1025 when two positions lie more than 512 apart.
TEST(JogWheelSteps, WrapAcrossTheTopOfTheRange)
{
    const std::vector<std::tuple<int32, int32, int32>> cases { { 5, 1020, 10 }, { 1020, 5, -10 }, { 512, 0, 512 },
        { 0, 512, -512 }, { 513, 0, -512 }, { 700, 0, -325 }, { 10, 3, 7 } };
    for (const auto& [now, old, step] : cases)
        EXPECT_EQ(JMU_WheelCtrl::stepOf(now, old), step) << now << " after " << old;
}

// Each idle call steps the host's "wheel" by one queued position: the first against 0, the
// next across the top of the range; in track-select mode the step is subtracted, a first one
// above 1 cut to 1.
TEST_F(JogWheel, IdleCallsStepTheHostsWheel)
{
    turn({ 1020, 5 });
    EXPECT_EQ(wheelValue(), 5) << "-5 from 0 to 1020, then +10 across the top";
    shared(JMU_SharedValues::kWheel)->setValueNotify(0, false);
    mode("trackSelectMode")->setValueNotify(1, false);
    turn({ 12 });
    EXPECT_EQ(wheelValue(), -1);
    turn({ 5 });
    EXPECT_EQ(wheelValue(), 6);
}

// Two reports in the same millisecond count as a millisecond apart: the speed stays finite,
// so a pending stop is not ended by the second one.
TEST_F(JogWheel, TwoReportsInOneMillisecondLeaveTheSpeedFinite)
{
    turn({ 100, 200, 300 });
    shared(JMU_SharedValues::kWheelMode)->setValueNotify(JMU_WheelCtrl::kShuttleMode, false);
    FMessage stop("StopMessageType");
    wheel->handleMessage(stop);
    wheel->input(305, 0);
    wheel->input(310, 0);
    EXPECT_TRUE(std::isfinite(wheel->averageSpeed()));
    EXPECT_TRUE(wheel->stopPending()) << "the run-out in the same direction is swallowed";
    EXPECT_EQ(wheel->queued(), 0u);
}

// Stop during a shuttle puts the host's "wheel" to 0 at once and swallows the run-out in the
// same direction until the stop timer ends it; a turn back passes.
TEST_F(JogWheel, StopDuringAShuttleStopsIt)
{
    shared(JMU_SharedValues::kWheelMode)->setValueNotify(JMU_WheelCtrl::kShuttleMode, false);
    turn({ 10, 20, 30 });
    ASSERT_EQ(wheelValue(), 30);
    FMessage stop("StopMessageType");
    EXPECT_EQ(wheel->handleMessage(stop), 1);
    EXPECT_EQ(wheelValue(), 0);
    turn({ 35, 40 });
    EXPECT_EQ(wheelValue(), 0) << "the run-out is swallowed";
    EXPECT_TRUE(wheel->stopTimer()->isRunning());
    FMessage tick("Timer");
    tick.setObject("Timer", wheel->stopTimer(), false);
    wheel->handleMessage(tick);
    EXPECT_FALSE(wheel->stopPending());
    turn({ 42 });
    EXPECT_EQ(wheelValue(), 2) << "stepped from where the wheel came to rest";
}

// Coarse and alternate held in zoom mode: 50 counts do nothing, the 51st runs one "Zoom In
// Tracks" and the count starts again; the other direction zooms out.
TEST_F(JogWheel, TrackZoomAfter51Counts)
{
    shared(JMU_SharedValues::kWheelMode)->setValueNotify(JMU_WheelCtrl::kZoomMode, false);
    shared(JMU_SharedValues::kModifiers)->setValueNotify(JMU_WheelCtrl::kCoarse | JMU_WheelCtrl::kAlternate, false);
    turn({ 25, 50 });
    EXPECT_TRUE(host.calls().commandsPerformed.empty());
    turn({ 51 });
    ASSERT_EQ(host.calls().commandsPerformed.size(), 1u);
    EXPECT_EQ(host.calls().commandsPerformed[0].second, "Zoom In Tracks");
    turn({ 20, 0 });
    ASSERT_EQ(host.calls().commandsPerformed.size(), 2u);
    EXPECT_EQ(host.calls().commandsPerformed[1].second, "Zoom Out Tracks");
    EXPECT_EQ(wheelValue(), 0) << "the chord sends no step";
}

// While the transport plays, the first ten reports of a turn, none more than 500 ms after the
// last, only open the gate; a modal dialog drops what is queued.
TEST_F(JogWheel, ThePlaybackGateAndModalMode)
{
    host.transport().value("start").setValueNotify(1, false);
    clock.now += 600;
    turn({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });
    EXPECT_EQ(wheelValue(), 0);
    turn({ 11 });
    EXPECT_EQ(wheelValue(), 11);
    clock.now += 600;
    turn({ 12 });
    EXPECT_EQ(wheelValue(), 11) << "a pause starts the count again";
    host.transport().value("start").setValueNotify(0, false);
    host.modalMode().set(true);
    turn({ 20 });
    EXPECT_EQ(wheelValue(), 11);
}

// The locator edit moves the left cycle locator by a hundredth in the step's direction; all
// three modifiers held set "resetChanges" once per chord.
TEST_F(JogWheel, LocatorsAndTheResetChord)
{
    auto* left = queryInterfaceOf<IHostTimeValue>(host.transport().getValue("cycleLeftTime"));
    ASSERT_NE(left, nullptr);
    const double before = left->getTime();
    turn({ 1020 });
    shared(JMU_SharedValues::kLocatorEdit)->setValueNotify(1, false);
    turn({ 5 });
    EXPECT_NEAR(left->getTime(), before + 0.01, 1e-9);
    left->release();

    IValue* modifiers = shared(JMU_SharedValues::kModifiers);
    modifiers->setValueNotify(7, true);
    ExtensionTest::IdlePump::deliver();
    EXPECT_EQ(mode("resetChanges")->getValue(), 1);
    mode("resetChanges")->setValueNotify(0, false);
    modifiers->setValueNotify(7, true);
    ExtensionTest::IdlePump::deliver();
    EXPECT_EQ(mode("resetChanges")->getValue(), 0) << "once per chord";
    modifiers->setValueNotify(3, true);
    modifiers->setValueNotify(7, true);
    ExtensionTest::IdlePump::deliver();
    EXPECT_EQ(mode("resetChanges")->getValue(), 1);
}

// A wheel mode that is not active gives way to the first active one of the checked modes; a
// mode outside them stays.
TEST_F(JogWheel, TheWheelModeFollowsTheHostsModes)
{
    IValue* wheelMode = shared(JMU_SharedValues::kWheelMode);
    wheelMode->setValueNotify(JMU_WheelCtrl::kZoomMode, false);
    mode("eventGain")->setValueNotify(1, false);
    wheel->validateWheelMode();
    EXPECT_EQ(wheelMode->getValue(), JMU_WheelCtrl::kGainMode);
    wheelMode->setValueNotify(4, false);
    wheel->validateWheelMode();
    EXPECT_EQ(wheelMode->getValue(), 4);
}

// The started unit's jog-wheel items reach its wheel through the decoder and the device's
// queue, which keeps only the newest position; Stop of the transport keys reaches it by the
// unit's messenger group.
TEST_F(JogWheel, TheUnitsWheelItemsStepTheHost)
{
    wheel = nullptr;
    JMU::RFBServer::setPortCounter(kFirstPort);
    ASSERT_TRUE(unit->initialize());
    ASSERT_NE(unit->wheel(), nullptr);
    for (int32 position : { 3, 9 }) {
        const std::vector<uint8> item = jogItem(position);
        ASSERT_TRUE(unit->onMessage(item.data(), int32(item.size()), true));
    }
    unit->onIdle();
    host.pump().idleCall();
    EXPECT_EQ(wheelValue(), 9) << "the newest position, against 0";
    shared(JMU_SharedValues::kWheelMode)->setValueNotify(JMU_WheelCtrl::kShuttleMode, false);
    FMessenger::instance()->postToGroup(unit->sharedValues().messageGroup, new FMessage("StopMessageType"));
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(wheelValue(), 0);
    EXPECT_TRUE(unit->wheel()->stopPending());
}
