#include "extension/masterunit/keys/AccessBtn.h"
#include "extension/masterunit/edit/AutoSelectBtn.h"
#include "extension/masterunit/automation/AutomationBtn3.h"
#include "extension/masterunit/monitor/CueIndicator.h"
#include "extension/masterunit/monitor/DownMixBtn.h"
#include "extension/masterunit/monitor/ExtSrcBtn.h"
#include "extension/masterunit/unit/JMU.h"
#include "extension/masterunit/unit/JMU_BtnCtrl.h"
#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/transport/LocateBtn.h"
#include "extension/masterunit/transport/MemZapBtn.h"
#include "extension/masterunit/monitor/MixSrcBtn.h"
#include "extension/masterunit/monitor/MonitorBtn.h"
#include "extension/masterunit/keys/Jmu_Btn.h"
#include "extension/masterunit/keys/Jmu_Btn2.h"
#include "extension/masterunit/keypad/NumKeyBtn.h"
#include "extension/masterunit/keypad/NumKeyModeBtn.h"
#include "extension/masterunit/monitor/PhonesBtn.h"
#include "extension/masterunit/monitor/REncoderBtn.h"
#include "extension/masterunit/framebuffer/RFBServer.h"
#include "extension/masterunit/transport/StopBtn.h"
#include "extension/masterunit/monitor/StudioMuteBtn.h"
#include "extension/masterunit/comm/TalkbackBtn.h"
#include "extension/masterunit/transport/TransportBtn.h"
#include "extension/masterunit/monitor/crOnOffBtn.h"
#include "extension/masterunit/knobs/mfcBtn.h"
#include "extension/masterunit/monitor/monStudioBtn.h"
#include "extension/masterunit/monitor/soloClrBtn.h"
#include "extension/masterunit/monitor/syncExtMixBtn.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/device/encode/KIV_EncodeAttributeEvent.h"
#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/device/tests/UnitControlItem.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_SmartSwitchOthersDelay.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/ADRController.h"
#include "extension/tests/support/TestClock.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/FObject.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IADRController.h"
#include "base/modules/host/IHostAutomation.h"
#include "base/modules/host/IHostControllerInstances.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostWheelValues.h"
#include "base/modules/host/IProjectNotification.h"
#include "base/modules/trackmixer/IMonitorSourceList.h"
#include "base/modules/trackmixer/IMonitorSourceState.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/input/SyntheticKeyRecorder.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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
// How far a test clock is put beyond the system's clock that a key took at its registration.
constexpr int32 kClockSettleMs = 60000;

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

// The core as the keys use it: a host role the test sets, and every packet sent to the unit
// with the session it went through.
class KeysCore final : public UnitCommunicationDouble {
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
    KeysCore core;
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

namespace {

using JMU::AccessBtn;
using JMU::NumKeyBtn;
using JMU::NumKeyModeBtn;

// The attribute event of a display mode and the LED of an access key as the unit is sent them.
std::vector<uint8> displayModeEvent(int32 mode)
{
    return KIV_EncodeAttributeEvent(0, uint8(mode)).packet();
}

class AccessKeys : public MasterUnitKeys {
protected:
    AccessKeys() { platform::ISyntheticKeyboard::setSystem(&keyboard); }
    ~AccessKeys() override { platform::ISyntheticKeyboard::setSystem(nullptr); }

    IValue* page() { return unit->sharedValues().value(JMU_SharedValues::kDisplayPage); }
    IValue* subPage() { return unit->sharedValues().value(JMU_SharedValues::kDspSubPage); }
    OPtr<AccessBtn> accessKey(uint8 kind, uint8 element, int32 keyPage)
    {
        return adoptRef(new AccessBtn(&host, unit.get(), kind, element, keyPage, { page(), subPage(), nullptr }));
    }
    void clearSent()
    {
        core.sent.clear();
        core.onMonitor.clear();
    }

    platform::SyntheticKeyRecorder keyboard;
};

} // namespace

// A press asks the unit for the page's display mode, through the monitor session for the
// monitor's modes while this host manages the units; the page value stays as it is.
TEST_F(AccessKeys, APressAsksForThePagesDisplayMode)
{
    struct Case {
        uint8 kind;
        int32 keyPage;
        int16 role;
        int32 mode;
        uint8 onMonitor;
    };
    const std::vector<Case> cases { { 5, 6, 0, 5, 1 }, { 5, 6, 1, 5, 0 }, { 7, 9, 0, 3, 0 }, { 6, 8, 0, 4, 1 },
        { 10, 12, 0, 9, 0 }, { 0, 1, 0, 1, 0 } };
    for (const Case& c : cases) {
        core.role = c.role;
        const OPtr<AccessBtn> key = accessKey(c.kind, 0, c.keyPage);
        clearSent();
        key->input(1, 0);
        key->input(0, 0);
        ASSERT_EQ(core.sent.size(), 1u) << int(c.kind);
        EXPECT_EQ(core.sent[0], displayModeEvent(c.mode)) << int(c.kind);
        EXPECT_EQ(core.onMonitor[0], c.onMonitor) << int(c.kind);
        EXPECT_EQ(page()->getValue(), JMU::JMU::kTransportPage);
    }
    core.role = 0;
}

// The key of the page shown takes the page value through 14 and back, so that the page is
// shown again; the unit is asked nothing.
TEST_F(AccessKeys, ThePageShownIsShownAgain)
{
    const OPtr<AccessBtn> transportAccess = accessKey(11, 0, AccessBtn::kTransportPage);
    const OPtr<AccessBtn> editAccess = accessKey(10, 0, 12);
    clearSent();
    transportAccess->input(1, 0);
    pump();
    EXPECT_EQ(page()->getValue(), AccessBtn::kTransportPage);
    for (const std::vector<uint8>& packet : core.sent)
        EXPECT_NE(packet, displayModeEvent(8));
    const std::vector<uint8> lit = KIV_EncodeMultiColorLEDWithFlag(11, 0, 0, 0, 255, false).packet();
    const std::vector<uint8> dim = KIV_EncodeMultiColorLEDWithFlag(10, 0, 0, 0, 255, true).packet();
    EXPECT_NE(std::find(core.sent.begin(), core.sent.end(), lit), core.sent.end()) << "the key saw the page change";
    EXPECT_NE(std::find(core.sent.begin(), core.sent.end(), dim), core.sent.end()) << "so did the other key";
}

// The LED shows whether the key's page is shown; the monitor-session keys light only while
// this host manages the units.
TEST_F(AccessKeys, TheLedShowsThePageShown)
{
    const OPtr<AccessBtn> transportAccess = accessKey(11, 0, AccessBtn::kTransportPage);
    ASSERT_FALSE(core.sent.empty());
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(11, 0, 0, 0, 255, false).packet());
    const OPtr<AccessBtn> monitorAccess = accessKey(5, 0, 6);
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(5, 0, 0, 0, 255, true).packet());
    EXPECT_EQ(core.onMonitor.back(), 1);
    page()->setValueNotify(6, true);
    pump();
    monitorAccess->refreshLed();
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(5, 0, 0, 0, 255, false).packet());
    core.role = 1;
    clearSent();
    monitorAccess->refreshLed();
    EXPECT_TRUE(core.sent.empty());
    core.role = 0;
}

// The DSP sub-page keys choose the channel page's sub-page; the channel key then half-lights.
TEST_F(AccessKeys, SubPageKeysChooseTheChannelPagesSubPage)
{
    const OPtr<AccessBtn> channel = accessKey(0, 2, AccessBtn::kChannelPage);
    const OPtr<AccessBtn> dynamics = accessKey(0, 4, 4);
    dynamics->input(1, 0);
    EXPECT_EQ(subPage()->getValue(), 2);
    EXPECT_EQ(page()->getValue(), AccessBtn::kChannelPage);
    clearSent();
    channel->refreshLed();
    const auto blue = uint8(AccessBtn::halfLevelBlue(getBrightnessLevel(&host, "PanelDarkBrightness"),
        getBrightnessLevel(&host, "PanelBrightness")));
    ASSERT_EQ(core.sent.size(), 1u);
    EXPECT_EQ(core.sent[0], KIV_EncodeMultiColorLEDWithFlag(0, 2, 0, 0, blue, false).packet());
}

