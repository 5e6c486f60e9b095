/*
 * Runs the child lookup of a mixer channel and the button, knob and touch controllers against a
 * StripRig host. For the button and knob controllers, logging areas write their calls into one
 * CallLog, so a single comparison checks which areas were reached, with what and in which order.
 * These areas also answer with their own id, which shows whose result a controller passed on.
 * Strip slots 0 to 15 belong to areas 10 to 25, so slot 3 appears as area 13. The touch tests use
 * real sensors instead and read their effect from the rig's unit values.
 */
#include "extension/faderunit/faders/CSTouchSensArea.h"
#include "extension/faderunit/faders/FaderTouchSens.h"
#include "extension/faderunit/buttons/JLU_BtnCtrl.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/knobs/JLU_KnobCtrl.h"
#include "extension/faderunit/faders/JLU_TouchSensCtrl.h"
#include "extension/faderunit/base/KnobArea.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/faderunit/faders/MultiFunctionTouchSens.h"
#include "extension/faderunit/base/StripButtonArea.h"
#include "extension/faderunit/tests/StripRig.h"

#include "base/modules/trackmixer/IConsoleDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using ExtensionTest::MixerObject;

namespace {

using CallLog = std::vector<std::string>;

// std::to_string takes the id as an int, so it prints as a number: areaCall("active", 13, true)
// gives "active 13+". Callers also pass pointers as the flag; null converts to false and leaves
// the "+" out.
std::string areaCall(const char* what, uint8 areaId, bool flag = false)
{
    return std::string(what) + " " + std::to_string(areaId) + (flag ? "+" : "");
}

// A button area that records what it is asked; "+" marks a call that came with a console
// device or a channel.
template<class Base>
class LoggingButtonArea : public Base {
public:
    LoggingButtonArea(uint8 areaId, CallLog& log)
        : m_areaId(areaId)
        , m_log(log)
    {
    }
    int32 refresh(TrackMixer::IConsoleDevice* consoleDevice) override
    {
        m_log.push_back(areaCall("refresh", m_areaId, consoleDevice));
        // Answering with the id makes the source of a controller's result visible: a rebind that
        // returns 11 passed on the answer of area 11.
        return m_areaId;
    }
    int32 shutdown() override
    {
        m_log.push_back(areaCall("shutdown", m_areaId));
        return m_areaId;
    }

protected:
    uint8 m_areaId;
    // Refers to the fixture's log, which outlives the areas because they and their controllers are
    // locals of the test bodies.
    CallLog& m_log;
};

// A panel section of the button controller.
class LoggingSectionArea : public LoggingButtonArea<JLU::ButtonArea> {
public:
    using LoggingButtonArea::LoggingButtonArea;
    void assignSlot(int32 slot, TrackMixer::IMixerObject* channel, int32 slotFlags) override
    {
        // Logs the slot number as it was passed, without the offset of 10, so one assignment reads
        // "active 13+" from the strip area and "slot 3+" from here.
        m_log.push_back("slot " + std::to_string(slot) + (channel ? "+" : "") + " flags " + std::to_string(slotFlags));
    }
};

class LoggingStripArea : public LoggingButtonArea<JLU::StripButtonArea> {
public:
    using LoggingButtonArea::LoggingButtonArea;
    void setChannelActive(bool active) override { m_log.push_back(areaCall("active", m_areaId, active)); }
    tresult setChannel(TrackMixer::IMixerObject* channel) override
    {
        // The id again serves as the tresult, so a test can tell the strip area's own answer from
        // a fixed kResultOk.
        m_log.push_back(areaCall("channel", m_areaId, channel));
        return m_areaId;
    }
};

// Whether this stands for a strip depends on the id it is added under: as area 12 it gets channels
// and the console device, as area 3 the device alone.
class LoggingKnobArea : public JLU::KnobArea {
public:
    LoggingKnobArea(uint8 areaId, CallLog& log)
        : m_areaId(areaId)
        , m_log(log)
    {
    }
    tresult setChannel(TrackMixer::IMixerObject* channel) override
    {
        m_log.push_back(areaCall("channel", m_areaId, channel));
        return m_areaId;
    }
    tresult setConsoleDevice(TrackMixer::IConsoleDevice* consoleDevice) override
    {
        m_log.push_back(areaCall("device", m_areaId, consoleDevice));
        return m_areaId;
    }

private:
    uint8 m_areaId;
    CallLog& m_log;
};

// The control-room level button: records its inputs.
class LoggingButton : public KIV_Command {
public:
    explicit LoggingButton(CallLog& log)
        : m_log(log)
    {
    }
    // Shutting the button controller down reaches this as "level 0"; the second argument is not
    // logged.
    void input(int32 value, uint8) override { m_log.push_back("level " + std::to_string(value)); }

private:
    CallLog& m_log;
};

// Only its address matters: the controllers pass it on.
TrackMixer::IConsoleDevice* const stripTestConsoleDevice = reinterpret_cast<TrackMixer::IConsoleDevice*>(0x1000);

template<class Area, class Controller>
void addLoggingArea(Controller& controller, uint8 areaId, CallLog& log)
{
    // The temporary OPtr gives up its reference at the end of this statement, so the area lives on
    // through the reference the controller holds.
    controller.addArea(areaId, adoptRef(new Area(areaId, log)).get());
}

class StripControllers : public ::testing::Test {
protected:
    // A new rig for each test matters because its destructor also tears down the shared values and
    // shared state, which are single instances.
    OPtr<StripRig> host = adoptRef(new StripRig);
    OPtr<MixerObject> channel = adoptRef(new MixerObject("Vox"));
    CallLog log;
};

} // namespace

