// The head-amp knobs of the Channel page's main tab on the simulated host, over the real
// head-amp module and sim_headamp's units.
#include "extension/panel/tests/host/HeadAmpHostRig.h"

#include "extension/device/KIV_HeadAmpRemoteCtrl.h"

#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using KIV::KIV_HeadAmpRemoteCtrl;

namespace {

class HeadAmpSectionOnTheHost : public testing::Test {
protected:
    HeadAmpHostRig rig;
};

// Two head amps of the first unit feed the channel; a second unit shares the port.
TEST_F(HeadAmpSectionOnTheHost, MixedGainsAreEditedTogetherAndTheModulesAnnouncementClearsTheStar)
{
    ASSERT_TRUE(rig.startUnits({ 1, 2 }, 10, 20));
    ASSERT_TRUE(rig.showPage());
    ASSERT_EQ(rig.main->headAmpControl().source(), KIV_HeadAmpRemoteCtrl::kSerialSource);
    ASSERT_EQ(rig.main->headAmpControl().serialUnit(), 1);
    EXPECT_EQ(rig.firstText(ChannelMainView::kHeadAmpGainSlot), "HA Gain*");
    // The serial gain is counted down on the knob: 10 of 0..72 shows 62.
    IValue* knob = rig.shown(ChannelMainView::kGainShown);
    EXPECT_EQ(knob->getValue(), HeadAmpHostRig::kMaxGain - 10);

    const int32 otherUnit = rig.gain(2, 0)->getValue();
    knob->setValueNotify(HeadAmpHostRig::kMaxGain - 30, true);
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(rig.gain(1, 0)->getValue(), 30);
    EXPECT_EQ(rig.gain(1, 1)->getValue(), 30);
    EXPECT_EQ(rig.firstText(ChannelMainView::kHeadAmpGainSlot), "HA Gain*") << "until the module's announcement";
    EXPECT_TRUE(rig.pumpUntil([&] { return rig.gainFrames(1, 0, 30) == 1 && rig.gainFrames(1, 1, 30) == 1; }, 2000))
        << "one gain frame for each head amp on the port";
    EXPECT_TRUE(rig.pumpUntil([&] { return rig.firstText(ChannelMainView::kHeadAmpGainSlot) == "HA Gain"; }, 1000))
        << "the module's announcement of the head amps' gains";

    // The announcements of both writes come back to the page and write nothing again.
    rig.pumpFor(300);
    EXPECT_EQ(rig.requestsStartingWith("05 20"), 2u);
    EXPECT_EQ(knob->getValue(), HeadAmpHostRig::kMaxGain - 30);
    EXPECT_EQ(rig.gain(2, 0)->getValue(), otherUnit) << "the other unit untouched";

    // A change at the unit's front panel reaches the knobs and is not written back.
    rig.setGainAtTheUnit(1, 1, 45);
    rig.sim->send("tell 1 0\n");
    EXPECT_TRUE(rig.pumpUntil([&] { return rig.firstText(ChannelMainView::kHeadAmpGainSlot) == "HA Gain*"; }, 2000));
    EXPECT_EQ(rig.gain(1, 1)->getValue(), 45);
    EXPECT_EQ(knob->getValue(), HeadAmpHostRig::kMaxGain - 30) << "the knob shows the first head amp";
    rig.pumpFor(200);
    EXPECT_EQ(rig.requestsStartingWith("05 20"), 2u);
}

// The request is held by the page's own timer on this program's loop, in real time.
TEST_F(HeadAmpSectionOnTheHost, PhantomPowerAskedFor500MsGoesToBothHeadAmpsOnThePort)
{
    ASSERT_TRUE(rig.startUnits({ 1 }, 10, 10));
    ASSERT_TRUE(rig.showPage());
    IValue* request = rig.shown(ChannelMainView::kPhantomRequest);
    const auto asked = HeadAmpHostRig::Clock::now();
    request->setValueNotify(1, true);
    rig.idle();
    ASSERT_TRUE(rig.main->phantomTimer().isRunning());
    EXPECT_TRUE(rig.pumpUntil(
        [&] { return rig.requestsStartingWith("05 21 01 00 01") == 1 && rig.requestsStartingWith("05 21 01 01 01") == 1; },
        3000));
    EXPECT_GE(HeadAmpHostRig::Clock::now() - asked, std::chrono::milliseconds(500));
    EXPECT_EQ(request->getValue(), 0);
    EXPECT_EQ(rig.main->labelPane()->slotData(ChannelMainView::kHeadAmpPhantomSlot).secondValue,
        rig.shown(ChannelMainView::kPhantomShown));
    rig.pumpFor(100);
    EXPECT_EQ(rig.requestsStartingWith("05 21"), 2u) << "no other channel switched";
}

TEST_F(HeadAmpSectionOnTheHost, AHostWithoutTheModuleClearsTheHeadAmpKnobsAndTurnsChangeNothing)
{
    ASSERT_TRUE(rig.showPage());
    EXPECT_EQ(rig.main->headAmpControl().source(), KIV_HeadAmpRemoteCtrl::kNoSource);
    auto slotsEmpty = [&] {
        for (uint8 slot = ChannelMainView::kHeadAmpGainSlot; slot <= ChannelMainView::kHeadAmpPhantomSlot; ++slot) {
            const LabelPane::Slot& data = rig.main->labelPane()->slotData(slot);
            if (data.mainValue || data.secondValue)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(slotsEmpty());
    for (int32 type = 0; type < 7; ++type)
        EXPECT_EQ(rig.main->headAmpParameter(type), nullptr) << type;
    rig.shown(ChannelMainView::kGainShown)->setValueNotify(5, true);
    rig.shown(ChannelMainView::kPhantomRequest)->setValueNotify(1, true);
    rig.pumpFor(50);
    EXPECT_TRUE(slotsEmpty());
    EXPECT_FALSE(rig.main->phantomTimer().isRunning());
}

} // namespace
