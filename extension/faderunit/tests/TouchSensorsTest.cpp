#include "extension/faderunit/faders/CSTouchSensArea.h"
#include "extension/faderunit/faders/FaderTouchSens.h"
#include "extension/faderunit/faders/MultiFunctionTouchSens.h"
#include "extension/faderunit/tests/StripRig.h"
#include "extension/settings/console/IKIV_FaderTouchChSelect.h"
#include "extension/settings/SetupAccessors.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;
using ExtensionTest::MixerObject;
using JLU::UnitValues;

namespace {

// Strip 2's touch area over a mixer of four channels, the third of them on strip 2.
class TouchSensors : public ::testing::Test {
protected:
    TouchSensors()
    {
        for (const char* name : { "Kick", "Snare", "Vox", "Bass" })
            channels.push_back(host->mixer().addChannel(name));
        area->build(host.get(), kStrip, &host->values, &host->stripMap);
        fader()->setChannel(channels[2]);
    }

    JLU::FaderTouchSens* fader() { return area->faderSensor(); }
    KIV_Command* knob(uint8 elementId) { return area->findElement(elementId); }
    IValue* flag(UnitValues::StripArray array, int32 strip = kStrip)
    {
        return host->values.stripFlag(array, strip);
    }
    int32 touched() { return flag(UnitValues::faderTouched)->getValue(); }
    void setUnit(UnitValues::Role role, int32 value) { host->values.value(role)->setValueNotify(value, false); }
    void setFaderTouch(bool on) { ASSERT_EQ(getFaderTouchSetup(host.get())->setValue(on ? 1 : 0), kResultOk); }
    std::vector<int32> selection()
    {
        std::vector<int32> states;
        for (MixerObject* channel : channels)
            states.push_back(channel->selected());
        return states;
    }

    static constexpr int32 kStrip = 2;
    OPtr<StripRig> host = adoptRef(new StripRig);
    std::vector<MixerObject*> channels;
    OPtr<JLU::CSTouchSensArea> area = adoptRef(new JLU::CSTouchSensArea);
};

} // namespace

TEST_F(TouchSensors, KnobTouchesSetTheirRowsFlagOfTheStrip)
{
    knob(11)->input(1, 0);
    EXPECT_EQ(flag(UnitValues::knobTouchA)->getValue(), 1);
    EXPECT_EQ(flag(UnitValues::knobTouchB)->getValue(), 0);
    knob(14)->input(1, 0);
    knob(11)->input(0, 0);
    EXPECT_EQ(flag(UnitValues::knobTouchA)->getValue(), 0);
    EXPECT_EQ(flag(UnitValues::knobTouchB)->getValue(), 1);
    // Strip 3's upper knob is unit value 52 + 3 = 55, its lower knob 68 + 3 = 71.
    JLU::MultiFunctionTouchSens upper(host.get(), 11, &host->values, 3, true);
    JLU::MultiFunctionTouchSens lower(host.get(), 14, &host->values, 3, false);
    upper.input(1, 0);
    lower.input(1, 0);
    EXPECT_EQ(flag(UnitValues::knobTouchA, 3)->getValue(), 1);
    EXPECT_EQ(flag(UnitValues::knobTouchB, 3)->getValue(), 1);
    EXPECT_EQ(upper.areaId(), 13);
}

TEST_F(TouchSensors, WhileTheHostIsModalATouchChangesNothingButAReleasePasses)
{
    setFaderTouch(true);
    fader()->input(1, 0);
    knob(11)->input(1, 0);
    host->modalMode().set(true);
    fader()->input(0, 0);
    knob(11)->input(0, 0);
    EXPECT_EQ(touched(), 0);
    EXPECT_EQ(flag(UnitValues::knobTouchA)->getValue(), 0);
    channels[2]->findValue("selected")->setValueNotify(0, false);
    fader()->input(1, 0);
    knob(14)->input(1, 0);
    EXPECT_EQ(touched(), 0);
    EXPECT_EQ(flag(UnitValues::knobTouchB)->getValue(), 0);
    EXPECT_EQ(channels[2]->selected(), 0) << "a modal touch selects nothing";
}

