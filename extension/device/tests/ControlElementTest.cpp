#include "extension/device/controls/KIV_Area.h"
#include "extension/device/controls/KIV_BtnCtrl.h"
#include "extension/device/controls/KIV_Button.h"
#include "extension/device/decode/KIV_Decode.h"
#include "extension/device/decode/KIV_DecodeItem.h"
#include "extension/device/encode/KIV_EncodeFader.h"
#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/device/controls/KIV_Fader.h"
#include "extension/device/controls/KIV_REncoder.h"
#include "extension/device/tests/LoggingControl.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/device/tests/UnstartedCoreDouble.h"
#include "extension/settings/console/IKIV_Brightness.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include "extension/protocol/UnitFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace Quillmark;
using Bytes = std::vector<uint8>;

namespace {

// One packet the core was given for a unit.
struct SentPacket {
    int32 deviceId;
    uint16 portBit;
    Bytes bytes;
    bool useMonitor;

    bool operator==(const SentPacket&) const = default;
};

// What a control of the test saw: its tag, the value and the modifier.
// An encoder whose colour the test sets, as the units' knobs do.
class ColouredEncoder : public KIV_REncoder {
public:
    ColouredEncoder(IHostServiceDirectory* host, KIV_Device* device, uint8 elementId, uint8 red, uint8 green,
        uint8 blue)
        : KIV_REncoder(host, device, elementId)
    {
        setLedColour(red, green, blue);
    }
    void input(int32, uint8) override { }
};

class PositionFader : public KIV_Fader {
public:
    using KIV_Fader::KIV_Fader;
    void input(int32, uint8) override { }
};

// A host with commands, modal mode, idle calls and the console setup in its object tree, and
// a unit device whose core hands every packet to the test.
class ControlElements : public ::testing::Test {
protected:
    static constexpr int32 kDeviceId = 7;

    ControlElements()
    {
        testHost.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(m_setup.get()));
        testHost.idleService();
        m_core.sink = [this](int32 deviceId, uint16 portBit, const uint8* bytes, int32 length, bool monitor) {
            sent.push_back({ deviceId, portBit, Bytes(bytes, bytes + length), monitor });
            return uint8(1);
        };
        m_device = adoptRef(new TestUnitDevice(KIV_Device::kFaderUnit, &m_core, kDeviceId, 64, 0x30, &testHost));
    }
    ~ControlElements() override
    {
        // What the controls posted goes before they do.
        FMessenger::instance()->dispatchMessages();
    }

    IHostServiceDirectory* host() { return &testHost; }
    TestUnitDevice& device() { return *m_device; }

    OPtr<KIV_Button> button(uint8 ledId, const char8* category, const char8* name)
    {
        return adoptRef(new KIV_Button(host(), m_device.get(), ledId, 3, 200, 100, 50, category, name));
    }
    // The LED packet that the button of LED id ledId in area 3 sends.
    static SentPacket led(uint8 ledId, uint8 red, uint8 green, uint8 blue, bool dim)
    {
        return { kDeviceId, KIV_Encoder::kPortBitControl,
            KIV_EncodeMultiColorLEDWithFlag(3, ledId, red, green, blue, dim).packet(), false };
    }
    void setBrightness(const char8* key, int32 level)
    {
        ASSERT_EQ(getBrightnessSetup(host(), key)->setValue(level), kResultOk);
        FMessenger::instance()->dispatchMessages();
    }

    std::vector<SentPacket> sent;
    ExtensionTest::TestHost testHost;
    ExtensionTest::CommandTable& commands = testHost.commandTable();
    ExtensionTest::ModalMode& modal = testHost.modalMode();
    const ExtensionTest::HostCallRecord& calls = testHost.calls();

private:
    ExtensionTest::SettingsFile m_settings;
    OPtr<KIV_Setup> m_setup = adoptRef(new KIV_Setup(nullptr));
    UnstartedCoreDouble m_core;
    OPtr<TestUnitDevice> m_device;
};

using Commands = std::vector<std::pair<std::string, std::string>>;

} // namespace

// A press runs the command and lights the LED; a release dims the LED when the host can run
// the command, else puts it out; "Rewind" and "Forward" run "Stop" on release.
TEST_F(ControlElements, AButtonRunsItsCommandOnPressAndShowsItsStateOnRelease)
{
    commands.disable("Transport", "Forward");
    OPtr<KIV_Button> rewind = button(1, "Transport", "Rewind");
    OPtr<KIV_Button> forward = button(2, "Transport", "Forward");
    OPtr<KIV_Button> play = button(4, "Transport", "Start");
    rewind->onSwitch(1, 0);
    forward->onSwitch(1, 5);
    forward->onSwitch(0, 0);
    play->onSwitch(0, 0);
    rewind->onSwitch(0, 0);
    EXPECT_EQ(calls.commandsPerformed,
        (Commands { { "Transport", "Rewind" }, { "Transport", "Forward" }, { "Transport", "Stop" },
            { "Transport", "Stop" } }));
    EXPECT_EQ(sent,
        (std::vector<SentPacket> { led(1, 200, 100, 50, false), led(2, 200, 100, 50, false), led(2, 0, 0, 0, false),
            led(4, 200, 100, 50, true), led(1, 200, 100, 50, true) }));
    EXPECT_EQ(rewind->ledState(), KIV_Button::kLedDim);
    EXPECT_EQ(forward->ledState(), KIV_Button::kLedOff);
}