TEST(MixerChildLookup, FindsTheFirstChildOfExactlyThatName)
{
    OPtr<MixerObject> channel = adoptRef(new MixerObject("Bass"));
    // This name starts with "Channels", so a lookup that compared only the beginning would return
    // it below.
    channel->addChild("ChannelsX");
    channel->addChild("");
    MixerObject* panner = channel->addChild("Panner");
    MixerObject* inserts = channel->addChild("Inserts");
    // A second child of the same name, added later, must not replace the first as the answer.
    channel->addChild("Panner");
    EXPECT_EQ(JLU::findPannerChild(channel.get()), panner);
    EXPECT_EQ(JLU::findInsertsChild(channel.get()), inserts);
    EXPECT_EQ(JLU::findChannelsChild(channel.get()), nullptr) << "a name that only begins so is no match";
    MixerObject* channels = channel->addChild("Channels");
    EXPECT_EQ(JLU::findChannelsChild(channel.get()), channels);
    // A null channel or a null name is an accepted input and finds nothing.
    EXPECT_EQ(JLU::findInsertsChild(nullptr), nullptr);
    MixerObject* gate = channel->addChild("Channel Gate Slot");
    EXPECT_EQ(JLU::findChildByName(channel.get(), "Channel Gate Slot"), gate);
    EXPECT_EQ(JLU::findChildByName(channel.get(), nullptr), nullptr);
}

TEST_F(StripControllers, EveryControllerIsASixteenSlotTargetTakingSlotsOneByOne)
{
    OPtr<JLU::JLU_BtnCtrl> buttons = adoptRef(new JLU::JLU_BtnCtrl(nullptr, &host->stripMap));
    OPtr<JLU::JLU_KnobCtrl> knobs = adoptRef(new JLU::JLU_KnobCtrl);
    OPtr<JLU::JLU_TouchSensCtrl> touch = adoptRef(new JLU::JLU_TouchSensCtrl);
    // The casts give the three unrelated pointer types one common type, which the braced list
    // needs.
    for (FObject* controller : { static_cast<FObject*>(buttons.get()), static_cast<FObject*>(knobs.get()),
             static_cast<FObject*>(touch.get()) }) {
        // The query hands over a counted reference, so adoptRef takes it without adding another.
        OPtr<TrackMixer::IChannelSlotTarget> target
            = adoptRef(queryInterfaceOf<TrackMixer::IChannelSlotTarget>(controller));
        // ASSERT rather than EXPECT, because the next lines dereference the target.
        ASSERT_TRUE(target) << controller->getClassName();
        EXPECT_EQ(target->getSlotCount(), 16);
        EXPECT_EQ(target->takesSingleSlots(), 1);
    }
}

