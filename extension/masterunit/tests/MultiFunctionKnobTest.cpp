#include "extension/masterunit/knobs/JMU_MfdKnob.h"
#include "extension/masterunit/knobs/JMU_MfdTouchKnob.h"
#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"

#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/tests/support/TestHost.h"

#include "base/modules/host/ISegmentedTime.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UFloatDefValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;
using JMU::MFC_Values;
using JMU::MultiFunctionDisplayManager;

namespace {

using Bytes = std::vector<uint8>;

// The unit's side of the core: records every packet with the session it was sent on.
class RecordingUnit final : public UnitCommunicationDouble {
public:
    struct Sent {
        Bytes packet;
        uint8 useMonitor;
    };

    std::vector<Sent> sent;

    uint8 sendToUnit(int32 deviceId, uint16, const std::vector<uint8>& packet, uint8, uint8 useMonitor) override
    {
        EXPECT_EQ(deviceId, kUnitNumber);
        sent.push_back({ packet, useMonitor });
        return 1;
    }
    uint8 sendToUnitChunked(int32, uint16, const uint8*, int32, uint8, uint8) override { return 0; }

    static constexpr int32 kUnitNumber = 3;
};

// An integer host value that also answers the host's segmented time, in a format of the test.
class TimeValue final : public UIntValue, public IHostSegmentedTimeValue {
    QM_REFCOUNT_METHODS(UIntValue)
public:
    int32 format = 0;
    int32 count = 4;
    std::vector<int64> segments { 10, 20, 30, 40 };
    bool written = false;

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostSegmentedTimeValue>(iid, this, obj))
            return kResultOk;
        return UIntValue::queryInterface(iid, obj);
    }
    tresult getSegmentedTime(ISegmentedTime* time) override
    {
        time->setTimeFormat(format);
        time->setSegmentCount(count);
        for (int32 i = 0; i < count; ++i)
            time->setSegment(i, segments[size_t(i)]);
        return kResultOk;
    }
    tresult setSegmentedTime(ISegmentedTime* time) override
    {
        EXPECT_EQ(time->getFlag(), 1);
        for (int32 i = 0; i < count; ++i)
            time->getSegment(i, &segments[size_t(i)]);
        written = true;
        return kResultOk;
    }
};

class MultiFunctionKnobs : public ::testing::Test {
protected:
    MultiFunctionKnobs()
    {
        host.offerFrameworkUpdates();
        host.offerHostValues();
        modifiers->setImmediate(true);
        manager = adoptRef(new MultiFunctionDisplayManager(&host, &unit, RecordingUnit::kUnitNumber, modifiers.get()));
        knob = adoptRef(new JMU::JMU_MfdKnob(&host, nullptr, 3, manager.get()));
        touch = adoptRef(new JMU::JMU_MfdTouchKnob(&host, 3, manager.get()));
        // Every key starts with an empty entry; a push switches coarse and fine only once the
        // push target's entry is cleared, as the pages do.
        manager->setKnobTarget(1, MFC_Values::kPushTarget, nullptr, 0);
    }

    // Touches knob 1 and turns it by steps with the modifier byte.
    void turn(int32 steps, uint8 modifier = 0)
    {
        touch->input(1, 0);
        knob->input(steps, modifier);
    }
    void push(int32 pressed) { manager->knob(1).ownValue(MFC_Values::kPush)->setValueNotify(pressed, true); }

    ExtensionTest::TestHost host;
    RecordingUnit unit;
    OPtr<UIntValue> modifiers = adoptRef(new UIntValue(0, 7));
    OPtr<MultiFunctionDisplayManager> manager;
    OPtr<JMU::JMU_MfdKnob> knob;
    OPtr<JMU::JMU_MfdTouchKnob> touch;
};