// While the host is modal a press does nothing; the release still runs "Stop" and sets the
// LED. A button made while the host is modal starts modal.
TEST_F(ControlElements, APressWhileTheHostIsModalIsIgnoredButItsReleaseIsNot)
{
    OPtr<KIV_Button> rewind = button(1, "Transport", "Rewind");
    ASSERT_EQ(modal.count(), 1u);
    modal.set(true);
    EXPECT_TRUE(rewind->isModal());
    OPtr<KIV_Button> late = button(2, "Transport", "Start");
    EXPECT_TRUE(late->isModal());
    rewind->input(1, 0);
    EXPECT_TRUE(calls.commandsPerformed.empty());
    EXPECT_TRUE(sent.empty());
    rewind->input(0, 0);
    EXPECT_EQ(calls.commandsPerformed, (Commands { { "Transport", "Stop" } }));
    EXPECT_EQ(sent, std::vector<SentPacket> { led(1, 200, 100, 50, true) });
    modal.set(false);
    EXPECT_FALSE(rewind->isModal());
    rewind = nullptr;
    late = nullptr;
    EXPECT_EQ(modal.count(), 0u) << "the buttons left the notifications";
}

// Without a command name a press runs nothing but lights the LED, and the release puts it
// out; a button without LED sends nothing.
TEST_F(ControlElements, AButtonWithoutCommandOrLed)
{
    OPtr<KIV_Button> unnamed = button(6, "Transport", nullptr);
    OPtr<KIV_Button> dark = button(KIV_Button::kNoLed, "Transport", "Start");
    unnamed->onSwitch(1, 0);
    unnamed->onSwitch(0, 0);
    dark->onSwitch(1, 0);
    dark->setLedState(KIV_Button::kLedOn, 1);
    EXPECT_EQ(calls.commandsPerformed, (Commands { { "Transport", "Start" } }));
    EXPECT_EQ(sent, (std::vector<SentPacket> { led(6, 200, 100, 50, false), led(6, 0, 0, 0, false) }));
    EXPECT_EQ(dark->ledState(), KIV_Button::kLedOff);
}

TEST_F(ControlElements, SetLedStateSendsOnTheSessionItIsGiven)
{
    OPtr<KIV_Button> key = button(9, nullptr, nullptr);
    key->setLedState(KIV_Button::kLedDim, 1);
    key->setLedState(7, 0);
    SentPacket dimmed = led(9, 200, 100, 50, true);
    dimmed.useMonitor = true;
    EXPECT_EQ(sent, (std::vector<SentPacket> { dimmed, led(9, 0, 0, 0, false) }));
    EXPECT_EQ(key->ledState(), 7);
}

// A brightness change re-sends the LEDs of its state only: lit ones for the panel
// brightness, dimmed ones for the dark brightness.
TEST_F(ControlElements, BrightnessChangesResendLitOrDimmedLedsOnly)
{
    OPtr<KIV_Button> lit = button(1, nullptr, nullptr);
    OPtr<KIV_Button> dimmed = button(2, nullptr, nullptr);
    OPtr<KIV_Button> off = button(4, nullptr, nullptr);
    EXPECT_FLOAT_EQ(lit->brightness(), 1.0f);
    EXPECT_FLOAT_EQ(lit->darkBrightness(), 0.1f);
    lit->setLedState(KIV_Button::kLedOn, 0);
    dimmed->setLedState(KIV_Button::kLedDim, 0);
    off->setLedState(KIV_Button::kLedOff, 0);
    sent.clear();
    setBrightness("PanelBrightness", 2);
    EXPECT_EQ(sent, std::vector<SentPacket> { led(1, 200, 100, 50, false) });
    EXPECT_FLOAT_EQ(off->brightness(), 0.5f);
    sent.clear();
    setBrightness("PanelDarkBrightness", 1);
    EXPECT_EQ(sent, std::vector<SentPacket> { led(2, 200, 100, 50, true) });
    EXPECT_FLOAT_EQ(lit->darkBrightness(), 0.01f);
    // A button that went leaves the groups.
    lit = nullptr;
    sent.clear();
    setBrightness("PanelBrightness", 1);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ControlElements, AnEncoderSendsItsColourTimesTheLevel)
{
    OPtr<ColouredEncoder> encoder = adoptRef(new ColouredEncoder(host(), &device(), 12, 255, 100, 1));
    EXPECT_EQ(encoder->sendLedLevel(5, 0.5f), 1);
    EXPECT_FLOAT_EQ(encoder->ledLevel(), 0.5f);
    EXPECT_EQ(sent,
        std::vector<SentPacket>({ { kDeviceId, KIV_Encoder::kPortBitControl,
            KIV_EncodeMultiColorLEDWithFlag(5, 12, 127, 50, 0, false).packet(), false } }));
    // The knobs that follow the setting join its group; the base re-reads it on the message.
    setBrightness("PanelBrightness", 1);
    EXPECT_FLOAT_EQ(encoder->brightness(), 1.0f);
    OPtr<FMessage> message = adoptRef(new FMessage("PanelBrightness"));
    encoder->handleMessage(*message);
    EXPECT_FLOAT_EQ(encoder->brightness(), 0.1f);
}

