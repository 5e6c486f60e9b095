#include "extension/masterunit/JMU.h"
#include "extension/masterunit/JMU_SharedValues.h"
#include "extension/masterunit/Jmu_Btn.h"
#include "extension/masterunit/Jmu_Btn2.h"

#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/device/tests/PacketRecorder.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_SmartSwitchOthersDelay.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestClock.h"
#include "extension/tests/support/TestHost.h"

#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using JMU::Jmu_Btn;
using JMU::Jmu_Btn2;
using JMU::JMU_SharedValues;

namespace {

using KeyCommands = std::vector<std::pair<std::string, std::string>>;

constexpr int32 kKeysUnitId = 5;
constexpr uint64 kKeysUnitKey = 0x10;
constexpr int32 kKeysUnitRole = 32;

// A key that times its presses by the smart switch of the "others" delay, as the latching
// keys of the monitor section do, and follows a change of the setting.
class SmartKey final : public Jmu_Btn {
public:
    SmartKey(IHostServiceDirectory* host, JMU::JMU* unit)
        : Jmu_Btn(host, unit, 1, 3, 200, nullptr, nullptr)
    {
        joinOthersDelayGroup();
    }
    ~SmartKey() override { leaveOthersDelayGroup(); }

    void input(int32 value, uint8) override
    {
        if (value != 0)
            markPress();
        else
            latched = pressLatches();
    }

    bool latched { false };
};

// What reaches the jog wheel's messenger group.
class GroupListener final : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        heard.emplace_back(message.getName());
        return 1;
    }
    std::vector<std::string> heard;
};

// The master unit on a host with the console setup, the transport, commands and modal mode;
// what the unit is sent is recorded.
class MasterUnitKeys : public ::testing::Test {
protected:
    MasterUnitKeys()
    {
        host.offerFrameworkUpdates();
        host.offerHostValues();
        host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(m_setup.get()));
        host.transport();
        host.commandTable();
        host.modalMode();
        unit = adoptRef(new JMU::JMU(&host, &core, kKeysUnitId, kKeysUnitRole, kKeysUnitKey));
    }
    ~MasterUnitKeys() override
    {
        unit = nullptr;
        pump();
    }

    static void pump() { FMessenger::instance()->dispatchMessages(); }
    OPtr<Jmu_Btn2> transportKey(uint8 element, const char8* name)
    {
        return adoptRef(new Jmu_Btn2(&host, unit.get(), element, &unit->sharedValues(), name));
    }
    UValue& transport(const char8* name) { return host.transport().value(name); }
    int32 shared(JMU_SharedValues::Entry entry) { return unit->sharedValues().value(entry)->getValue(); }
    void setShared(JMU_SharedValues::Entry entry, int32 value)
    {
        unit->sharedValues().value(entry)->setValueNotify(value, false);
    }
    static void tick(UTimer* timer)
    {
        FMessage message("Timer");
        message.setObject("Timer", timer, false);
        timer->getTarget()->handleMessage(message);
    }
    void setOthersDelay(int32 index)
    {
        ASSERT_EQ(getSmartSwitchOthersDelaySetup(&host)->setValue(index), kResultOk);
        pump();
    }

    ExtensionTest::TestHost host;
    const ExtensionTest::HostCallRecord& calls = host.calls();
    PacketRecorder core;
    OPtr<JMU::JMU> unit;

private:
    ExtensionTest::SettingsFile m_settings;
    OPtr<KIV_Setup> m_setup = adoptRef(new KIV_Setup(nullptr));
};

} // namespace

// The setting's index gives the delay in steps of 100 ms, its last index turns the switch
// off; a key follows a change at once.
TEST_F(MasterUnitKeys, TheOthersDelayFollowsItsSetting)
{
    const OPtr<SmartKey> key = adoptRef(new SmartKey(&host, unit.get()));
    EXPECT_EQ(key->othersDelay(), 200) << "the setting's start";
    const std::vector<std::pair<int32, int32>> cases { { 0, 0 }, { 1, 100 }, { 2, 200 }, { 3, 300 },
        { 4, Jmu_Btn::kSmartSwitchOff } };
    for (const auto& [index, delay] : cases) {
        setOthersDelay(index);
        EXPECT_EQ(key->othersDelay(), delay) << "index " << index;
    }
}

