#include "extension/masterunit/unit/GPIOManager.h"
#include "extension/masterunit/unit/JMU.h"

#include "extension/device/encode/KIV_EncodeGPIOData.h"
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/console/IKIV_SmartSwitchTalkBackDelay.h"
#include "extension/settings/gpio/IKIV_GPIOByteValue.h"
#include "extension/settings/gpio/IKIV_GPIODeviceItem.h"
#include "extension/settings/gpio/IKIV_GPIOPortItem.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestHost.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using JMU::GPIOManager;
using kiv_setup::IKIV_GPIODeviceItem;
using kiv_setup::IKIV_GPIOPortItem;

namespace {

using GpioBytes = std::vector<uint8>;

constexpr int32 kGpioUnitId = 3;
constexpr uint64 kGpioUnitKey = 0x10;
constexpr int32 kGpioUnitRole = 32;
// The GPIO data item's class and kind, after the packet's and the item's headers.
constexpr size_t kGpioClassOffset = 2 * UnitFrames::kItemHeaderLength;
constexpr size_t kGpioPacketLength = 44;

// Keeps the GPIO output items sent to the unit, with the session each went through.
class GpioCore final : public UnitCommunicationDouble {
public:
    int16 hostRole() override { return 1; }
    uint8 sendToUnitChunked(int32, uint16, const uint8* buffer, int32 length, uint8, uint8 useMonitor) override
    {
        const GpioBytes packet(buffer, buffer + length);
        if (packet.size() == kGpioPacketLength && packet[kGpioClassOffset] == 2 && packet[kGpioClassOffset + 1] == 3) {
            packets.push_back(packet);
            outputs.emplace_back(packet.end() - GPIOManager::kOutputBytes, packet.end());
            onMonitor.push_back(useMonitor);
        }
        return 1;
    }

    std::vector<GpioBytes> packets;
    std::vector<GpioBytes> outputs;
    std::vector<uint8> onMonitor;
};

// A GPIO data item of the master unit carrying the input bytes.
GpioBytes gpioItem(const GpioBytes& data)
{
    GpioBytes item(UnitFrames::kItemHeaderLength, 0);
    item[UnitFrames::kItemTypeOffset] = UnitFrames::kItemControl;
    item.insert(item.end(), { 2, 3, 0, 0 });
    item.insert(item.end(), data.begin(), data.end());
    UnitFrames::set32(item.data() + UnitFrames::kLengthOffset, uint32(item.size()));
    return item;
}

// The output bytes with the states of outputs 1 to 4 and 5 to 8; all others off.
GpioBytes gpioStates(uint8 first, uint8 second)
{
    return { uint8(0x00 | first), uint8(0x10 | second), 0x20, 0x30, 0x40, 0x50, 0x60, 0x70 };
}

// An initialized master unit on a host with the console setup and a control room with a
// control-room, headphone and studio channel; its GPIO outputs are recorded.
class GpioUnit : public ::testing::Test {
protected:
    GpioUnit()
    {
        host.offerFrameworkUpdates();
        host.idleService();
        host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(m_setup.get()));
        ExtensionTest::MixerObject* channels = room->addChild("Channels", "Channels");
        crMute = &channels->addChild("ControlRoomChannel", "ControlRoomChannel")->addInt("mute", 0, 1, 0);
        channels->addChild("HeadphoneChannel", "HeadphoneChannel");
        talkback = &room->addInt("talkback", 0, 1, 0);
        monitorSource = &room->addInt("multipleMonitorSource", 0, 1, 0);
        for (UIntValue* value : { crMute, talkback, monitorSource })
            value->setImmediate(true);
        host.objectTree().add("PLX Control Room", room->face());
        unit = adoptRef(new JMU::JMU(&host, &core, kGpioUnitId, kGpioUnitRole, kGpioUnitKey));
    }
    ~GpioUnit() override
    {
        unit = nullptr;
        pump();
    }

    void start()
    {
        ASSERT_TRUE(unit->initialize());
        ASSERT_NE(unit->gpioManager(), nullptr);
    }
    static void pump() { FMessenger::instance()->dispatchMessages(); }

