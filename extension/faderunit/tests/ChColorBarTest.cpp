#include "extension/faderunit/faders/ChColorBar.h"
#include "extension/faderunit/faders/ChColorBarManager.h"
#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/faderunit/tests/StripRig.h"
#include "extension/settings/console/IKIV_Brightness.h"
#include "extension/settings/SetupAccessors.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;
using ExtensionTest::MixerObject;
using ExtensionTest::TrackNode;
using Packets = std::vector<std::vector<uint8>>;

namespace {

// One colour-bar LED command as the unit gets it.
std::vector<uint8> colourBarPacket(uint8 areaId, uint8 red, uint8 green, uint8 blue)
{
    return KIV_EncodeMultiColorLEDWithFlag(areaId, 1, red, green, blue, false).packet();
}

class ColourBars : public ::testing::Test {
protected:
    ColourBars() { bars->build(host.get(), host->device()); }

    MixerObject* channel(const char* name) { return host->mixer().addChannel(name); }
    TrackNode* root() { return host->project->root.get(); }

    OPtr<StripRig> host = adoptRef(new StripRig);
    OPtr<JLU::ChColorBarManager> bars = adoptRef(new JLU::ChColorBarManager);
};

} // namespace

// Each component goes through c x c / 255; black on an assigned strip is 10, 10, 10 and an
// empty strip is dark.
TEST_F(ColourBars, AnAssignedStripShowsItsTracksColourSquareLaw)
{
    MixerObject* orange = channel("Guitar");
    MixerObject* black = channel("Room");
    root()->addTrack(orange, 0xFF8000);
    root()->addTrack(black, 0x000000);
    EXPECT_EQ(bars->setSlotChannel(0, orange, 0), kResultOk);
    EXPECT_EQ(bars->setSlotChannel(15, black, 2), kResultOk);
    EXPECT_EQ(bars->setSlotChannel(3, nullptr, 0), kResultOk);
    EXPECT_EQ(host->sent,
        (Packets { colourBarPacket(10, 255, 64, 0), colourBarPacket(25, 10, 10, 10), colourBarPacket(13, 0, 0, 0) }));
}

TEST_F(ColourBars, ASlotOutsideTheStripsIsRefused)
{
    EXPECT_EQ(bars->setSlotChannel(16, channel("Vox"), 0), kInvalidArgument);
    EXPECT_EQ(bars->setSlotChannel(-1, nullptr, 0), kInvalidArgument);
    EXPECT_EQ(bars->clearSlots(), kResultOk);
    EXPECT_TRUE(host->sent.empty());
    OPtr<TrackMixer::IChannelSlotTarget> target
        = adoptRef(queryInterfaceOf<TrackMixer::IChannelSlotTarget>(static_cast<FObject*>(bars.get())));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->getSlotCount(), 16);
    EXPECT_EQ(target->takesSingleSlots(), 1);
}

// The search goes depth first through folders and past a folder without the channel; the
// colour is read with the project's first track list.
TEST_F(ColourBars, ATrackInNestedFoldersIsFound)
{
    MixerObject* deep = channel("Strings");
    TrackNode* empty = root()->addFolder();
    empty->addTrack(channel("Other"), 0x0000FF);
    empty->addFolder();
    TrackNode* outer = root()->addFolder();
    outer->addFolder()->addFolder()->addTrack(deep, 0x00FF00);
    root()->addTrack(deep, 0xFF0000);
    bars->setSlotChannel(4, deep, 0);
    EXPECT_EQ(host->sent, Packets { colourBarPacket(14, 0, 255, 0) });
}

// A channel without a track, a track without colour, or no project show the neutral colour.
TEST_F(ColourBars, WithoutATrackColourAnAssignedStripIsNeutral)
{
    MixerObject* plain = channel("Plain");
    root()->addTrack(plain, 0xFFFFFF, false);
    bars->setSlotChannel(1, plain, 0);
    bars->setSlotChannel(2, channel("Lost"), 0);
    host->projects().activate(nullptr);
    bars->setSlotChannel(3, plain, 0);
    EXPECT_EQ(host->sent,
        (Packets { colourBarPacket(11, 10, 10, 10), colourBarPacket(12, 10, 10, 10),
            colourBarPacket(13, 10, 10, 10) }));
}

// A project change resends the bars that found their track; a new channel rebinds.
TEST_F(ColourBars, AProjectChangeResendsTheColour)
{
    MixerObject* keys = channel("Keys");
    MixerObject* bass = channel("Bass");
    TrackNode* keysTrack = root()->addTrack(keys, 0x808080);
    root()->addTrack(bass, 0xFFFFFF);
    bars->setSlotChannel(5, keys, 0);
    host->sent.clear();
    keysTrack->setColour(0xFFFFFF);
    host->project->changed();
    EXPECT_EQ(host->sent, Packets { colourBarPacket(15, 255, 255, 255) });
    bars->setSlotChannel(5, bass, 0);
    bars->setSlotChannel(5, nullptr, 0);
    host->sent.clear();
    host->project->changed();
    EXPECT_TRUE(host->sent.empty()) << "an empty strip watches no project";
}

// "PanelBrightness" makes every bar send its colour again, unchanged.
TEST_F(ColourBars, APanelBrightnessChangeResendsAllSixteenColours)
{
    MixerObject* drums = channel("Drums");
    root()->addTrack(drums, 0xFF0000);
    bars->setSlotChannel(0, drums, 0);
    host->sent.clear();
    ASSERT_EQ(getBrightnessSetup(host.get(), "PanelBrightness")->setValue(2), kResultOk);
    FMessenger::instance()->dispatchMessages();
    Packets expected { colourBarPacket(10, 255, 0, 0) };
    for (uint8 areaId = 11; areaId <= 25; ++areaId)
        expected.push_back(colourBarPacket(areaId, 0, 0, 0));
    EXPECT_EQ(host->sent, expected);
    host->sent.clear();
    bars->sendColours();
    EXPECT_EQ(host->sent, expected);
    // Bars that went leave the group and stop watching the project.
    bars = nullptr;
    host->sent.clear();
    ASSERT_EQ(getBrightnessSetup(host.get(), "PanelBrightness")->setValue(3), kResultOk);
    FMessenger::instance()->dispatchMessages();
    host->project->changed();
    EXPECT_TRUE(host->sent.empty());
}

TEST_F(ColourBars, ABarWithoutDeviceSendsNothing)
{
    JLU::ChColorBar bar(host.get(), nullptr, 10);
    bar.setChannel(channel("Vox"));
    EXPECT_EQ(bar.sendColour(), 1);
    EXPECT_TRUE(host->sent.empty());
    bars->build(host.get(), nullptr);
    EXPECT_EQ(bars->bar(0)->sendColour(), 0) << "a second build keeps the bars";
}