// "FaderTouch" off: only the touch flag; on: the strip's channel becomes selected.
TEST_F(TouchSensors, FaderTouchSelectsTheStripsChannelOnlyWithTheSettingOn)
{
    fader()->input(1, 0);
    EXPECT_EQ(touched(), 1);
    EXPECT_EQ(selection(), (std::vector<int32> { 0, 0, 0, 0 }));
    fader()->input(0, 0);
    EXPECT_EQ(touched(), 0);
    setFaderTouch(true);
    fader()->input(1, 0);
    EXPECT_EQ(selection(), (std::vector<int32> { 0, 0, 1, 0 }));
    EXPECT_TRUE(host->mixer().modesSet.empty()) << "a single selection needs no selection mode";
}

// Shift alone selects from the first selected mixer channel to the touched one, each write
// in selection mode 3, keeping what was selected; Shift with Control selects only the
// touched channel.
TEST_F(TouchSensors, ShiftAloneSelectsTheRangeFromTheFirstSelectedChannel)
{
    setFaderTouch(true);
    host->mixer().mode = 5;
    channels[0]->findValue("selected")->setValueNotify(1, false);
    channels[3]->findValue("selected")->setValueNotify(1, false);
    setUnit(UnitValues::modifierKeys, 1);
    fader()->input(1, 0);
    EXPECT_EQ(selection(), (std::vector<int32> { 1, 1, 1, 1 }));
    EXPECT_EQ(host->mixer().modesSet, (std::vector<int32> { 3, 5, 3, 5, 3, 5 }));

    channels[0]->findValue("selected")->setValueNotify(0, false);
    channels[1]->findValue("selected")->setValueNotify(0, false);
    channels[2]->findValue("selected")->setValueNotify(0, false);
    fader()->setChannel(channels[1]);
    fader()->input(1, 0);
    EXPECT_EQ(selection(), (std::vector<int32> { 0, 1, 1, 1 })) << "a range ending before the anchor";

    for (MixerObject* channel : channels)
        channel->findValue("selected")->setValueNotify(0, false);
    setUnit(UnitValues::modifierKeys, 3);
    fader()->input(1, 0);
    EXPECT_EQ(selection(), (std::vector<int32> { 0, 1, 0, 0 }));
}

TEST_F(TouchSensors, ShiftWithoutASelectedChannelOrMixerSelectsTheTouchedChannel)
{
    setFaderTouch(true);
    setUnit(UnitValues::modifierKeys, 1);
    fader()->input(1, 0);
    EXPECT_EQ(selection(), (std::vector<int32> { 0, 0, 1, 0 }));
    channels[2]->findValue("selected")->setValueNotify(0, false);
    channels[0]->findValue("selected")->setValueNotify(1, false);
    host->objectTree().remove(ExtensionTest::Mixer::kName);
    fader()->input(1, 0);
    EXPECT_EQ(selection(), (std::vector<int32> { 1, 0, 1, 0 }));
    host->objectTree().add(ExtensionTest::Mixer::kName, host->mixer().face());
    host->mixer().offersSelectionMode = false;
    channels[2]->findValue("selected")->setValueNotify(0, false);
    fader()->input(1, 0);
    EXPECT_EQ(selection(), (std::vector<int32> { 1, 1, 1, 0 })) << "written without the mode";
}

// Flip mode puts a knob row on the fader: a touch sets the flag but selects nothing, and
// with an edited channel a strip without its own channel still reports its touch.
TEST_F(TouchSensors, InFlipModeATouchSelectsNothing)
{
    setFaderTouch(true);
    setUnit(UnitValues::flipMode, 1);
    fader()->input(1, 0);
    EXPECT_EQ(touched(), 1);
    EXPECT_EQ(selection(), (std::vector<int32> { 0, 0, 0, 0 }));
    fader()->input(0, 0);
    fader()->setChannel(nullptr);
    fader()->input(1, 0);
    EXPECT_EQ(touched(), 0) << "no channel to control";
    host->stripMap.focusChannelA = channels[0];
    fader()->input(1, 0);
    EXPECT_EQ(touched(), 1);
}