TEST(AccessKeyLevels, PulseAndHalfLevel)
{
    EXPECT_EQ(AccessBtn::pulseLevel(0), 255);
    EXPECT_EQ(AccessBtn::pulseLevel(25), 0);
    EXPECT_EQ(AccessBtn::pulseLevel(49), 235);
    EXPECT_EQ(AccessBtn::halfLevelBlue(1, 8), 63);
    EXPECT_EQ(AccessBtn::halfLevelBlue(0, 8), 25);
    EXPECT_EQ(AccessBtn::halfLevelBlue(1, 9), 25);
    const std::vector<std::pair<int32, int32>> modes { { 0, 0 }, { 1, 1 }, { 3, 2 }, { 6, 5 }, { 7, 6 }, { 8, 4 },
        { 9, 3 }, { 13, 10 }, { 14, 0 } };
    for (const auto& [keyPage, mode] : modes)
        EXPECT_EQ(AccessBtn::displayModeOfPage(keyPage), mode) << keyPage;
}

// Two mode keys pressed within 50 ms: the first one's timer stops at the second press and
// only the second mode is set.
TEST_F(AccessKeys, TheLastOfTwoQuickModeKeysSetsTheMode)
{
    IValue* mode = unit->sharedValues().value(JMU_SharedValues::kMonitorTarget);
    IValue* pressed = unit->sharedValues().value(JMU_SharedValues::kButtonState);
    mode->setMax(14);
    const OPtr<NumKeyModeBtn> first = adoptRef(new NumKeyModeBtn(&host, unit.get(), 1, { mode, nullptr, pressed }));
    const OPtr<NumKeyModeBtn> second = adoptRef(new NumKeyModeBtn(&host, unit.get(), 2, { mode, nullptr, pressed }));
    first->input(1, 0);
    second->input(1, 0);
    pump();
    EXPECT_FALSE(first->keyTimer()->isRunning());
    ASSERT_TRUE(second->keyTimer()->isRunning());
    tick(second->keyTimer());
    pump();
    EXPECT_EQ(mode->getValue(), 2);
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(12, 2, 255, 165, 0, false).packet());
}

// A dependent of a value that records each value it is told of.
class ValueWatcher final : public FObject {
public:
    void update(FUnknown* changed, int32 message) override
    {
        OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
        if (value && message == UValue::kChanged)
            seen.push_back(value->getValue());
    }
    std::vector<int32> seen;
};

// The key of the value shown sets it again and its dependents see the value alone, never
// the passing 14, though the host's values tell them of every change at once: the view
// manager takes that as the page (or keypad mode) chosen again.
TEST_F(AccessKeys, TheValueShownIsSetAgainWithoutThePassingValue)
{
    IValue* mode = unit->sharedValues().value(JMU_SharedValues::kMonitorTarget);
    IValue* pressed = unit->sharedValues().value(JMU_SharedValues::kButtonState);
    mode->setMax(14);
    mode->setValueNotify(1, false);
    const OPtr<IUpdateHandler> updates = lookupHostService<IUpdateHandler>(&host);
    ASSERT_TRUE(updates);
    struct Case {
        IValue* value;
        OPtr<AccessBtn> key;
        int32 shown;
    };
    const Case cases[] { { page(), accessKey(11, 0, AccessBtn::kTransportPage), AccessBtn::kTransportPage },
        { mode, adoptRef(new NumKeyModeBtn(&host, unit.get(), 1, { mode, nullptr, pressed })), 1 } };
    for (const Case& c : cases) {
        const OPtr<ValueWatcher> watcher = adoptRef(new ValueWatcher);
        updates->addDependent(c.value, watcher.get());
        c.key->input(1, 0);
        if (c.key->keyTimer())
            tick(c.key->keyTimer());
        pump();
        updates->removeDependent(c.value, watcher.get());
        EXPECT_EQ(watcher->seen, std::vector<int32> { c.shown }) << c.shown;
        EXPECT_EQ(c.value->getValue(), c.shown);
    }
}

// In the ADR transport mode the navigation access key pulses its blue on the idle ticks.
TEST_F(AccessKeys, TheNavigationKeyPulsesInTheADRTransportMode)
{
    host.applicationInfo().name = "Tessly";
    unit = adoptRef(new JMU::JMU(&host, &core, kKeysUnitId, kKeysUnitRole, kKeysUnitKey));
    setTransportSetupValue(&host, 1);
    pump();
    ASSERT_EQ(getTransportSetupValue(&host), 1);
    ASSERT_EQ(unit->hostProductKind(), IUnitCommunication::kTessly);
    // The key takes the time of its registration from the system's clock.
    ExtensionTest::TestClock clock;
    clock.now = IIdleClock::system().ticks();
    const OPtr<AccessBtn> navigation = accessKey(11, 0, AccessBtn::kTransportPage);
    navigation->setClock(&clock);
    // Well beyond the registration, whatever the system's clock read then.
    clock.now += kClockSettleMs;
    navigation->onIdle();
    clock.now += AccessBtn::kPulseStepMs + 1;
    navigation->onIdle();
    EXPECT_EQ(navigation->pulsePhase(), 2);
    EXPECT_EQ(core.sent.back(),
        KIV_EncodeMultiColorLEDWithFlag(11, 0, 0, 0, uint8(AccessBtn::pulseLevel(2)), false).packet());
    setTransportSetupValue(&host, 0);
    pump();
    clock.now += 51;
    navigation->onIdle();
    EXPECT_EQ(navigation->pulsePhase(), 2) << "no pulse outside the mode";
}

// Keypad mode key 1 pulses yellow while the keypad types text from the right; once that
// ends it shows its own orange again.
TEST_F(AccessKeys, TheKeypadModeKeyShowsItsOrangeAfterItsPulse)
{
    host.applicationInfo().name = "Tessly";
    unit = adoptRef(new JMU::JMU(&host, &core, kKeysUnitId, kKeysUnitRole, kKeysUnitKey));
    IValue* mode = unit->sharedValues().value(JMU_SharedValues::kMonitorTarget);
    IValue* pressed = unit->sharedValues().value(JMU_SharedValues::kButtonState);
    mode->setMax(14);
    mode->setValueNotify(1, false);
    setNumericPadMode(&host, 1);
    pump();
    const OPtr<NumKeyModeBtn> key = adoptRef(new NumKeyModeBtn(&host, unit.get(), 1, { mode, nullptr, pressed }));
    key->refreshLed();
    const uint8 level = uint8(AccessBtn::pulseLevel(key->pulsePhase()));
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(12, 1, level, level, 0, false).packet());
    setNumericPadMode(&host, 0);
    pump();
    key->refreshLed();
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(12, 1, 255, 165, 0, false).packet());
}

// Keyboard mode types on the PC, a digit with Num Lock on for it; while the host is modal
// only digits, Enter and Escape type.
TEST_F(AccessKeys, NumericKeysTypeOnThePCInKeyboardMode)
{
    IValue* mode = unit->sharedValues().value(JMU_SharedValues::kMonitorTarget);
    mode->setMax(14);
    mode->setValueNotify(NumKeyBtn::kKeyboardMode, false);
    const OPtr<NumKeyBtn> five = adoptRef(new NumKeyBtn(&host, unit.get(), 11, mode));
    const OPtr<NumKeyBtn> plus = adoptRef(new NumKeyBtn(&host, unit.get(), 18, mode));
    const OPtr<NumKeyBtn> enter = adoptRef(new NumKeyBtn(&host, unit.get(), 22, mode));
    five->input(1, 0);
    five->input(0, 0);
    EXPECT_EQ(keyboard.events,
        (std::vector<std::string> { "down 144", "up 144", "down 101", "up 101", "down 144", "up 144" }));
    keyboard.events.clear();
    keyboard.numLock = true;
    five->input(1, 0);
    EXPECT_EQ(keyboard.events, (std::vector<std::string> { "down 101", "up 101" }));
    keyboard.events.clear();
    host.modalMode().set(true);
    plus->input(1, 0);
    enter->input(1, 0);
    EXPECT_EQ(keyboard.events, (std::vector<std::string> { "down 13", "up 13" }));
    host.modalMode().set(false);
}

// The panel-mode key switches to mode 5 and lights, in keyboard mode as well.
TEST_F(AccessKeys, ThePanelModeKeySwitchesToPanelMode)
{
    IValue* mode = unit->sharedValues().value(JMU_SharedValues::kMonitorTarget);
    mode->setMax(14);
    mode->setValueNotify(NumKeyBtn::kKeyboardMode, false);
    const OPtr<NumKeyBtn> insert = adoptRef(new NumKeyBtn(&host, unit.get(), NumKeyBtn::kPanelModeKey, mode));
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(12, 26, 255, 165, 0, true).packet());
    insert->input(1, 0);
    EXPECT_EQ(mode->getValue(), NumKeyBtn::kPanelMode);
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(12, 26, 255, 165, 0, false).packet());
    EXPECT_TRUE(keyboard.events.empty());
    EXPECT_EQ(NumKeyBtn::panelKeySymbol(26), 0xFF63u);
    EXPECT_EQ(NumKeyBtn::panelKeySymbol(20), 0u);
    EXPECT_EQ(NumKeyBtn::panelKeySymbol(28), uint32('<'));
}

