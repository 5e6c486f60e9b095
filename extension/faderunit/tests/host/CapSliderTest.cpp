/*
 * Runs a fader unit's cap slider from raw touch bytes to the scroll of a simulated console device.
 * A touch is packed into a packet with its time stamp, decoded and handed to the slider, which
 * drags, flicks, glides or jumps the channels. The tests read the outcome from the window's
 * scroll, the slider state in the strip map and the logged display requests. No real time passes:
 * the clock follows the time stamps, and the timers fire only through tick(). Display requests are
 * queued, so settle() has to run before the log is read.
 */
#include "extension/device/decode/KIV_DecodeCapSlider.h"
#include "extension/device/tests/PacketRecorder.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/faderunit/unit/JLU_CapSlider.h"
#include "extension/faderunit/unit/JLU_CapSliderCtrl.h"
#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/tests/support/TestClock.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/mixer/consoles/HostConsoleDevice.h"
#include "host/mixer/consoles/HostConsoleDeviceService.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Quillmark;
using JLU::JLU_CapSlider;

namespace {

// The display requests the slider posts: type, and the offset of a sliding one.
class DisplayLog final : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        if (message.isMessage("UpdateOLEDMessage"))
            requests.push_back({ int32(message.getInt("OLEDMessageType")), message.getFloat("8ChOLEDDiffID") });
        return 1;
    }
    struct Request {
        int32 type;
        double offset;
    };
    std::vector<Request> requests;
};

// 49 pads span the positions 0 to 48, three units for each of the 16 strips: position 10 lies on
// strip 3 and 47.9 on strip 15.
constexpr int32 kPads = 49;

// One unit's cap slider on the simulated host's console device, whose mixer has the test's
// audio channels; the finger's path is fed as slider items with time stamps, and the
// timers tick by hand on the test clock.
class CapSlider : public testing::Test {
protected:
    CapSlider()
    {
        host_.tree().addChild(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        unit.create(host());
        JLU::SharedValues::getInstance().create(host());
        FMessenger::instance()->addToGroup(JLU::SharedValues::getInstance().group(JLU::SharedValues::displayGroup), &displays);
        consoleDevice = adoptRef(host_.consoleDevices().getConsoleDevice("VORDA Sumdeck-1", nullptr, "JLU"));
        window = dynamic_cast<hostsim::HostConsoleDevice*>(consoleDevice.get());
    }
    ~CapSlider() override
    {
        // A test that never calls build() has no controller. Otherwise it leaves the console
        // device before it is dropped, so that the device keeps no target that is gone.
        if (controller)
            consoleDevice->removeSlotTarget(controller.get());
        controller = nullptr;
        // The log is a plain member that the group knows by its address, so it has to leave before
        // it is destroyed, and while SharedValues still exists to name the group.
        FMessenger::instance()->removeFromGroup(
            JLU::SharedValues::getInstance().group(JLU::SharedValues::displayGroup), &displays);
        settle();
        unit.release();
        JLU::SharedValues::destroyInstance();
        JLU::SharedState::destroyInstance();
    }

    IHostServiceDirectory* host() { return static_cast<IHostServiceDirectory*>(&host_.context()); }
    static void settle()
    {
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        FMessenger::instance()->dispatchMessages();
    }
    // count channels, then a new slider joins the console device scrolled to scroll.
    void build(int count, int scroll)
    {
        // Starting at the present size lets a test build again: with 60 channels there already,
        // another build(60, 20) adds none and only makes a new controller.
        for (int index = int(channels.size()); index < count; ++index)
            channels.push_back(
                &host_.mixer().addChannel("Ch" + std::to_string(index), hostsim::HostMixer::kAudioChannel, 0));
        window->setScroll(scroll);
        controller = adoptRef(new JLU::JLU_CapSliderCtrl(host(), consoleDevice.get()));
        controller->build(&device, &unit, &map);
        slider()->setClock(&clock);
        consoleDevice->addSlotTarget(controller.get());
        settle();
        displays.requests.clear();
    }
    JLU_CapSlider* slider() const { return controller->slider(); }

    // The finger at position (pad + fraction), or lifted for a negative one, at the time
    // stamp; the clock follows the time stamps.
    void finger(double position, int32 time)
    {
        // Seven header bytes, then one byte per pad. Position 10.9 gives pad 10 the value 20 and
        // pad 11 the value 180, together 200, so the place between them can be found again. A
        // negative position leaves all pads at 0, which is the lift. The pad above is written too,
        // so a position has to stay below 48.
        std::vector<uint8> payload(7 + kPads, 0);
        payload[4] = kPads;
        payload[5] = uint8(time >> 8);
        payload[6] = uint8(time);
        if (position >= 0) {
            const int pad = int(position);
            const int upper = int(std::lround((position - pad) * 200));
            payload[size_t(7 + pad)] = uint8(200 - upper);
            payload[size_t(7 + pad + 1)] = uint8(upper);
        }
        KIV_DecodeCapSlider event(nullptr, 9, 0, payload.data(), int32(payload.size()), 0);
        slider()->updateMotion(&event);
        // The clock is moved before input() runs, so the slider acts at the touch's own time and
        // later ticks count on from the last touch.
        clock.now = 1000 + time;
        slider()->input(0, 0);
    }
    void tick(UTimer* timer)
    {
        FMessage message("Timer");
        message.setObject("Timer", timer, false);
        slider()->handleMessage(message);
    }
    int scroll() const { return window->scroll(); }
    void setModifiers(int32 keys) { unit.value(JLU::UnitValues::modifierKeys)->setValueNotify(keys, true); }

    // Members are made in this order and destroyed in reverse. The device takes the recorder's
    // address and host() when it is made, so both have to stand above it.
    hostsim::Host host_;
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup);
    PacketRecorder communication;
    TestUnitDevice device { KIV_Device::kFaderUnit, &communication, 4, 64, 0x30, host() };
    JLU::UnitValues unit;
    JLU::StripMap map;
    ExtensionTest::TestClock clock;
    DisplayLog displays;
    OPtr<TrackMixer::IConsoleDevice> consoleDevice;
    hostsim::HostConsoleDevice* window = nullptr;
    OPtr<JLU::JLU_CapSliderCtrl> controller;
    std::vector<hostsim::HostMixerObject*> channels;
};