    template<class Group>
    void setByte(const std::string& key, uint8 value)
    {
        OPtr<Group> group
            = adoptRef(queryInterfaceOf<Group>(findSetupItem(kiv_setup::kMasterSection, &host, key.c_str())));
        ASSERT_TRUE(group) << key;
        ASSERT_EQ(static_cast<kiv_setup::IKIV_GPIOByteValue<Group>*>(group.get())->setValue(value), kResultOk) << key;
        pump();
    }
    void bindOutput(int32 port, uint8 code)
    {
        const std::string prefix = "GPIOOutPort" + std::to_string(port);
        setByte<IKIV_GPIOPortItem>(prefix + "Target", 1);
        setByte<IKIV_GPIOPortItem>(prefix + "Function1", 0);
        setByte<IKIV_GPIOPortItem>(prefix + "Function2", code);
    }
    // Input port on device (1 to 4), with the master enable and that device's enable set.
    void bindInput(int32 port, int32 device, uint8 code)
    {
        setByte<IKIV_GPIODeviceItem>("GPIOMasterEnable", 1);
        setByte<IKIV_GPIODeviceItem>("GPIODevice" + std::to_string(device) + "Enable", 1);
        const std::string prefix = "GPIOInPort" + std::to_string(port);
        setByte<IKIV_GPIOPortItem>(prefix + "Target", 1);
        setByte<IKIV_GPIOPortItem>(prefix + "Function1", 0);
        setByte<IKIV_GPIOPortItem>(prefix + "Function2", code);
        setByte<IKIV_GPIOPortItem>(prefix + "Device", uint8(device - 1));
    }
    void setTalkbackDelay(int32 delay)
    {
        ASSERT_EQ(getSmartSwitchTalkBackDelaySetup(&host)->setValue(uint8(delay)), kResultOk);
        pump();
    }
    // The unit reports its inputs; the manager acts in the next idle pass.
    void report(const GpioBytes& data)
    {
        const GpioBytes item = gpioItem(data);
        ASSERT_TRUE(unit->onMessage(item.data(), int32(item.size()), false));
        pump();
        host.pump().idleCall();
    }

    ExtensionTest::TestHost host;
    GpioCore core;
    OPtr<ExtensionTest::MixerObject> room
        = adoptRef(new ExtensionTest::MixerObject("PLX Control Room", "ControlRoom"));
    UIntValue* crMute = nullptr;
    UIntValue* talkback = nullptr;
    UIntValue* monitorSource = nullptr;
    OPtr<JMU::JMU> unit;

private:
    ExtensionTest::SettingsFile m_settings;
    OPtr<KIV_Setup> m_setup = adoptRef(new KIV_Setup(nullptr));
};

} // namespace

TEST(GPIOManagerBytes, EachByteCarriesItsGroupAndFourStates)
{
    GPIOManager::States states {};
    EXPECT_EQ(GPIOManager::packOutputs(states), (GPIOManager::OutputBytes { 0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70 }));
    states[0] = 1;
    states[5] = 1;
    states[31] = 1;
    EXPECT_EQ(GPIOManager::packOutputs(states), (GPIOManager::OutputBytes { 0x01, 0x12, 0x20, 0x30, 0x40, 0x50, 0x60, 0x78 }));
}

// The first update sends all states 0 through the monitor session; outputs bound to values
// that read 1 go out at once, and every change of a watched value sends again. Outputs need
// neither the master enable nor a device.
TEST_F(GpioUnit, OutputsFollowTheirValues)
{
    start();
    ASSERT_EQ(core.packets.size(), 1u);
    const GpioBytes allOff = gpioStates(0, 0);
    EXPECT_EQ(core.packets[0], KIV_EncodeGPIOData(allOff.data(), uint32(allOff.size())).packet());
    EXPECT_EQ(core.onMonitor[0], 1);

    talkback->setValue(1);
    monitorSource->setValue(1);
    bindOutput(1, 0);
    bindOutput(6, 10);
    EXPECT_EQ(core.outputs.back(), gpioStates(1, 2));
    const size_t sent = core.outputs.size();
    talkback->setValueNotify(0, true);
    host.pump().idleCall();
    EXPECT_EQ(core.outputs.size(), sent + 1);
    EXPECT_EQ(core.outputs.back(), gpioStates(0, 2));

    bindOutput(2, 10);
    EXPECT_EQ(unit->gpioManager()->watchedCount(), 2) << "two outputs on one value watch it once";
    unit->resume();
    EXPECT_EQ(core.outputs.back(), (GpioBytes { 0x02, 0x12, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70 })) << "sent again on resume";
}