TEST(MasterUnitKeysWithoutSetup, TheOthersDelayIs200Ms)
{
    ExtensionTest::TestHost host;
    const OPtr<Jmu_Btn> key = adoptRef(new Jmu_Btn(&host, nullptr, 1, 3, 255, nullptr, nullptr));
    EXPECT_EQ(key->othersDelay(), 200);
}

// A press shorter than the delay latches, a longer one is momentary, and every press is
// momentary while the switch is off.
TEST_F(MasterUnitKeys, TheSmartSwitchLatchesAShortPress)
{
    ExtensionTest::TestClock clock;
    const OPtr<SmartKey> key = adoptRef(new SmartKey(&host, unit.get()));
    key->setClock(&clock);
    setOthersDelay(3);
    const std::vector<std::pair<int32, bool>> held { { 0, true }, { 299, true }, { 300, false }, { 2000, false } };
    for (const auto& [ms, latches] : held) {
        key->input(1, 0);
        clock.now += ms;
        key->input(0, 0);
        EXPECT_EQ(key->latched, latches) << ms << " ms";
    }
    setOthersDelay(4);
    key->input(1, 0);
    key->input(0, 0);
    EXPECT_FALSE(key->latched) << "switch off";
}

// A key of the master unit shows its colour's red byte alone.
TEST_F(MasterUnitKeys, AKeyIsLitInItsRedByte)
{
    const OPtr<Jmu_Btn> key = adoptRef(new Jmu_Btn(&host, unit.get(), 4, 6, 255, nullptr, nullptr));
    key->setLedState(KIV_Button::kLedOn, 1);
    ASSERT_EQ(core.sent.size(), 1u);
    EXPECT_EQ(core.sent[0], KIV_EncodeMultiColorLEDWithFlag(6, 4, 255, 0, 0, false).packet());
    EXPECT_EQ(core.onMonitor[0], 1);
}

// Rewind takes over from a wound Forward and winds while held; the wind keys run no command
// and send no LED.
TEST_F(MasterUnitKeys, WindKeysWindWhileHeld)
{
    const OPtr<Jmu_Btn2> rewind = transportKey(Jmu_Btn2::kRewind, "Rewind");
    const OPtr<Jmu_Btn2> forward = transportKey(Jmu_Btn2::kForward, "Forward");
    forward->input(1, 0);
    EXPECT_EQ(transport("forward").getValue(), 1);
    rewind->input(1, 0);
    EXPECT_EQ(transport("forward").getValue(), 0);
    EXPECT_EQ(transport("rewind").getValue(), 1);
    rewind->input(0, 0);
    EXPECT_EQ(transport("rewind").getValue(), 0);
    forward->input(0, 0);
    EXPECT_EQ(transport("forward").getValue(), 0);
    EXPECT_TRUE(calls.commandsPerformed.empty());
    EXPECT_TRUE(core.sent.empty());
}

// The transport-touched value is raised from a press until the release or until the hold
// timer's 500 ms have passed.
TEST_F(MasterUnitKeys, APressTouchesTheTransportForAtMostHalfASecond)
{
    const OPtr<Jmu_Btn2> forward = transportKey(Jmu_Btn2::kForward, "Forward");
    forward->input(1, 0);
    EXPECT_EQ(shared(JMU_SharedValues::kTransportTouched), 1);
    ASSERT_TRUE(forward->holdTimer()->isRunning());
    tick(forward->holdTimer());
    EXPECT_EQ(shared(JMU_SharedValues::kTransportTouched), 0);
    EXPECT_FALSE(forward->holdTimer()->isRunning());
    EXPECT_EQ(transport("forward").getValue(), 1) << "still winding";
    forward->input(1, 0);
    forward->input(0, 0);
    EXPECT_EQ(shared(JMU_SharedValues::kTransportTouched), 0);
    EXPECT_FALSE(forward->holdTimer()->isRunning());
}