TEST_F(CapSlider, ADragScrollsOneChannelPerThreeUnits)
{
    build(60, 20);
    finger(10.0, 0);
    finger(11.5, 10);
    EXPECT_EQ(scroll(), 20) << "1.5 units only redraw";
    settle();
    ASSERT_FALSE(displays.requests.empty());
    EXPECT_EQ(displays.requests.back().type, 0);
    // The start moves by whole channels, 2 * 3 = 6 units from 10 to 16, and so lies beyond the
    // finger at 14.6. Going to 13.0 is then 3 units back from 16, which is one channel the other
    // way.
    finger(14.6, 20);
    EXPECT_EQ(scroll(), 18) << "4.6 units are two channels towards the first";
    EXPECT_DOUBLE_EQ(map.slider.start, 16.0);
    EXPECT_EQ(slider()->stepCount(), 1);
    finger(13.0, 30);
    EXPECT_EQ(scroll(), 19);
    EXPECT_EQ(slider()->stepCount(), 1) << "the turn back starts the count again";
}

TEST_F(CapSlider, AReleaseTwoWholeUnitsAwayScrollsOnceMore)
{
    struct Case {
        double from;
        double to;
        int scrolled;
    };
    // The pad number counts here, not the distance: 10.9 to 12.3 is only 1.4 units but leads from
    // pad 10 to pad 12, while 10.5 to 11.5 leads just one pad on. These moves are too short for
    // the drag itself to scroll, so the change comes from the lift.
    for (const Case& test : { Case { 10.9, 12.3, -1 }, Case { 10.5, 11.5, 0 }, Case { 12.3, 10.9, 1 } }) {
        build(60, 20);
        finger(test.from, 0);
        finger(test.to, 10);
        // Held still before the lift, so that it is no flick.
        finger(test.to, 200);
        finger(-1, 210);
        EXPECT_EQ(scroll(), 20 + test.scrolled) << test.from << " to " << test.to;
        EXPECT_DOUBLE_EQ(map.slider.start, -1.0);
        EXPECT_FALSE(slider()->inertiaTimer()->isRunning());
        // The next build() replaces the controller, so the old one leaves the console device
        // first.
        consoleDevice->removeSlotTarget(controller.get());
    }
}