namespace {

using JMU::LocateBtn;

// One case of the locate keys: the modifiers held and the steps, each a key's press ("L+",
// "R+"), release ("L-", "R-") or locate timer firing ("Lt", "Rt").
struct LocateCase {
    const char* name;
    int32 modifiers;
    std::vector<std::string> steps;
    KeyCommands commands;
};

} // namespace

TEST_F(MasterUnitKeys, LocateKeysGoToTheirLocatorOrLocateTheSelection)
{
    const std::vector<LocateCase> cases {
        { "a short press", 0, { "L+", "L-" }, { { "Transport", "To Left Locator" } } },
        { "a held press", 0, { "L+", "Lt", "L-" }, { { "Transport", "To Left Locator" } } },
        { "both within the time", 0, { "L+", "R+", "R-", "L-" }, { { "Transport", "Locate Selection" } } },
        { "the second too late", 0, { "L+", "Lt", "R+", "R-", "L-" }, { { "Transport", "To Left Locator" } } },
        { "set", 4, { "L+", "L-" }, { { "Transport", "Set Left Locator" } } },
        { "set right", 4, { "R+", "Rt", "R-" }, { { "Transport", "Set Right Locator" } } },
        { "to the selection's end", 1, { "R+", "L+", "L-", "R-" }, { { "Transport", "Locate Selection End" } } },
    };
    IValue* bits = unit->sharedValues().value(JMU_SharedValues::kButtonState);
    IValue* modifiers = unit->sharedValues().value(JMU_SharedValues::kModifiers);
    IValue* keypadMode = unit->sharedValues().value(JMU_SharedValues::kMonitorTarget);
    const OPtr<LocateBtn> left = adoptRef(new LocateBtn(&host, unit.get(), LocateBtn::kLeft, { keypadMode, modifiers, bits }));
    const OPtr<LocateBtn> right = adoptRef(new LocateBtn(&host, unit.get(), LocateBtn::kRight, { keypadMode, modifiers, bits }));
    for (const LocateCase& c : cases) {
        host.calls().commandsPerformed.clear();
        modifiers->setValueNotify(c.modifiers, false);
        for (const std::string& step : c.steps) {
            LocateBtn* key = step[0] == 'L' ? left.get() : right.get();
            if (step[1] == 't')
                tick(key->locateTimer());
            else
                key->input(step[1] == '+' ? 1 : 0, 0);
            pump();
        }
        EXPECT_EQ(calls.commandsPerformed, c.commands) << c.name;
        EXPECT_EQ(bits->getValue(), 0) << c.name;
    }
}

// While the keypad popup is in use the locate keys type into the panel and locate nothing.
TEST_F(MasterUnitKeys, LocateKeysTypeIntoTheKeypadPopup)
{
    IValue* bits = unit->sharedValues().value(JMU_SharedValues::kButtonState);
    IValue* keypadMode = unit->sharedValues().value(JMU_SharedValues::kMonitorTarget);
    keypadMode->setMax(14);
    keypadMode->setValueNotify(LocateBtn::kPopupMode, false);
    const OPtr<LocateBtn> left = adoptRef(new LocateBtn(&host, unit.get(), LocateBtn::kLeft,
        { keypadMode, unit->sharedValues().value(JMU_SharedValues::kModifiers), bits }));
    left->input(1, 0);
    EXPECT_EQ(bits->getValue(), 0);
    EXPECT_FALSE(left->locateTimer()->isRunning());
    left->input(0, 0);
    EXPECT_TRUE(calls.commandsPerformed.empty());
}

namespace {

using JMU::StopBtn;
using JMU::TransportBtn;

// The transport keys on a host with an ADR controller, in the ADR transport mode (host role
// 0, the host "Tessly", "Transport" 1) when adr is set.
class TransportKeys : public MasterUnitKeys {
protected:
    TransportKeys()
    {
        host.offer<IHostControllerInstances>(adr.get());
        host.applicationInfo().name = "Tessly";
        unit = adoptRef(new JMU::JMU(&host, &core, kKeysUnitId, kKeysUnitRole, kKeysUnitKey));
    }
    void setADRMode(bool on)
    {
        setTransportSetupValue(&host, on ? 1 : 0);
        pump();
    }
    OPtr<TransportBtn> key(uint8 element, const char8* name)
    {
        return adoptRef(new TransportBtn(&host, unit.get(), element, name));
    }
    int32 startState() { return shared(JMU_SharedValues::kStartState); }

    OPtr<ExtensionTest::ADRController> adr = adoptRef(new ExtensionTest::ADRController);
};

} // namespace

// Start plays at a release within 100 ms, or when held for 100 ms, once; with modifier bit 4
// from the selection's start; in the ADR mode the selected take is rehearsed.
TEST_F(TransportKeys, StartPlaysOnceAtReleaseOrWhenHeld)
{
    struct Case {
        bool adrMode;
        int32 modifiers;
        bool held;
        KeyCommands commands;
    };
    const std::vector<Case> cases {
        { false, 0, false, { { "Transport", "StartStop" } } },
        { false, 0, true, { { "Transport", "StartStop" } } },
        { false, 4, false, { { "Transport", "Play from Selection Start" } } },
        { true, 0, false, { { "ADR", "Play back the selected take for rehearsal" } } },
        { true, 4, true, { { "Transport", "Play from Selection Start" } } },
    };
    const OPtr<TransportBtn> start = key(TransportBtn::kStart, "start");
    for (const Case& c : cases) {
        setADRMode(c.adrMode);
        setShared(JMU_SharedValues::kModifiers, c.modifiers);
        host.calls().commandsPerformed.clear();
        start->input(1, 0);
        EXPECT_EQ(startState(), TransportBtn::kStartHeld);
        EXPECT_EQ(shared(JMU_SharedValues::kTransportTouched), 1);
        if (c.held)
            tick(start->startTimer());
        start->input(0, 0);
        EXPECT_EQ(calls.commandsPerformed, c.commands) << c.adrMode << " " << c.modifiers << " " << c.held;
        EXPECT_EQ(startState(), TransportBtn::kIdle);
        EXPECT_EQ(transport("start").getValue(), 0) << "start plays through commands";
    }
}

// Start and stop together replay the recorded take in the ADR mode, in either order; outside
// it the chord only resets the start state.
TEST_F(TransportKeys, StartAndStopTogetherReplayTheTake)
{
    const OPtr<TransportBtn> start = key(TransportBtn::kStart, "start");
    const OPtr<StopBtn> stop = adoptRef(new StopBtn(&host, unit.get()));
    const KeyCommands replay { { "Transport", "Stop" }, { "ADR", "Play back the recorded take for review" } };
    setADRMode(true);
    stop->input(1, 0);
    EXPECT_EQ(startState(), TransportBtn::kStopHeld);
    start->input(1, 0);
    start->input(0, 0);
    stop->input(0, 0);
    EXPECT_EQ(calls.commandsPerformed, replay);

    host.calls().commandsPerformed.clear();
    start->input(1, 0);
    stop->input(1, 0);
    EXPECT_EQ(calls.commandsPerformed, replay) << "start then stop";
    EXPECT_EQ(startState(), TransportBtn::kIdle);
    tick(start->startTimer());
    start->input(0, 0);
    stop->input(0, 0);
    EXPECT_EQ(calls.commandsPerformed, replay) << "nothing plays from start";

    setADRMode(false);
    host.calls().commandsPerformed.clear();
    stop->input(1, 0);
    start->input(1, 0);
    start->input(0, 0);
    stop->input(0, 0);
    EXPECT_EQ(calls.commandsPerformed, (KeyCommands { { "Transport", "Stop" } }));
}

// Record toggles the transport's record, or in the ADR mode records the selected take and
// leaves the transport's record alone; the switches toggle their values and show them.
TEST_F(TransportKeys, SwitchesToggleTheirValuesOrDriveTheADRController)
{
    const OPtr<TransportBtn> record = key(TransportBtn::kRecord, "record");
    const OPtr<TransportBtn> cycle = key(TransportBtn::kCycle, "cycle");
    const OPtr<TransportBtn> postRoll = key(TransportBtn::kPostRoll, "usePostRoll");
    record->input(1, 0);
    record->input(0, 0);
    pump();
    EXPECT_EQ(transport("record").getValue(), 1);
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(11, 17, 255, 0, 0, false).packet());
    cycle->input(1, 0);
    cycle->input(0, 0);
    pump();
    EXPECT_EQ(transport("cycle").getValue(), 1);
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(11, 5, 255, 165, 0, false).packet());

    setADRMode(true);
    record->input(1, 0);
    EXPECT_EQ(calls.commandsPerformed, (KeyCommands { { "ADR", "Record the selected take" } }));
    EXPECT_EQ(transport("record").getValue(), 1);
    postRoll->input(1, 0);
    EXPECT_EQ(adr->value("freerun").getValue(), 1);
    EXPECT_EQ(transport("usePostRoll").getValue(), 0);
    EXPECT_EQ(postRoll->ledState(), KIV_Button::kLedOn);
}