// A strip area becomes active before it takes its channel; the channel view hears of every
// slot, also of one without strip area.
TEST_F(StripControllers, TheButtonControllerHandsChannelsToStripAreasAndTellsTheChannelView)
{
    JLU::JLU_BtnCtrl buttons(nullptr, &host->stripMap);
    addLoggingArea<LoggingSectionArea>(buttons, JLU::JLU_BtnCtrl::kChannelViewArea, log);
    addLoggingArea<LoggingStripArea>(buttons, 13, log);
    EXPECT_EQ(buttons.setSlotChannel(3, channel.get(), 2), 13);
    // A null channel takes the same path as a real one: the strip goes inactive first, then its
    // channel is emptied, and the channel view still hears of slot 3.
    EXPECT_EQ(buttons.setSlotChannel(3, nullptr, 0), 13);
    // Slot 16 is one past the last strip. Slot 4 is in range, but its area 14 was not added. Both
    // are refused, yet both still reach the channel view.
    EXPECT_EQ(buttons.setSlotChannel(16, channel.get(), 0), kInvalidArgument);
    EXPECT_EQ(buttons.setSlotChannel(4, channel.get(), 0), kInvalidArgument);
    EXPECT_EQ(log,
        (CallLog { "active 13+", "channel 13+", "slot 3+ flags 2", "active 13", "channel 13", "slot 3 flags 0",
            "slot 16+ flags 0", "slot 4+ flags 0" }));
}

TEST_F(StripControllers, ClearingTheButtonSlotsEmptiesTheStripsAndTheEditedChannels)
{
    JLU::JLU_BtnCtrl buttons(nullptr, &host->stripMap);
    host->stripMap.focusChannelA = channel.get();
    host->stripMap.focusChannelB = channel.get();
    // The edited channels are emptied even though there is no strip area to visit; 1 is the answer
    // in that case.
    EXPECT_EQ(buttons.clearSlots(), 1) << "no strip area";
    EXPECT_FALSE(host->stripMap.focusChannelA);
    EXPECT_FALSE(host->stripMap.focusChannelB);
    addLoggingArea<LoggingStripArea>(buttons, 10, log);
    addLoggingArea<LoggingStripArea>(buttons, 25, log);
    // Areas 10 and 25 are the two ends of the strip range, and the gap between them is passed
    // over. The result is that of the last strip visited. Here the channel goes before the active
    // state, the reverse of an assignment.
    EXPECT_EQ(buttons.clearSlots(), 25);
    EXPECT_EQ(log, (CallLog { "channel 10", "active 10", "channel 25", "active 25" }));
}

// Rebind refreshes the sections in their order and hands the console device to 0, 4, 5, 8
// and the strips; shutdown lets the level button go first and skips areas 0 to 3.
TEST_F(StripControllers, TheButtonControllerRefreshesAndShutsItsAreasDownInOrder)
{
    // Declared ahead of the controllers, so it is destroyed after the one that build hands it to.
    JLU::UnitState unitState;
    JLU::JLU_BtnCtrl buttons(nullptr, &host->stripMap);
    EXPECT_EQ(buttons.rebind(stripTestConsoleDevice), 1);
    EXPECT_EQ(buttons.shutdown(), 1);
    // Added from high to low, so the ascending order in the log cannot come from the order of
    // adding.
    for (uint8 areaId : { 8, 6, 5, 4, 2, 1, 0 })
        addLoggingArea<LoggingSectionArea>(buttons, areaId, log);
    addLoggingArea<LoggingStripArea>(buttons, 11, log);
    // Area 3 is made by hand because it needs the level button inside it before the controller
    // gets it.
    OPtr<LoggingSectionArea> monitor = adoptRef(new LoggingSectionArea(3, log));
    monitor->addElement(JLU::JLU_BtnCtrl::kLevelButton, adoptRef(new LoggingButton(log)).get());
    buttons.addArea(3, monitor.get());
    EXPECT_EQ(buttons.rebind(stripTestConsoleDevice), 11);
    // Areas 1, 2, 3 and 6 are refreshed with a null console device, hence no "+". Number 7 was not
    // added and is skipped.
    EXPECT_EQ(log,
        (CallLog { "refresh 0+", "refresh 1", "refresh 2", "refresh 3", "refresh 4+", "refresh 5+", "refresh 6",
            "refresh 8+", "refresh 11+" }));
    log.clear();
    EXPECT_EQ(buttons.shutdown(), 11);
    // Area 3 shows up only through its button: the level goes to 0, but the area itself gets no
    // shutdown call.
    EXPECT_EQ(log, (CallLog { "level 0", "shutdown 4", "shutdown 5", "shutdown 6", "shutdown 8", "shutdown 11" }));
    // The panel sections' build answers as a build without strip area does.
    JLU::JLU_BtnCtrl built(nullptr, &host->stripMap);
    EXPECT_EQ(built.build(host.get(), host->device(), &host->values, &unitState), 1);
}