TEST_F(ControlElements, AFaderSendsItsTenBitPosition)
{
    OPtr<PositionFader> fader = adoptRef(new PositionFader(host(), &device(), 3));
    fader->sendPosition(700);
    fader->sendPosition(0xFFFF);
    OPtr<PositionFader> detached = adoptRef(new PositionFader(host(), nullptr, 3));
    detached->sendPosition(1);
    EXPECT_EQ(sent,
        (std::vector<SentPacket> {
            { kDeviceId, KIV_Encoder::kPortBitControl, KIV_EncodeFader(3, 0, 700).packet(), false },
            { kDeviceId, KIV_Encoder::kPortBitControl, KIV_EncodeFader(3, 0, 0x3FF).packet(), false } }));
}

// A switch item received for the device reaches the button's input on the next idle call;
// items for an area or element the device does not hold are dropped.
TEST_F(ControlElements, ASwitchItemReachesItsControlOnTheNextIdleCall)
{
    std::vector<ControlInput> log;
    OPtr<KIV_Area> area = adoptRef(new KIV_Area);
    area->addElement(7, adoptRef(new LoggingControl<KIV_Button>('B', log, host(), &device(), uint8(7), uint8(5), uint8(1), uint8(2), uint8(3), nullptr, nullptr)).get());
    OPtr<KIV_BtnCtrl> buttons = adoptRef(new KIV_BtnCtrl);
    buttons->addArea(5, area.get());
    const auto receive = [this](Bytes payload) {
        Bytes item(16, 0);
        item[9] = UnitFrames::kItemControl;
        item.insert(item.end(), payload.begin(), payload.end());
        UnitFrames::set32(item.data() + UnitFrames::kLengthOffset, uint32(item.size()));
        if (OPtr<KIV_Decode> event = KIV_DecodeItem::decode(&device(), item.data(), int32(item.size())))
            event->dispatch();
    };
    receive({ 0, 0, 5, 7, 1, 0, 0, 0 });
    device().setButtonController(buttons.get());
    receive({ 0, 6, 5, 7, 1, 2, 0, 0 });
    receive({ 0, 0, 6, 7, 1, 0, 0, 0 });
    receive({ 0, 0, 5, 8, 1, 0, 0, 0 });
    receive({ 0, 0, 5, 7, 0, 0, 0, 0 });
    EXPECT_TRUE(log.empty()) << "nothing runs before the idle call";
    testHost.pump().idleCall();
    EXPECT_EQ(log, (std::vector<ControlInput> { { 'B', 1, 2 }, { 'B', 0, 0 } }));
}

// A queued event keeps its control: the unit can drop the control's area before the idle
// call, and the control runs its event and goes afterwards.
TEST_F(ControlElements, AQueuedEventKeepsItsControl)
{
    std::vector<ControlInput> log;
    OPtr<KIV_Area> area = adoptRef(new KIV_Area);
    area->addElement(1, adoptRef(new LoggingControl<KIV_Button>('B', log, host(), &device(), uint8(1), uint8(2), uint8(1), uint8(2), uint8(3), nullptr, nullptr)).get());
    OPtr<KIV_BtnCtrl> buttons = adoptRef(new KIV_BtnCtrl);
    buttons->addArea(2, area.get());
    device().setButtonController(buttons.get());
    OPtr<KIV_Decode> press = KIV_DecodeItem::decode(&device(), Bytes { 0, 0, 0, 0, 0, 0, 0, 24, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 0, 0, 0 }.data(),
        24);
    ASSERT_TRUE(press);
    press->dispatch();
    device().setButtonController(nullptr);
    buttons = nullptr;
    area = nullptr;
    ASSERT_EQ(modal.count(), 1u) << "the queue keeps the button";
    testHost.pump().idleCall();
    EXPECT_EQ(log, (std::vector<ControlInput> { { 'B', 1, 0 } }));
    EXPECT_EQ(modal.count(), 0u) << "the button went after it ran";
}