// The ADR controller's going away puts the ADR keys' LEDs out until the next "Transport"
// setting acquires the values again.
TEST_F(TransportKeys, TheADRControllerGoingAwayPutsTheADRKeysOut)
{
    setADRMode(true);
    const OPtr<TransportBtn> postRoll = key(TransportBtn::kPostRoll, "usePostRoll");
    const OPtr<TransportBtn> record = key(TransportBtn::kRecord, "record");
    ASSERT_EQ(adr->receivers.size(), 2u);
    adr->close();
    EXPECT_TRUE(adr->receivers.empty());
    EXPECT_EQ(postRoll->ledState(), KIV_Button::kLedOff);
    EXPECT_EQ(record->ledState(), KIV_Button::kLedOff);
    setADRMode(false);
    setADRMode(true);
    EXPECT_EQ(adr->receivers.size(), 2u);
    EXPECT_EQ(postRoll->ledState(), KIV_Button::kLedDim);
}

// While sync is active and its message reads offline, the sync LED turns on and off about
// every second.
TEST_F(TransportKeys, TheSyncLedBlinksWhileOffline)
{
    ExtensionTest::TestClock clock;
    clock.now = IIdleClock::system().ticks();
    const OPtr<TransportBtn> sync = key(TransportBtn::kSync, "syncActive");
    sync->setClock(&clock);
    transport("syncActive").setValue(1);
    transport("message").setText(u"sync offline");
    clock.now += kClockSettleMs;
    sync->onIdle();
    std::vector<int32> states;
    for (int i = 0; i < 3; ++i) {
        clock.now += TransportBtn::kSyncBlinkMs + 1;
        sync->onIdle();
        states.push_back(sync->ledState());
    }
    EXPECT_NE(states[0], states[1]);
    EXPECT_EQ(states[0], states[2]);
    for (int32 state : states)
        EXPECT_TRUE(state == KIV_Button::kLedOn || state == KIV_Button::kLedOff) << state;
    transport("message").setText(u"locked");
    clock.now += TransportBtn::kSyncBlinkMs + 1;
    sync->onIdle();
    EXPECT_EQ(sync->ledState(), KIV_Button::kLedOn);
}

namespace {

using JMU::AutomationBtn3;

// The host's automation settings: a two-state "writeExcludePan" and a three-state "trim".
class AutomationDouble final : public FObject, public IHostAutomation {
    QM_REFCOUNT_METHODS(FObject)
public:
    AutomationDouble()
    {
        writeExcludePan->setImmediate(true);
        trim->setImmediate(true);
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostAutomation>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    IValue* getValue(const char8* name) override
    {
        if (std::string(name) == "writeExcludePan")
            return writeExcludePan.get();
        return std::string(name) == "trim" ? trim.get() : nullptr;
    }

    OPtr<UIntValue> writeExcludePan = adoptRef(new UIntValue(0, 1));
    OPtr<UIntValue> trim = adoptRef(new UIntValue(0, 3));
};

class AutomationKeys : public MasterUnitKeys {
protected:
    AutomationKeys() { host.offer<IHostAutomation>(automation.get()); }
    OPtr<AutomationBtn3> assignedKey(const char8* category, const char8* command)
    {
        getAutomationAssign(&host, 0)->setAssignment(category, command, false, u"");
        pump();
        return adoptRef(new AutomationBtn3(&host, unit.get(), 1, "Fill To Punch"));
    }

    OPtr<AutomationDouble> automation = adoptRef(new AutomationDouble);
};

} // namespace

// A command with a state value runs on the press and its LED follows the value, not the
// press.
TEST_F(AutomationKeys, AStateCommandShowsItsValue)
{
    const OPtr<AutomationBtn3> key = assignedKey("Automation", "Suspend Writing Pan");
    EXPECT_EQ(key->ledState(), KIV_Button::kLedDim);
    key->input(1, 0);
    EXPECT_EQ(calls.commandsPerformed, (KeyCommands { { "Automation", "Suspend Writing Pan" } }));
    automation->writeExcludePan->setValueNotify(1, true);
    EXPECT_EQ(key->ledState(), KIV_Button::kLedOn);
    key->input(0, 0);
    EXPECT_EQ(key->ledState(), KIV_Button::kLedOn) << "the release leaves the value's LED";
    automation->writeExcludePan->setValueNotify(0, true);
    EXPECT_EQ(key->ledState(), KIV_Button::kLedDim);
}

// A command without a value lights while pressed and dims after when the host can run it;
// off when it cannot.
TEST_F(AutomationKeys, ACommandWithoutValueShowsWhetherItCanRun)
{
    const OPtr<AutomationBtn3> key = assignedKey("Automation", "Undo Pass");
    key->input(1, 0);
    EXPECT_EQ(key->ledState(), KIV_Button::kLedOn);
    key->input(0, 0);
    EXPECT_EQ(key->ledState(), KIV_Button::kLedDim);
    host.commandTable().disable("Automation", "Undo Pass");
    key->refreshLed();
    EXPECT_EQ(key->ledState(), KIV_Button::kLedOff);
    key->input(1, 0);
    EXPECT_EQ(calls.commandsPerformed, (KeyCommands { { "Automation", "Undo Pass" } }));
}

// A value of more than two states is only toggled; empty assignments light nothing and do
// nothing, as does a category without command.
TEST_F(AutomationKeys, AMultiStateValueIsToggledAndEmptyAssignmentsStayOff)
{
    OPtr<AutomationBtn3> trim = assignedKey("Automation", "Automation Mode - Trim");
    EXPECT_TRUE(trim->commandCategory().empty());
    trim->input(1, 0);
    trim->input(0, 0);
    EXPECT_EQ(automation->trim->getValue(), 1);
    trim->input(1, 0);
    EXPECT_EQ(automation->trim->getValue(), 0);
    EXPECT_TRUE(calls.commandsPerformed.empty());
    trim = nullptr;

    for (const auto& [category, command] : std::vector<std::pair<const char8*, const char8*>> { { "", "" }, { "Automation", "" } }) {
        const OPtr<AutomationBtn3> key = assignedKey(category, command);
        EXPECT_EQ(key->ledState(), KIV_Button::kLedOff) << category;
        key->input(1, 0);
        key->input(0, 0);
        EXPECT_EQ(key->ledState(), KIV_Button::kLedOff) << category;
    }
    EXPECT_TRUE(calls.commandsPerformed.empty());
}

// A change of the assignment rebinds the key.
TEST_F(AutomationKeys, TheKeyFollowsItsAssignment)
{
    const OPtr<AutomationBtn3> key = assignedKey("Automation", "Undo Pass");
    getAutomationAssign(&host, 0)->setAssignment("Automation", "Suspend Writing Pan", false, u"");
    pump();
    EXPECT_EQ(key->commandName(), "Suspend Writing Pan");
    automation->writeExcludePan->setValueNotify(1, true);
    EXPECT_EQ(key->ledState(), KIV_Button::kLedOn);
}

namespace {

using JMU::TalkbackBtn;

// A control room with its control-room channel and talkbackChannels talkback channels.
class TalkbackKeys : public MasterUnitKeys {
protected:
    void makeControlRoom(int32 talkbackChannels)
    {
        ExtensionTest::MixerObject* channels = room->addChild("Channels", "Channels");
        channels->addChild("ControlRoomChannel", "ControlRoomChannel");
        for (int32 n = 0; n < talkbackChannels; ++n) {
            ExtensionTest::MixerObject* channel = channels->addChild("TalkbackChannel" + std::to_string(n + 1), "TalkbackChannel");
            enables.push_back(&channel->addInt("talkbackEnable", 0, 1, 0));
            enables.back()->setImmediate(true);
        }
        room->addInt("talkback", 0, 1, 0).setImmediate(true);
        host.objectTree().add("PLX Control Room", room->face());
    }
    void setDelay(int32 index)
    {
        ASSERT_EQ(getSmartSwitchTalkBackDelaySetup(&host)->setValue(index), kResultOk);
        pump();
    }
    // A press held for heldMs, the delay timer firing when the delay passed meanwhile.
    void press(TalkbackBtn& key, int32 heldMs)
    {
        key.input(1, 0);
        if (key.talkbackDelay() > 0 && heldMs >= key.talkbackDelay() && key.delayTimer()->isRunning())
            tick(key.delayTimer());
        key.input(0, 0);
    }