TEST_F(CapSlider, AFlickCoastsOnTheClockAndStopsByItself)
{
    build(400, 300);
    // The finger goes 2 units in 20 ms, which gives the 0.1 units per millisecond expected below.
    finger(10.0, 0);
    finger(11.0, 10);
    finger(12.0, 20);
    finger(-1, 30);
    ASSERT_TRUE(slider()->inertiaTimer()->isRunning());
    EXPECT_DOUBLE_EQ(map.slider.velocity, 0.1);
    const int afterLift = scroll();
    int ticks = 0;
    while (slider()->inertiaTimer()->isRunning() && ticks < 1000) {
        clock.now += JLU_CapSlider::kInertiaMs;
        tick(slider()->inertiaTimer());
        ++ticks;
    }
    EXPECT_FALSE(slider()->inertiaTimer()->isRunning());
    EXPECT_EQ(scroll(), afterLift - 7) << "a slow flick ends on the seventh channel of its own";
    EXPECT_EQ(map.slider.gesture, 0);
    EXPECT_EQ(map.slider.velocity, 0.0);
    EXPECT_DOUBLE_EQ(map.slider.start, -1.0);
}

TEST_F(CapSlider, AFlickOfHalfAUnitPerMillisecondMovesTenUnitsPerTick)
{
    build(400, 300);
    finger(10.0, 0);
    // 10 units in 20 ms are 0.5 units per millisecond. One tick of 20 ms then moves 10 units,
    // three whole channels with one unit left over.
    finger(20.0, 20);
    finger(-1, 30);
    const int afterLift = scroll();
    clock.now += JLU_CapSlider::kInertiaMs;
    tick(slider()->inertiaTimer());
    EXPECT_EQ(scroll(), afterLift - 3);
    EXPECT_DOUBLE_EQ(map.slider.velocity, 0.5 * 0.97);
    // A tick 40 ms late also loses 3 % for each late interval.
    clock.now += 3 * JLU_CapSlider::kInertiaMs;
    tick(slider()->inertiaTimer());
    // The 60 ms count as three intervals, so together with the first tick the factor 0.97 applies
    // four times and 0.5 falls to about 0.4426.
    EXPECT_NEAR(map.slider.velocity, 0.5 * 0.97 * 0.97 * 0.97 * 0.97, 1e-12);
}

TEST_F(CapSlider, AModalDialogEndsTheGestureAndTheCoasting)
{
    build(400, 300);
    finger(10.0, 0);
    finger(20.0, 20);
    finger(-1, 30);
    ASSERT_TRUE(slider()->inertiaTimer()->isRunning());
    slider()->enterModalMode();
    const int before = scroll();
    clock.now += JLU_CapSlider::kInertiaMs;
    // A tick that still arrives after the dialog has opened must move no channel and must stop the
    // timer.
    tick(slider()->inertiaTimer());
    EXPECT_FALSE(slider()->inertiaTimer()->isRunning());
    EXPECT_EQ(scroll(), before);
    finger(10.0, 100);
    finger(20.0, 120);
    EXPECT_EQ(scroll(), before) << "touches end the gesture while modal";
    EXPECT_DOUBLE_EQ(map.slider.start, -1.0);
}