TEST_F(MultiFunctionKnobs, TurnsStepTheBoundValueByStyle)
{
    struct Case {
        const char* name;
        uint32 style;
        int32 steps;
        bool fine;
        float expected;
    };
    const Case cases[] = {
        { "generic coarse: a 24th of 0..96", 0, 1, false, 14 },
        { "inverted", MFC_Values::kInverted, 1, false, 6 },
        { "real steps coarse snap to whole units", MFC_Values::kRealSteps, 1, false, 11 },
        { "real steps fine", MFC_Values::kRealSteps, -2, true, 10.2f },
        { "tenfold real steps", MFC_Values::kRealTenfold, 1, true, 11.4f },
        { "tiered high: 5s below 50", MFC_Values::kTieredHigh, 1, false, 15 },
        { "no turn", MFC_Values::kNoTurn, 3, false, 10.4f },
    };
    for (const Case& c : cases) {
        OPtr<UFloatDefValue> target = adoptRef(new UFloatDefValue(0, 96, 0));
        target->setFloatValue(c.name[0] == 'g' || c.name[0] == 'i' ? 10 : 10.4f, false);
        manager->setKnobTarget(1, MFC_Values::kMainTarget, target.get(), c.style);
        if (c.fine) {
            push(1);
            push(0);
        }
        turn(c.steps);
        EXPECT_NEAR(target->getFloatValue(), c.expected, 1e-4) << c.name << " " << target->getFloatValue();
        manager->setKnobTarget(1, MFC_Values::kMainTarget, nullptr, 0);
    }
}

TEST_F(MultiFunctionKnobs, AnUntouchedOrUnboundKnobDoesNothing)
{
    OPtr<UIntValue> target = adoptRef(new UIntValue(0, 96));
    target->setValueNotify(10, false);
    knob->input(2, 0);
    manager->setKnobTarget(1, MFC_Values::kMainTarget, target.get(), 0);
    knob->input(2, 0);
    EXPECT_EQ(target->getValue(), 10) << "not touched";
    manager->setKnobTarget(1, MFC_Values::kMainTarget, nullptr, 0);
    turn(2);
    EXPECT_EQ(target->getValue(), 10) << "unbound";
    EXPECT_TRUE(unit.sent.empty());
}

TEST_F(MultiFunctionKnobs, ModifiersSelectFineAndReset)
{
    OPtr<UFloatDefValue> target = adoptRef(new UFloatDefValue(0, 96, 7));
    target->setFloatValue(10, false);
    manager->setKnobTarget(1, MFC_Values::kMainTarget, target.get(), MFC_Values::kRealSteps);
    turn(1, 4);
    EXPECT_EQ(modifiers->getValue(), 2);
    EXPECT_NEAR(target->getFloatValue(), 10.1f, 1e-4) << "held keys 2 make a coarse knob fine";
    modifiers->setValueNotify(1, false);
    push(1);
    EXPECT_EQ(target->getFloatValue(), 7) << "a push with keys 1 resets to the default";
    EXPECT_TRUE(manager->knob(1).isCoarse());
    manager->setKnobTarget(1, MFC_Values::kMainTarget, target.get(), MFC_Values::kRealSteps | MFC_Values::kNoReset);
    target->setFloatValue(10, false);
    push(0);
    push(1);
    EXPECT_EQ(target->getFloatValue(), 10);
}

TEST_F(MultiFunctionKnobs, APushSwitchesToFineUntilTheTimerEnds)
{
    MFC_Values& values = manager->knob(1);
    push(1);
    EXPECT_FALSE(values.isCoarse());
    push(0);
    push(1);
    EXPECT_TRUE(values.isCoarse()) << "a second push returns to coarse";
    push(0);
    push(1);
    touch->input(1, 0);
    touch->input(0, 0);
    FMessage timer("Timer");
    EXPECT_EQ(values.handleMessage(timer), 1);
    EXPECT_TRUE(values.isCoarse());
}

TEST_F(MultiFunctionKnobs, EveryTurnIsAChangeAndOnOffTargetsFollowTheDirection)
{
    OPtr<UIntValue> target = adoptRef(new UIntValue(0, 96));
    manager->setKnobTarget(1, MFC_Values::kMainTarget, target.get(), MFC_Values::kRealSteps);
    turn(1);
    turn(1);
    EXPECT_EQ(target->getValue(), 2);
    OPtr<UValue> flag = adoptRef(new UValue);
    manager->setKnobTarget(1, MFC_Values::kMainTarget, flag.get(), 0);
    turn(3);
    EXPECT_EQ(flag->getValue(), 1);
    turn(-1);
    EXPECT_EQ(flag->getValue(), 0);
}