    OPtr<ExtensionTest::MixerObject> room = adoptRef(new ExtensionTest::MixerObject("PLX Control Room", "ControlRoom"));
    std::vector<UIntValue*> enables;
};

} // namespace

// The smart switch by "SmartSwitchTalkBackDelay": a short press latches, a long one is
// push-to-talk, a press while on switches off; off is always momentary, 0 always latching.
TEST_F(TalkbackKeys, TheSmartSwitchFollowsTheTalkbackDelay)
{
    makeControlRoom(1);
    const OPtr<TalkbackBtn> key = adoptRef(new TalkbackBtn(&host, unit.get()));
    struct Case {
        int32 delayIndex;
        int32 before;
        int32 heldMs;
        int32 after;
    };
    const std::vector<Case> cases { { 2, 0, 100, 1 }, { 2, 1, 100, 0 }, { 2, 0, 1000, 0 }, { 4, 0, 100, 0 },
        { 4, 1, 100, 0 }, { 0, 0, 1000, 1 }, { 0, 1, 10, 0 } };
    for (const Case& c : cases) {
        setDelay(c.delayIndex);
        enables[0]->setValue(c.before);
        press(*key, c.heldMs);
        EXPECT_EQ(enables[0]->getValue(), c.after)
            << "index " << c.delayIndex << " from " << c.before << " held " << c.heldMs;
    }
    FMessage others(Jmu_Btn::kOthersDelaySetting);
    key->handleMessage(others);
    EXPECT_EQ(key->talkbackDelay(), 0) << "the others delay is not the key's";
}

// The LED (monitor session) is on while any talkback channel is enabled, though the key
// switches only the first.
TEST_F(TalkbackKeys, TheLedShowsAnyTalkbackChannel)
{
    makeControlRoom(3);
    const OPtr<TalkbackBtn> key = adoptRef(new TalkbackBtn(&host, unit.get()));
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(9, 3, 0, 255, 0, true).packet());
    EXPECT_EQ(core.onMonitor.back(), 1);
    enables[2]->setValueNotify(1, true);
    EXPECT_EQ(key->ledState(), KIV_Button::kLedOn);
    enables[2]->setValueNotify(0, true);
    EXPECT_EQ(key->ledState(), KIV_Button::kLedDim);
}

// The key's end shows its LED once more, with no talkback channel watched any longer: dim,
// on the monitor session.
TEST_F(TalkbackKeys, TheEndRefreshesTheLedOnceMore)
{
    makeControlRoom(2);
    OPtr<TalkbackBtn> key = adoptRef(new TalkbackBtn(&host, unit.get()));
    enables[1]->setValueNotify(1, true);
    ASSERT_EQ(key->ledState(), KIV_Button::kLedOn);
    const size_t sentBefore = core.sent.size();
    key = nullptr;
    ASSERT_EQ(core.sent.size(), sentBefore + 1);
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(9, 3, 0, 255, 0, true).packet());
    EXPECT_EQ(core.onMonitor.back(), 1);
}

// Without a talkback channel presses do nothing and the LED is off.
TEST_F(TalkbackKeys, WithoutTalkbackChannelTheKeyIsDead)
{
    makeControlRoom(0);
    const OPtr<TalkbackBtn> key = adoptRef(new TalkbackBtn(&host, unit.get()));
    EXPECT_EQ(key->ledState(), KIV_Button::kLedOff);
    key->input(1, 0);
    key->input(0, 0);
    EXPECT_EQ(room->value("talkback")->getValue(), 0);
}

namespace {

using JMU::crOnOffBtn;
using JMU::CueIndicator;
using JMU::PhonesBtn;
using JMU::soloClrBtn;
using JMU::StudioMuteBtn;

// A control room with its control-room and headphone channels and three studios, and the
// mixer's solo and listen displays.
class MonitorKeys : public MasterUnitKeys {
protected:
    MonitorKeys()
    {
        channels = room->addChild("Channels", "Channels");
        channels->addChild("ControlRoomChannel", "ControlRoomChannel");
        immediate(channels->addChild("HeadphoneChannel", "HeadphoneChannel")->addInt("mute", 0, 1, 0));
        for (int32 n = 1; n <= 3; ++n) {
            ExtensionTest::MixerObject* studio = channels->addChild("StudioChannel" + std::to_string(n), "StudioChannel");
            immediate(studio->addInt("mute", 0, 1, 0));
        }
        for (const char* name : { "mute", "applyRefVolume", "enableAlertDim" })
            immediate(room->addInt(name, 0, 1, 0));
        for (const char* name : { "soloDisplay", "listenDisplay" })
            immediate(mixer->addInt(name, 0, 1, 0));
        host.objectTree().add("PLX Control Room", room->face());
        host.objectTree().add("PLX Mixer", mixer->face());
        unit->sharedValues().value(JMU_SharedValues::kMonitorTarget)->setMax(12);
    }
    static void immediate(UIntValue& value) { value.setImmediate(true); }
    IValue* channelValue(const char* channel, const char* name)
    {
        return JLU::findChildByName(channels->face(), channel)->findValue(name);
    }

    OPtr<ExtensionTest::MixerObject> room = adoptRef(new ExtensionTest::MixerObject("PLX Control Room", "ControlRoom"));
    OPtr<ExtensionTest::MixerObject> mixer = adoptRef(new ExtensionTest::MixerObject("PLX Mixer", "Mixer"));
    ExtensionTest::MixerObject* channels = nullptr;
};

} // namespace

// The phones key switches the phones mode; without a headphone channel it is off and the
// mode is reset without telling anyone.
TEST_F(MonitorKeys, PhonesSwitchTheModeWhileThereAreHeadphones)
{
    const OPtr<PhonesBtn> phones = adoptRef(new PhonesBtn(&host, &unit->sharedValues(), unit.get()));
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(6, 13, 255, 165, 0, true).packet());
    phones->input(1, 0);
    EXPECT_EQ(shared(JMU_SharedValues::kPhonesMode), 1);
    EXPECT_EQ(phones->ledState(), KIV_Button::kLedOn);
    channels->removeChild("HeadphoneChannel");
    phones->refreshLed();
    EXPECT_EQ(phones->ledState(), KIV_Button::kLedOff);
    EXPECT_EQ(shared(JMU_SharedValues::kPhonesMode), 0);
    phones->input(1, 0);
    EXPECT_EQ(shared(JMU_SharedValues::kPhonesMode), 0);
}

// The control room's "mute" key switches the mute of what the monitor section addresses:
// the control room, the headphones with the phones mode on, or the studio of the target.
TEST_F(MonitorKeys, TheMuteKeyFollowsThePhonesModeAndTheMonitorTarget)
{
    const OPtr<crOnOffBtn> mute = adoptRef(new crOnOffBtn(&host, 6, 3, "mute", &unit->sharedValues(), unit.get(), 0));
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(6, 3, 255, 0, 0, true).packet());
    EXPECT_EQ(core.onMonitor.back(), 1);
    mute->input(1, 0);
    EXPECT_EQ(room->value("mute")->getValue(), 1);
    unit->sharedValues().value(JMU_SharedValues::kPhonesMode)->setValueNotify(1, true);
    pump();
    mute->input(1, 0);
    EXPECT_EQ(channelValue("HeadphoneChannel", "mute")->getValue(), 1);
    unit->sharedValues().value(JMU_SharedValues::kMonitorTarget)->setValueNotify(2, true);
    pump();
    mute->input(1, 0);
    EXPECT_EQ(channelValue("StudioChannel2", "mute")->getValue(), 1);
    EXPECT_EQ(room->value("mute")->getValue(), 1);
    EXPECT_EQ(mute->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(crOnOffBtn::colourOf(9).red, 255);
}

// Solo clear in listen mode clears the listens alone; its LED follows them and blinks once a
// second while any is on.
TEST_F(MonitorKeys, SoloClearInListenModeClearsTheListens)
{
    setSoloListen(&host, true);
    pump();
    ExtensionTest::TestClock clock;
    clock.now = IIdleClock::system().ticks();
    mixer->value("soloDisplay")->setValueNotify(1, true);
    mixer->value("listenDisplay")->setValueNotify(1, true);
    const OPtr<soloClrBtn> clear = adoptRef(new soloClrBtn(&host, unit.get()));
    clear->setClock(&clock);
    EXPECT_EQ(clear->ledState(), KIV_Button::kLedOn);
    clock.now += kClockSettleMs;
    clear->onIdle();
    const int32 settled = clear->ledState();
    std::vector<int32> blink;
    for (int i = 0; i < 2; ++i) {
        clock.now += soloClrBtn::kBlinkMs + 1;
        clear->onIdle();
        blink.push_back(clear->ledState());
    }
    EXPECT_NE(blink[0], settled) << "the LED blinks";
    EXPECT_EQ(blink[1], settled);
    clear->input(1, 0);
    clear->input(0, 0);
    EXPECT_EQ(mixer->value("listenDisplay")->getValue(), 0);
    EXPECT_EQ(mixer->value("soloDisplay")->getValue(), 1);
    EXPECT_EQ(clear->ledState(), KIV_Button::kLedOff);
}