TEST_F(StripControllers, TheKnobControllerHandsChannelsAndTheConsoleDeviceToItsAreas)
{
    JLU::JLU_KnobCtrl knobs;
    EXPECT_EQ(knobs.clearSlots(), 1);
    EXPECT_EQ(knobs.rebind(stripTestConsoleDevice), 1);
    // Area 12 is added before area 3, yet the device reaches 3 first, so rebind goes by id.
    addLoggingArea<LoggingKnobArea>(knobs, 12, log);
    addLoggingArea<LoggingKnobArea>(knobs, 3, log);
    EXPECT_EQ(knobs.setSlotChannel(2, channel.get(), 0), 12);
    EXPECT_EQ(knobs.setSlotChannel(5, channel.get(), 0), kInvalidArgument);
    // Slot -7 plus the offset of 10 would give area 3, which exists. The slot must therefore be
    // range-checked before the area is looked up, or a non-strip area would get the channel.
    EXPECT_EQ(knobs.setSlotChannel(-7, channel.get(), 0), kInvalidArgument);
    EXPECT_EQ(knobs.clearSlots(), 12);
    EXPECT_EQ(knobs.rebind(stripTestConsoleDevice), 12);
    // The refused slots leave no entry, and clearing skips area 3 because it is no strip.
    EXPECT_EQ(log, (CallLog { "channel 12+", "channel 12", "device 3+", "device 12+" }));
}

TEST_F(StripControllers, TheTouchControllerBuildsThreeSensorsPerStrip)
{
    JLU::JLU_TouchSensCtrl touch;
    // Before init there are no areas, and both calls answer 1.
    EXPECT_EQ(touch.clearSlots(), 1);
    EXPECT_EQ(touch.shutdown(), 1);
    touch.init(host.get(), &host->values, &host->stripMap);
    for (int32 strip = 0; strip < 16; ++strip) {
        KIV_Area* area = touch.findArea(uint8(strip + 10));
        ASSERT_TRUE(area) << strip;
        // A missing element and one of another type both give null here, so the assertion below
        // checks presence and type together.
        auto* upper = dynamic_cast<JLU::MultiFunctionTouchSens*>(area->findElement(11));
        auto* lower = dynamic_cast<JLU::MultiFunctionTouchSens*>(area->findElement(14));
        auto* fader = dynamic_cast<JLU::FaderTouchSens*>(area->findElement(0));
        ASSERT_TRUE(upper && lower && fader) << strip;
        EXPECT_EQ(fader->areaId(), strip + 10);
        EXPECT_EQ(upper->areaId(), strip + 10);
    }
    KIV_Area* first = touch.findArea(10);
    touch.init(host.get(), &host->values, &host->stripMap);
    EXPECT_EQ(touch.findArea(10), first) << "a second init keeps the areas";
}

// The strip's fader sensor follows the slot; clearing empties every sensor; shutdown lifts
// every finger.
TEST_F(StripControllers, TheTouchControllerGivesTheFaderSensorsTheirChannels)
{
    JLU::JLU_TouchSensCtrl touch;
    touch.init(host.get(), &host->values, &host->stripMap);
    EXPECT_EQ(touch.setSlotChannel(15, channel.get(), 2), kResultOk);
    // stripArea takes the slot number, while findArea takes the area id: slot 15 here is area 25
    // there.
    EXPECT_EQ(touch.stripArea(15)->faderSensor()->channel(), channel.get());
    EXPECT_EQ(touch.setSlotChannel(16, channel.get(), 0), kInvalidArgument);
    EXPECT_EQ(touch.setSlotChannel(0, channel.get(), 0), kResultOk);
    // Puts a finger on two kinds of sensor in two strips, so that shutdown has a fader flag and a
    // knob flag to reset.
    touch.stripArea(15)->faderSensor()->input(1, 0);
    touch.stripArea(0)->findElement(14)->input(1, 0);
    EXPECT_EQ(host->values.stripFlag(JLU::UnitValues::faderTouched, 15)->getValue(), 1);
    EXPECT_EQ(host->values.stripFlag(JLU::UnitValues::knobTouchB, 0)->getValue(), 1);
    // No finger-up input was sent, so the flags return to 0 through shutdown alone. The answer is
    // 0 here, against 1 without areas.
    EXPECT_EQ(touch.shutdown(), 0);
    EXPECT_EQ(host->values.stripFlag(JLU::UnitValues::faderTouched, 15)->getValue(), 0);
    EXPECT_EQ(host->values.stripFlag(JLU::UnitValues::knobTouchB, 0)->getValue(), 0);
    EXPECT_EQ(touch.clearSlots(), kResultOk);
    EXPECT_EQ(touch.stripArea(15)->faderSensor()->channel(), nullptr);
    EXPECT_EQ(touch.stripArea(0)->faderSensor()->channel(), nullptr);
}