TEST_F(TouchSensors, AnEditedChannelStopsTheTouchSelection)
{
    setFaderTouch(true);
    host->stripMap.focusChannelA = channels[0];
    fader()->input(1, 0);
    EXPECT_EQ(touched(), 1);
    EXPECT_EQ(selection(), (std::vector<int32> { 0, 0, 0, 0 }));
}

// A strip that loses its channel is no longer touched, unless the unit is in its screen
// setup (flip on, all three modifier keys held); a touch without channel is dropped.
TEST_F(TouchSensors, ARemovedChannelClearsTheTouchFlag)
{
    fader()->input(1, 0);
    fader()->setChannel(nullptr);
    EXPECT_EQ(touched(), 0);
    fader()->input(1, 0);
    EXPECT_EQ(touched(), 0);

    fader()->setChannel(channels[1]);
    fader()->input(1, 0);
    setUnit(UnitValues::flipMode, 1);
    setUnit(UnitValues::modifierKeys, 7);
    fader()->setChannel(nullptr);
    EXPECT_EQ(touched(), 1);
    fader()->input(0, 0);
    EXPECT_EQ(touched(), 0) << "the screen setup lets a strip without channel report";

    // Touched in the screen setup, released after it ended: the release still counts.
    fader()->input(1, 0);
    setUnit(UnitValues::modifierKeys, 0);
    fader()->input(0, 0);
    EXPECT_EQ(touched(), 0);
}

// Letting Shift go ends a select range that no second press made; a range whose second
// flag is set stays.
TEST_F(TouchSensors, ReleasingShiftEndsAPendingSelectRange)
{
    JLU::StripMap::RangeRecord& select = host->stripMap.ranges[0];
    select.anchor = channels[1];
    select.state = 1;
    select.zone = String("left");
    setUnit(UnitValues::modifierKeys, 0);
    host->values.value(UnitValues::modifierKeys)->setValueNotify(1, true);
    ExtensionTest::IdlePump::deliver();
    EXPECT_TRUE(select.anchor) << "Shift held";
    host->values.value(UnitValues::modifierKeys)->setValueNotify(2, true);
    ExtensionTest::IdlePump::deliver();
    EXPECT_FALSE(select.anchor);
    EXPECT_EQ(select.state, 0);
    EXPECT_TRUE(select.zone.isEmpty());

    select.anchor = channels[1];
    select.spare = 1;
    host->values.value(UnitValues::modifierKeys)->setValueNotify(0, true);
    ExtensionTest::IdlePump::deliver();
    EXPECT_TRUE(select.anchor);
}

// A linked unit reads the shared flip mode and modifier keys; its own stay unread.
TEST_F(TouchSensors, ALinkedUnitReadsTheSharedModes)
{
    setFaderTouch(true);
    JLU::SharedState::instance().linked[0] = 1;
    JLU::SharedValues::getInstance().value(UnitValues::flipMode)->setValueNotify(1, false);
    fader()->input(1, 0);
    EXPECT_EQ(touched(), 1);
    EXPECT_EQ(selection(), (std::vector<int32> { 0, 0, 0, 0 })) << "the shared flip is on";
    JLU::SharedValues::getInstance().value(UnitValues::flipMode)->setValueNotify(0, false);
    JLU::SharedValues::getInstance().value(UnitValues::modifierKeys)->setValueNotify(1, false);
    channels[0]->findValue("selected")->setValueNotify(1, false);
    fader()->input(1, 0);
    EXPECT_EQ(selection(), (std::vector<int32> { 1, 1, 1, 0 })) << "the shared Shift";
}

// A sensor that went hears no more modifier changes.
TEST_F(TouchSensors, ASensorThatWentStopsWatchingTheModifierKeys)
{
    area = nullptr;
    host->values.value(UnitValues::modifierKeys)->setValueNotify(2, true);
    JLU::SharedValues::getInstance().value(UnitValues::modifierKeys)->setValueNotify(2, true);
    ExtensionTest::IdlePump::deliver();
    EXPECT_EQ(host->values.value(UnitValues::modifierKeys)->getValue(), 2);
}