TEST_F(CapSlider, AltBringsChannelAOrBUnderTheFinger)
{
    build(60, 17);
    setModifiers(4);
    map.focusChannelA = channels[5];
    map.focusChannelB = channels[30];
    // Strip 3 (position 10) shows channel 20, below B: A comes there.
    finger(10.0, 0);
    // Channel 5 takes the place of channel 20 on the same strip, so the scroll drops by 20 - 5 =
    // 15 to 2.
    EXPECT_EQ(scroll(), 17 - 15);
    finger(-1, 10);
    // Position 47.9 addresses the last strip (channel 45), not a strip 16.
    window->setScroll(30);
    map.focusChannelA = channels[40];
    map.focusChannelB = nullptr;
    finger(47.9, 20);
    EXPECT_EQ(scroll(), 30 - 5);
    finger(-1, 30);
    // A channel A that the host's list does not hold moves nothing, with or without B.
    const OPtr<hostsim::HostMixerObject> outside = adoptRef(new hostsim::HostMixerObject("Outside", "AudioChannel"));
    map.focusChannelA = outside.get();
    finger(10.0, 40);
    EXPECT_EQ(scroll(), 30 - 5);
    finger(-1, 50);
    map.focusChannelB = channels[50];
    // Position 40 is strip 13, which shows channel 25 + 13 = 38. That is below B at 50, so A is
    // the one chosen, and it has no place in the list.
    finger(40.0, 60);
    EXPECT_EQ(scroll(), 30 - 5);
    finger(-1, 70);
    // The channel made above ends with this test body while the map lives on in the fixture, so
    // the map lets go of it first.
    map.focusChannelA = nullptr;
    map.focusChannelB = nullptr;
}

TEST_F(CapSlider, WithoutFreeScrollNothingScrollsWhileAllChannelsFit)
{
    setFreeScroll(host(), 0);
    build(10, 0);
    finger(20.0, 0);
    finger(26.0, 10);
    finger(14.0, 20);
    EXPECT_EQ(scroll(), 0);
    EXPECT_TRUE(displays.requests.empty() || displays.requests.back().type == 0);
}

TEST_F(CapSlider, ControlGlidesSevenChannelsMoreAndSlidesTheDisplays)
{
    build(60, 30);
    setModifiers(2);
    finger(10.0, 0);
    finger(13.0, 10);
    EXPECT_EQ(scroll(), 29);
    ASSERT_TRUE(slider()->glideTimer()->isRunning());
    // Holding still until 200 keeps the lift from being a flick, so the seven channels come from
    // the glide alone.
    finger(13.0, 200);
    finger(-1, 210);
    settle();
    displays.requests.clear();
    int ticks = 0;
    while (slider()->glideTimer()->isRunning() && ticks < 100) {
        tick(slider()->glideTimer());
        ++ticks;
    }
    EXPECT_EQ(scroll(), 29 - 7);
    settle();
    ASSERT_FALSE(displays.requests.empty());
    EXPECT_EQ(displays.requests.front().type, 1);
    EXPECT_DOUBLE_EQ(displays.requests.front().offset, 1.5);
}

} // namespace

// The bank's fullness that the cap slider and the channel agents scroll by: the unit's own
// flag alone, or every linked unit's, by the link and the two scroll settings; the shown
// channels count only with free scrolling alone.
TEST_F(CapSlider, TheBankIsFullByTheLinkedUnitsAndTheScrollSettings)
{
    struct Case {
        const char* name;
        bool linked;
        uint8 align;
        uint8 free;
        int32 shown;
        bool expected;
        bool asksShown;
    };
    // Unit 0 is full, the linked unit 1 is not.
    const Case cases[] = {
        { "alone", false, 1, 1, 0, true, false },
        { "linked, neither setting", true, 0, 0, 0, true, false },
        { "linked and aligned", true, 1, 0, 0, false, false },
        { "linked, aligned and free", true, 1, 1, 0, false, false },
        { "free, channels fit the linked strips", true, 0, 1, 32, false, true },
        { "free, more channels than the linked strips", true, 0, 1, 33, true, true },
    };
    JLU::SharedState& state = JLU::SharedState::instance();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        state.stripsFull = { 1, 0, 0 };
        state.linked = { uint8(each.linked), uint8(each.linked), 0 };
        setChAlign(host(), each.align);
        setFreeScroll(host(), each.free);
        bool asked = false;
        // The count is passed as a function that notes its call, so the test also sees when
        // bankFull() does without it. Two linked units have 2 * 16 = 32 strips: 32 channels fit,
        // 33 do not.
        const auto shown = [&] {
            asked = true;
            return each.shown;
        };
        EXPECT_EQ(state.bankFull(host(), 0, shown), each.expected);
        EXPECT_EQ(asked, each.asksShown);
    }
    EXPECT_FALSE(state.bankFull(host(), 3, [] { return 0; })) << "no such unit";
}