TEST_F(MultiFunctionKnobs, ButtonsToggleTheirTargetsOrSetStateTargets)
{
    OPtr<UIntValue> toggled = adoptRef(new UIntValue(0, 1));
    OPtr<UIntValue> state = adoptRef(new UIntValue(0, 1));
    IValue* button1 = manager->knob(1).ownValue(MFC_Values::kButton1);
    IValue* button2 = manager->knob(1).ownValue(MFC_Values::kButton2);
    manager->setKnobTarget(1, MFC_Values::kToggle1, toggled.get(), 0);
    manager->setKnobTarget(1, MFC_Values::kToggle2, nullptr, 0);
    manager->setKnobTarget(1, MFC_Values::kState2, state.get(), 0);
    button1->setValueNotify(1, true);
    button1->setValueNotify(0, true);
    button1->setValueNotify(1, true);
    EXPECT_EQ(toggled->getValue(), 0) << "two presses toggle twice";
    button2->setValueNotify(1, true);
    EXPECT_EQ(state->getValue(), 1);
    button2->setValueNotify(0, true);
    EXPECT_EQ(state->getValue(), 0);
}

TEST_F(MultiFunctionKnobs, SegmentedTimeStepsTheSegmentOfItsFormat)
{
    struct Case {
        int32 format;
        bool fine;
        std::vector<int64> expected;
        bool written;
    };
    const Case cases[] = {
        { 0, false, { 10, 20, 31, 40 }, true },
        { 0, true, { 10, 20, 30, 41 }, true },
        { 1, false, { 10, 20, 30, 41 }, true },
        { 3, true, { 10, 21, 30, 40 }, true },
        // Coarse samples move by the project's rate / 1000, 44100 without a project.
        { 4, false, { 54, 20, 30, 40 }, true },
        { 2, true, { 10, 20, 30, 40 }, true }, // segment 4 is beyond the count
        { 5, false, { 10, 20, 30, 40 }, false },
    };
    for (const Case& c : cases) {
        OPtr<TimeValue> time = adoptRef(new TimeValue);
        time->format = c.format;
        manager->setKnobTarget(1, MFC_Values::kMainTarget, time.get(), 0);
        if (c.fine) {
            push(1);
            push(0);
        }
        turn(1);
        EXPECT_EQ(time->segments, c.expected) << "format " << c.format;
        EXPECT_EQ(time->written, c.written) << "format " << c.format;
        manager->setKnobTarget(1, MFC_Values::kMainTarget, nullptr, 0);
    }
}

TEST_F(MultiFunctionKnobs, LEDsUseTheirPalettesAndAreSentAgain)
{
    using LED = KIV_EncodeMultiColorLEDWithFlag;
    manager->setKnobColorLED(9, 3, 0, MultiFunctionDisplayManager::kOn, 0, true);
    manager->setKnobColorLED(3, 6, 99, MultiFunctionDisplayManager::kDim, 1, true);
    manager->setKnobColorLED(3, 9, 5, MultiFunctionDisplayManager::kOff, 0, false);
    manager->setLED(12, 4, 3, MultiFunctionDisplayManager::kDim, 1, true);
    manager->setLED(3, 1, 9, MultiFunctionDisplayManager::kOn, 0, true);
    manager->setLED(5, 2, 1, MultiFunctionDisplayManager::kOn, 0, true);
    const std::vector<Bytes> first {
        LED(3, 3, 206, 11, 11, false).packet(),
        LED(3, 6, 64, 254, 142, false).packet(),
        LED(3, 9, 0, 0, 0, false).packet(),
        LED(12, 4, 255, 165, 0, true).packet(),
        LED(3, 1, 255, 0, 0, false).packet(),
        LED(5, 2, 0, 255, 0, false).packet(),
    };
    ASSERT_EQ(unit.sent.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(unit.sent[i].packet, first[i]) << i;
    EXPECT_EQ(unit.sent[1].useMonitor, 1);
    unit.sent.clear();
    manager->resendLEDs();
    const std::vector<Bytes> again { first[0], first[1], first[4], first[3] };
    ASSERT_EQ(unit.sent.size(), again.size());
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(unit.sent[i].packet, again[i]) << i;
}

TEST_F(MultiFunctionKnobs, ManagerOffersTouchAndSelections)
{
    touch->input(1, 0);
    EXPECT_EQ(manager->getKnobValue(1)->getValue(), 1);
    EXPECT_EQ(manager->getKnobValue(0)->getValue(), 0);
    EXPECT_EQ(manager->selection(0)->getValue(), 0);
    EXPECT_EQ(manager->selection(1)->getValue(), 6);
    EXPECT_EQ(manager->selection(1)->getMax(), 6);
}

} // namespace