// A studio mute key mutes its studio; the fourth, with three studios, is off and dead.
TEST_F(MonitorKeys, StudioMuteKeysMuteTheirStudio)
{
    const OPtr<StudioMuteBtn> second = adoptRef(new StudioMuteBtn(&host, 2, unit.get()));
    const OPtr<StudioMuteBtn> fourth = adoptRef(new StudioMuteBtn(&host, 4, unit.get()));
    second->input(1, 0);
    EXPECT_EQ(channelValue("StudioChannel2", "mute")->getValue(), 1);
    EXPECT_EQ(second->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(fourth->ledState(), KIV_Button::kLedOff);
    fourth->input(1, 0);
    EXPECT_EQ(fourth->ledState(), KIV_Button::kLedOff);
}

TEST(CueIndicatorLevels, MeterTextsGiveTheirColours)
{
    struct Case {
        const char* text;
        bool lit;
        uint8 red;
        uint8 green;
    };
    const std::vector<Case> cases { { "-12.5", true, 200, 150 }, { "-18", true, 200, 150 }, { "-18.01", true, 0, 255 },
        { "-oo", false, 0, 0 }, { "0.0", true, 255, 0 }, { "-40", true, 0, 255 }, { "-40.5", false, 0, 0 },
        { "", false, 0, 0 } };
    for (const Case& c : cases) {
        const CueIndicator::Level level = CueIndicator::levelOf(c.text);
        EXPECT_EQ(level.lit, c.lit) << c.text;
        if (c.lit) {
            EXPECT_EQ(level.red, c.red) << c.text;
            EXPECT_EQ(level.green, c.green) << c.text;
        }
    }
}

namespace {

using JMU::DownMixBtn;
using JMU::ExtSrcBtn;
using JMU::MixSrcBtn;
using JMU::MonitorBtn;
using JMU::REncoderBtn;

// A monitor source with the host's state flag.
class SourceDouble final : public FObject, public TrackMixer::IMonitorSourceState {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit SourceDouble(int32 state)
        : m_state(state)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IMonitorSourceState>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 getSourceState() override { return m_state; }

private:
    int32 m_state;
};

// The control room's two monitor sources, the first available, the second not.
class SourceListDouble final : public FObject, public TrackMixer::IMonitorSourceList {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IMonitorSourceList>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 countSources() override { return int32(m_sources.size()); }
    FUnknown* getSource(int32 index) override
    {
        return index >= 0 && index < countSources() ? static_cast<TrackMixer::IMonitorSourceState*>(m_sources[size_t(index)].get())
                                                    : nullptr;
    }
    tresult getDisplayName(int32, char16*, int32) override { return kResultFalse; }

private:
    std::vector<OPtr<SourceDouble>> m_sources { adoptRef(new SourceDouble(0)), adoptRef(new SourceDouble(1)) };
};

// The monitor section's source rows on a control room with three external returns, two
// speaker sets and two monitor sources.
class SourceKeys : public MonitorKeys {
protected:
    SourceKeys()
    {
        for (int32 n = 1; n <= 3; ++n)
            channels->addChild("ExternalReturnChannel" + std::to_string(n), "ExternalReturnChannel");
        for (int32 n = 1; n <= 2; ++n)
            channels->addChild("SpeakerOutChannel" + std::to_string(n), "SpeakerOutChannel");
        immediate(room->addInt("returnSelect", 0, 5, 0));
        for (int32 n = 1; n <= 6; ++n)
            room->addInt("returnSelect" + std::to_string(n), 0, 1, 0);
        for (int32 n = 1; n <= 8; ++n)
            immediate(room->addInt("monitorSourceSelect" + std::to_string(n), 0, 1, 0));
        immediate(room->addInt("blendshiftor:presetSelect", 0, 3, 0));
        immediate(room->addInt("outputSelect", 0, 3, 0));
        room->addFacet(static_cast<TrackMixer::IMonitorSourceList*>(sources.get()));
    }

    OPtr<SourceListDouble> sources = adoptRef(new SourceListDouble);
    OPtr<UIntValue> sync = adoptRef(new UIntValue(0, 1));
};

} // namespace

// A return key selects its return and every return key mirrors the selection into its own
// value; the keys of returns the control room lacks are off and ignore presses.
TEST_F(SourceKeys, ReturnKeysSelectTheirReturn)
{
    std::vector<OPtr<ExtSrcBtn>> keys;
    for (uint8 element = 9; element <= 14; ++element)
        keys.push_back(adoptRef(new ExtSrcBtn(&host, element, sync.get(), unit.get())));
    keys[1]->input(1, 0);
    EXPECT_EQ(room->value("returnSelect")->getValue(), 1);
    for (const OPtr<ExtSrcBtn>& key : keys)
        key->refreshLed();
    const std::vector<int32> mirrored { 0, 1, 0, 0, 0, 0 };
    for (int32 n = 0; n < 6; ++n)
        EXPECT_EQ(room->value(("returnSelect" + std::to_string(n + 1)).c_str())->getValue(), mirrored[size_t(n)]) << n;
    EXPECT_EQ(keys[1]->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(keys[0]->ledState(), KIV_Button::kLedDim);
    keys[3]->input(1, 0);
    EXPECT_EQ(room->value("returnSelect")->getValue(), 1);
    EXPECT_EQ(keys[3]->ledState(), KIV_Button::kLedOff);
}

// A mix-source key toggles its source, green while it is available and red otherwise, off
// beyond the sources; each refresh flips the mix-sync value.
TEST_F(SourceKeys, MixSourceKeysToggleTheirSource)
{
    const OPtr<MixSrcBtn> first = adoptRef(new MixSrcBtn(&host, 17, sync.get(), unit.get()));
    const OPtr<MixSrcBtn> second = adoptRef(new MixSrcBtn(&host, 18, sync.get(), unit.get()));
    const OPtr<MixSrcBtn> third = adoptRef(new MixSrcBtn(&host, 19, sync.get(), unit.get()));
    EXPECT_EQ(third->ledState(), KIV_Button::kLedOff);
    first->input(1, 0);
    EXPECT_EQ(room->value("monitorSourceSelect1")->getValue(), 1);
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(5, 17, 0, 255, 0, false).packet());
    EXPECT_EQ(core.onMonitor.back(), 1);
    second->refreshLed();
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(5, 18, 255, 0, 0, true).packet());
    const int32 before = sync->getValue();
    third->refreshLed();
    EXPECT_NE(sync->getValue(), before);
}