// A modal dialog drops presses and releases alike, and releases a held key as it opens.
TEST_F(MasterUnitKeys, AModalDialogReleasesAHeldWindKey)
{
    const OPtr<Jmu_Btn2> rewind = transportKey(Jmu_Btn2::kRewind, "Rewind");
    rewind->input(1, 0);
    host.modalMode().set(true);
    EXPECT_EQ(transport("rewind").getValue(), 0);
    EXPECT_FALSE(rewind->isPressed());
    EXPECT_EQ(shared(JMU_SharedValues::kTransportTouched), 0);
    rewind->input(1, 0);
    EXPECT_EQ(transport("rewind").getValue(), 0);
    host.modalMode().set(false);
    rewind->input(1, 0);
    host.modalMode().set(true);
    host.modalMode().set(false);
    transport("rewind").setValue(1);
    rewind->input(0, 0);
    EXPECT_EQ(transport("rewind").getValue(), 1) << "the release of a key let go is dropped";
}

// Stop runs its command and lights; while the jog wheel shuttles it first stops the shuttle
// and stops the transport only while it plays.
TEST_F(MasterUnitKeys, StopFirstStopsAShuttlingWheel)
{
    const OPtr<GroupListener> wheel = adoptRef(new GroupListener);
    FMessenger::instance()->addToGroup(unit->sharedValues().messageGroup, wheel.get());
    const OPtr<Jmu_Btn2> stop = transportKey(Jmu_Btn2::kStop, "Stop");
    stop->setColour(255, 0, 0);

    stop->input(1, 0);
    stop->input(0, 0);
    EXPECT_EQ(calls.commandsPerformed, (KeyCommands { { "Transport", "Stop" } }));
    ASSERT_EQ(core.sent.size(), 2u);
    EXPECT_EQ(core.sent[0], KIV_EncodeMultiColorLEDWithFlag(11, 15, 255, 0, 0, false).packet());
    pump();
    EXPECT_TRUE(wheel->heard.empty());

    setShared(JMU_SharedValues::kWheelMode, Jmu_Btn2::kShuttleMode);
    setShared(JMU_SharedValues::kWheel, 1);
    stop->input(1, 0);
    EXPECT_FALSE(stop->isPressed());
    stop->input(0, 0);
    pump();
    EXPECT_EQ(wheel->heard, (std::vector<std::string> { Jmu_Btn2::kStopMessage }));
    EXPECT_EQ(calls.commandsPerformed.size(), 1u) << "a stopped transport is not stopped again";
    EXPECT_EQ(core.sent.size(), 2u);

    transport("start").setValue(1);
    stop->input(1, 0);
    pump();
    EXPECT_EQ(wheel->heard.size(), 2u);
    EXPECT_EQ(calls.commandsPerformed.size(), 2u);
    EXPECT_TRUE(stop->isPressed());
    stop->input(0, 0);
    FMessenger::instance()->removeFromGroup(unit->sharedValues().messageGroup, wheel.get());
}

// A unit that goes away while Rewind is held leaves the transport not winding, through the
// key's own release.
TEST_F(MasterUnitKeys, AUnitThatGoesAwayReleasesItsHeldKeys)
{
    const OPtr<Jmu_Btn2> rewind = transportKey(Jmu_Btn2::kRewind, "Rewind");
    const OPtr<Jmu_Btn2> stop = transportKey(Jmu_Btn2::kStop, "Stop");
    rewind->input(1, 0);
    stop->input(1, 0);
    unit->shutdown(1);
    EXPECT_EQ(transport("rewind").getValue(), 0);
    EXPECT_FALSE(rewind->isPressed());
    EXPECT_FALSE(stop->isPressed());
    EXPECT_EQ(shared(JMU_SharedValues::kTransportTouched), 0);
    EXPECT_FALSE(unit->sharedValues().heldKeys.isHeld(rewind.get()));
}