// Inputs through the unit's decoder switch their function as the code and the talkback
// delay say; a press of the smart switch shorter than the delay latches.
TEST_F(GpioUnit, InputsSwitchTheirFunctions)
{
    struct Step {
        GpioBytes data;
        bool delayPassed;
        int32 expected;
    };
    struct Case {
        const char8* name;
        uint8 code;
        int32 delay;
        UIntValue* value;
        std::vector<Step> steps;
    };
    const GpioBytes press { 0x01 };
    const GpioBytes release { 0x00 };
    const std::vector<Case> cases {
        { "toggle mute", 60, 2, crMute,
            { { press, false, 1 }, { release, false, 1 }, { press, false, 0 }, { release, false, 0 } } },
        { "toggle talkback (delay 0)", 1, 0, talkback,
            { { press, false, 1 }, { release, false, 1 }, { press, false, 0 }, { release, false, 0 } } },
        { "momentary talkback (delay 4)", 1, 4, talkback,
            { { press, false, 1 }, { release, false, 0 } } },
        { "smart switch (delay 3)", 1, 3, talkback,
            { { press, false, 1 }, { release, false, 1 }, { press, false, 0 }, { release, false, 0 },
                { press, true, 1 }, { release, false, 0 } } },
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bindInput(1, 1, c.code);
        setTalkbackDelay(c.delay);
        UIntValue* value = c.value;
        for (const Step& step : c.steps) {
            report(step.data);
            if (step.delayPassed) {
                UTimer* timer = unit->gpioManager()->smartTimer(0);
                ASSERT_NE(timer, nullptr);
                FMessage tick("Timer");
                tick.setObject("Timer", timer, false);
                unit->gpioManager()->handleMessage(tick);
            }
            EXPECT_EQ(value->getValue(), step.expected);
        }
        value->setValue(0);
    }
}

// An output on the talkback follows the change an input makes, in the same idle pass.
TEST_F(GpioUnit, AnInputChangeSendsTheOutputs)
{
    start();
    bindOutput(1, 0);
    bindInput(3, 2, 1);
    const size_t sent = core.outputs.size();
    report({ 0x04 });
    EXPECT_EQ(talkback->getValue(), 1);
    ASSERT_EQ(core.outputs.size(), sent + 1);
    EXPECT_EQ(core.outputs.back(), gpioStates(1, 0));
}

// A port whose device is not enabled, an item without data and bytes the message lacks
// change no input.
TEST_F(GpioUnit, DisabledDevicesAndShortDataChangeNothing)
{
    start();
    bindInput(1, 1, 60);
    setByte<IKIV_GPIODeviceItem>("GPIODevice3Enable", 0);
    setByte<IKIV_GPIOPortItem>("GPIOInPort1Device", 2);
    report({ 0x01 });
    EXPECT_EQ(crMute->getValue(), 0) << "device 3 is not enabled";
    EXPECT_EQ(unit->gpioManager()->inputs()[0], 1);

    report({});
    EXPECT_EQ(unit->gpioManager()->inputs()[0], 1) << "an item without data";
    FMessage shortData(JMU::JMU::kGPIODataMessage);
    shortData.setInt("Length", 2);
    shortData.setInt("Data1", 0x93);
    EXPECT_EQ(unit->notify(&shortData), 1);
    EXPECT_EQ(unit->gpioManager()->inputs()[0], 1) << "a missing byte is not read as 0, bit 7 skips a byte";
    shortData.setInt("Data1", 0x25);
    unit->notify(&shortData);
    EXPECT_EQ(unit->gpioManager()->inputs()[8], 1);
    EXPECT_EQ(unit->gpioManager()->inputs()[9], 0);
    EXPECT_EQ(unit->gpioManager()->inputs()[10], 1);
}