// Down-mix and speaker-set keys select their preset and set; a set the control room lacks
// is off and ignores presses.
TEST_F(SourceKeys, PresetAndSpeakerKeysSelect)
{
    const OPtr<DownMixBtn> preset = adoptRef(new DownMixBtn(&host, 7, unit.get()));
    const OPtr<MonitorBtn> speakers = adoptRef(new MonitorBtn(&host, 10, unit.get()));
    const OPtr<MonitorBtn> missing = adoptRef(new MonitorBtn(&host, 12, unit.get()));
    preset->input(1, 0);
    speakers->input(1, 0);
    missing->input(1, 0);
    EXPECT_EQ(room->value("blendshiftor:presetSelect")->getValue(), 2);
    EXPECT_EQ(room->value("outputSelect")->getValue(), 1);
    EXPECT_EQ(preset->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(speakers->ledState(), KIV_Button::kLedOn);
    EXPECT_EQ(missing->ledState(), KIV_Button::kLedOff);
}

// The level encoder's push holds the encoder-push value at 0; a modal host drops it, and
// without the control-room channel the value goes to 0.
TEST_F(SourceKeys, TheLevelPushHoldsTheEncoderPushValue)
{
    const OPtr<REncoderBtn> push = adoptRef(new REncoderBtn(&host, &unit->sharedValues(), unit.get()));
    push->input(1, 0);
    EXPECT_EQ(shared(JMU_SharedValues::kEncoderPush), 0);
    push->input(0, 0);
    EXPECT_EQ(shared(JMU_SharedValues::kEncoderPush), 1);
    host.modalMode().set(true);
    push->input(1, 0);
    EXPECT_EQ(shared(JMU_SharedValues::kEncoderPush), 1);
    host.modalMode().set(false);
    channels->removeChild("ControlRoomChannel");
    push->input(0, 0);
    EXPECT_EQ(shared(JMU_SharedValues::kEncoderPush), 0);
}

namespace {

using JMU::monStudioBtn;
using JMU::syncExtMixBtn;

// The control room's proxies: of the control room, its control-room channel and its
// headphone channel.
class ProxyKeys : public MonitorKeys {
protected:
    ProxyKeys()
    {
        for (const char* name : { "inputExtReturnProxy", "inputMixProxy" })
            immediate(room->addInt(name, 0, 1, 0));
        immediate(channel("HeadphoneChannel")->addInt("inputMixProxy", 0, 1, 0));
        for (int32 n = 1; n <= 4; ++n)
            immediate(channel("ControlRoomChannel")->addInt("inputStudioProxy" + std::to_string(n), 0, 1, 0));
    }
    ExtensionTest::MixerObject* channel(const char* name)
    {
        return static_cast<ExtensionTest::MixerObject*>(JLU::findChildByName(channels->face(), name));
    }
    OPtr<syncExtMixBtn> proxyKey(uint8 led)
    {
        return adoptRef(new syncExtMixBtn(&host, led, &unit->sharedValues(), sync.get(), unit.get()));
    }
    void setPhones(int32 on)
    {
        unit->sharedValues().value(JMU_SharedValues::kPhonesMode)->setValueNotify(on, true);
        pump();
    }

    OPtr<UIntValue> sync = adoptRef(new UIntValue(0, 1));
};

} // namespace

// With the phones mode on the mix key switches the headphones' mix proxy; off again it
// follows the control room's.
TEST_F(ProxyKeys, TheMixKeyFollowsThePhonesMode)
{
    const OPtr<syncExtMixBtn> mix = proxyKey(syncExtMixBtn::kMix);
    setPhones(1);
    mix->input(1, 0);
    mix->input(0, 0);
    EXPECT_EQ(channel("HeadphoneChannel")->value("inputMixProxy")->getValue(), 1);
    EXPECT_EQ(room->value("inputMixProxy")->getValue(), 0);
    EXPECT_EQ(mix->ledState(), KIV_Button::kLedOn);
    setPhones(0);
    EXPECT_EQ(mix->ledState(), KIV_Button::kLedDim);
    mix->input(1, 0);
    mix->input(1, 0);
    EXPECT_EQ(room->value("inputMixProxy")->getValue(), 1) << "a press never switches the mix off";
}

// The held source is the key held last, cleared by its own release only; the returns key is
// off without an external return but still switches its proxy.
TEST_F(ProxyKeys, TheHeldSourceIsTheKeyHeldLast)
{
    const OPtr<syncExtMixBtn> returns = proxyKey(syncExtMixBtn::kExtReturns);
    const OPtr<syncExtMixBtn> mix = proxyKey(syncExtMixBtn::kMix);
    returns->input(1, 0);
    EXPECT_EQ(shared(JMU_SharedValues::kHeldSource), 1);
    mix->input(1, 0);
    returns->input(0, 0);
    EXPECT_EQ(shared(JMU_SharedValues::kHeldSource), 2);
    mix->input(0, 0);
    EXPECT_EQ(shared(JMU_SharedValues::kHeldSource), 0);
    EXPECT_EQ(room->value("inputExtReturnProxy")->getValue(), 1);
    EXPECT_EQ(returns->ledState(), KIV_Button::kLedOff);
    channels->addChild("ExternalReturnChannel1", "ExternalReturnChannel");
    sync->setValueNotify(1, true);
    returns->refreshLed();
    EXPECT_EQ(returns->ledState(), KIV_Button::kLedOn);
}

// A studio proxy key switches its studio's proxy of the control-room channel; the fourth,
// with three studios, is off and dead.
TEST_F(ProxyKeys, StudioProxyKeysSwitchTheirStudio)
{
    const OPtr<monStudioBtn> second = adoptRef(new monStudioBtn(&host, 6, &unit->sharedValues(), unit.get()));
    const OPtr<monStudioBtn> fourth = adoptRef(new monStudioBtn(&host, 8, &unit->sharedValues(), unit.get()));
    second->input(1, 0);
    EXPECT_EQ(channel("ControlRoomChannel")->value("inputStudioProxy2")->getValue(), 1);
    EXPECT_EQ(second->ledState(), KIV_Button::kLedOn);
    fourth->input(1, 0);
    EXPECT_EQ(channel("ControlRoomChannel")->value("inputStudioProxy4")->getValue(), 0);
    EXPECT_EQ(fourth->ledState(), KIV_Button::kLedOff);
}

namespace {

// The started unit with its key areas on the control room of the source keys.
class UnitKeys : public SourceKeys {
protected:
    UnitKeys()
    {
        JMU::RFBServer::setPortCounter(kFirstPort);
        EXPECT_TRUE(unit->initialize());
    }
    void send(uint8 area, uint8 element, uint8 value, int32 modifier = -1)
    {
        const std::vector<uint8> item = unitSwitchItem(area, element, value, modifier);
        EXPECT_TRUE(unit->onMessage(item.data(), int32(item.size()), true));
        unit->onIdle();
        pump();
    }

    static constexpr uint16 kFirstPort = 61000;
};

} // namespace

// Switch items reach the keys of the monitor section through the device's decoder and the
// button controller; items of areas or elements without a key are dropped.
TEST_F(UnitKeys, SwitchItemsReachTheirKeys)
{
    ASSERT_NE(unit->buttonController(), nullptr);
    room->value("outputSelect")->setValueNotify(1, true);
    send(6, 9, 1);
    send(6, 9, 0);
    EXPECT_EQ(room->value("outputSelect")->getValue(), 0);
    send(6, 3, 1);
    send(6, 3, 0);
    EXPECT_EQ(room->value("mute")->getValue(), 1);
    send(5, 10, 1);
    EXPECT_EQ(room->value("returnSelect")->getValue(), 1);
    core.sent.clear();
    send(5, 4, 1);
    send(200, 255, 1);
    send(6, 200, 1);
    EXPECT_TRUE(core.sent.empty());
    EXPECT_EQ(room->value("outputSelect")->getValue(), 0);
}

// A returning unit gets the LEDs of its keys again: what the controller's refresh sends is
// all sent again on resume.
TEST_F(UnitKeys, AReturningUnitGetsItsKeysLedsAgain)
{
    core.sent.clear();
    unit->buttonController()->refresh();
    const std::vector<std::vector<uint8>> refreshed = core.sent;
    EXPECT_GT(refreshed.size(), 30u);
    core.sent.clear();
    unit->resume();
    for (const std::vector<uint8>& packet : refreshed)
        EXPECT_NE(std::find(core.sent.begin(), core.sent.end(), packet), core.sent.end());
    const std::vector<uint8> cueOff = KIV_EncodeMultiColorLEDWithFlag(4, 5, 0, 0, 0, false).packet();
    EXPECT_EQ(std::find(refreshed.begin(), refreshed.end(), cueOff), refreshed.end()) << "cue LEDs refresh themselves";
}

// A knob key hands its state to its knob's value and the modifier keys to the knobs'
// modifiers, rearranged.
TEST_F(UnitKeys, KnobKeysReachTheirKnob)
{
    JMU::MFC_Values& knob = unit->displayManager()->knob(1);
    send(3, 4, 1, 3);
    EXPECT_EQ(knob.ownValue(JMU::MFC_Values::kButton1)->getValue(), 1);
    EXPECT_EQ(unit->displayManager()->modifiers()->getValue(), 5);
    send(3, 4, 0, 0);
    EXPECT_EQ(knob.ownValue(JMU::MFC_Values::kButton1)->getValue(), 0);
    EXPECT_EQ(unit->displayManager()->modifiers()->getValue(), 0);
    EXPECT_EQ(JMU::mfcBtn::knobModifiers(4), 2);
}

// A knob's push reaches its knob without a main target and while the main target is
// available (enabled), as a page's type list on knob 1 is; a disabled main target drops it.
TEST_F(UnitKeys, AKnobPushIsDroppedOnlyWhileItsMainTargetIsUnavailable)
{
    const struct {
        const char* name;
        bool bound;
        bool enabled;
        int32 pushed;
    } cases[] = {
        { "no main target", false, true, 1 },
        { "an available main target", true, true, 1 },
        { "a disabled main target", true, false, 0 },
    };
    JMU::MultiFunctionDisplayManager& manager = *unit->displayManager();
    IValue* push = manager.knob(0).ownValue(JMU::MFC_Values::kPush);
    for (const auto& c : cases) {
        const OPtr<UIntValue> target = adoptRef(new UIntValue(0, 4));
        target->setEnabled(c.enabled);
        // Binding and unbinding a main target lets the push go back to 0.
        manager.setKnobTarget(0, JMU::MFC_Values::kMainTarget, target.get(), 0);
        if (!c.bound)
            manager.setKnobTarget(0, JMU::MFC_Values::kMainTarget, nullptr, 0);
        ASSERT_EQ(push->getValue(), 0) << c.name;
        send(3, 0, 1);
        EXPECT_EQ(push->getValue(), c.pushed) << c.name;
        send(3, 0, 0);
        EXPECT_EQ(push->getValue(), 0) << c.name;
        manager.setKnobTarget(0, JMU::MFC_Values::kMainTarget, nullptr, 0);
    }
    const OPtr<UIntValue> disabled = adoptRef(new UIntValue(0, 4));
    disabled->setEnabled(false);
    manager.setKnobTarget(0, JMU::MFC_Values::kMainTarget, disabled.get(), 0);
    send(3, 1, 1);
    EXPECT_EQ(manager.knob(0).ownValue(JMU::MFC_Values::kButton1)->getValue(), 1) << "the knob's buttons still act";
    send(3, 1, 0);
    manager.setKnobTarget(0, JMU::MFC_Values::kMainTarget, nullptr, 0);
}

// The auto-select key switches the jog wheel's "autoSelectEnabled" while the host offers its
// editing command, which it never runs.
TEST_F(MasterUnitKeys, AutoSelectSwitchesTheWheelsValue)
{
    IValue* raw = nullptr;
    ASSERT_EQ(unit->sharedValues().wheelValues()->getValue("autoSelectEnabled", &raw), kResultOk);
    const OPtr<IValue> autoSelect = adoptRef(raw);
    const OPtr<JMU::AutoSelectBtn> key = adoptRef(new JMU::AutoSelectBtn(&host, &unit->sharedValues(), unit.get()));
    key->input(1, 0);
    key->input(0, 0);
    EXPECT_EQ(autoSelect->getValue(), 1);
    EXPECT_EQ(core.sent.back(), KIV_EncodeMultiColorLEDWithFlag(10, 3, 255, 165, 0, false).packet());
    host.commandTable().disable("Preferences", "Editing - Auto Select Events under Cursor");
    key->input(1, 0);
    EXPECT_EQ(autoSelect->getValue(), 1);
    EXPECT_TRUE(calls.commandsPerformed.empty());
}

namespace {

// The zoom memory keys of a unit whose host tells them about its projects.
class ZoomKeys : public MasterUnitKeys {
protected:
    ZoomKeys()
    {
        host.projects();
        mem = adoptRef(new JMU::MemZapBtn(&host, JMU::MemZapBtn::kMemLed, &unit->sharedValues(), unit.get()));
        zap = adoptRef(new JMU::MemZapBtn(&host, JMU::MemZapBtn::kZapLed, &unit->sharedValues(), unit.get()));
    }
    ~ZoomKeys() override
    {
        mem = nullptr;
        zap = nullptr;
    }
    void activate()
    {
        host.projects().activate(project.get());
        for (IProjectNotification* notification : host.projects().notifications())
            notification->projectActivated(project->face());
    }
    void close()
    {
        host.projects().activate(nullptr);
        for (IProjectNotification* notification : host.projects().notifications())
            notification->projectDeactivated(project->face());
    }
    int32 wheel(const char8* name) { return unit->sharedValues().wheelValue(name)->getValue(); }

    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    OPtr<JMU::MemZapBtn> mem;
    OPtr<JMU::MemZapBtn> zap;
};

} // namespace

// MEM stores the zoom only when held for half a second; ZAP switches its value; without an
// open project neither does anything, and the end of the last one puts both out.
TEST_F(ZoomKeys, MemStoresWhenHeldAndZapSwitches)
{
    mem->input(1, 0);
    zap->input(1, 0);
    EXPECT_EQ(wheel("zoomZAP"), 0) << "no project is open";
    EXPECT_EQ(mem->holdTimer(), nullptr);
    activate();
    ASSERT_NE(mem->holdTimer(), nullptr);
    EXPECT_EQ(zap->holdTimer(), nullptr);

    mem->input(1, 0);
    mem->input(0, 0);
    EXPECT_EQ(wheel("zoomMEM"), 0) << "released before the hold";
    EXPECT_EQ(mem->ledState(), KIV_Button::kLedDim);
    EXPECT_FALSE(mem->holdTimer()->isRunning());

    mem->input(1, 0);
    tick(mem->holdTimer());
    EXPECT_EQ(wheel("zoomMEM"), 1);
    EXPECT_EQ(mem->ledState(), KIV_Button::kLedOn);
    mem->input(0, 0);
    EXPECT_EQ(mem->ledState(), KIV_Button::kLedDim);

    zap->input(1, 0);
    EXPECT_EQ(wheel("zoomZAP"), 1);
    EXPECT_EQ(zap->ledState(), KIV_Button::kLedOn);
    zap->input(0, 0);
    zap->input(1, 0);
    EXPECT_EQ(wheel("zoomZAP"), 0);
    EXPECT_EQ(zap->ledState(), KIV_Button::kLedDim);

    host.commandTable().disable("Zoom", "Zoom MEM");
    tick(mem->refreshTimer());
    EXPECT_EQ(mem->ledState(), KIV_Button::kLedOff) << "the refresh shows MEM cannot store";

    close();
    EXPECT_EQ(zap->ledState(), KIV_Button::kLedOff);
    EXPECT_FALSE(mem->refreshTimer()->isRunning());
}

// Without the zap value the ZAP key runs its host command.
TEST_F(ZoomKeys, ZapWithoutValueRunsTheCommand)
{
    activate();
    const OPtr<JMU::MemZapBtn> bare = adoptRef(new JMU::MemZapBtn(&host, JMU::MemZapBtn::kZapLed, nullptr, unit.get()));
    bare->input(1, 0);
    ASSERT_EQ(calls.commandsPerformed.size(), 1u);
    EXPECT_EQ(calls.commandsPerformed[0], std::make_pair(std::string("Zoom"), std::string("Zoom ZAP")));
    EXPECT_EQ(bare->ledState(), KIV_Button::kLedOff);
}

// The keys of the navigation, wheel and keypad areas get their switch items: the next-event
// key locates, a wheel-mode key selects its mode, a modifier key sets its bit, which the
// unit's return releases; the keypad has no elements 5 and 20.
TEST_F(UnitKeys, SwitchItemsReachTheNavigationAndWheelKeys)
{
    const OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    host.projects().activate(project.get());
    send(11, 10, 1);
    send(11, 10, 0);
    ASSERT_FALSE(calls.commandsPerformed.empty());
    EXPECT_EQ(calls.commandsPerformed.back(), std::make_pair(std::string("Transport"), std::string("Locate Next Event")));
    send(13, 3, 1);
    send(13, 3, 0);
    EXPECT_EQ(shared(JMU_SharedValues::kWheelMode), 3);
    send(13, 15, 1);
    EXPECT_EQ(shared(JMU_SharedValues::kModifiers), 1);
    unit->resume();
    EXPECT_EQ(shared(JMU_SharedValues::kModifiers), 0) << "the returning unit holds no modifier";
    core.sent.clear();
    send(12, 5, 1);
    send(12, 20, 1);
    EXPECT_TRUE(core.sent.empty());
    host.projects().activate(nullptr);
}

// The multi-function knobs' encoders and touch sensors get their items: element 3 of area 3
// is the second knob; element 4 and the touch area 6 find nothing.
TEST_F(UnitKeys, EncoderAndTouchItemsReachTheirKnob)
{
    JMU::MFC_Values& second = unit->displayManager()->knob(1);
    for (const std::vector<uint8>& item :
        { unitControlItem(4, 3, 3, { 1 }), unitControlItem(1, 3, 3, { 0, 2 }), unitControlItem(1, 3, 4, { 0, 5 }),
            unitControlItem(4, 6, 14, { 1 }) }) {
        EXPECT_TRUE(unit->onMessage(item.data(), int32(item.size()), true));
        unit->onIdle();
        pump();
    }
    EXPECT_EQ(second.ownValue(JMU::MFC_Values::kTouch)->getValue(), 1);
    EXPECT_EQ(second.ownValue(JMU::MFC_Values::kTurn)->getValue(), 2);
    EXPECT_EQ(unit->displayManager()->knob(2).ownValue(JMU::MFC_Values::kTurn)->getValue(), 0);
}
