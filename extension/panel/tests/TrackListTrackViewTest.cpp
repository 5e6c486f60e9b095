/*
 * Checks the track tab: its grid of tiles, mute and solo strokes, dragging, flicking and the
 * finished picture. start() adds tracks, sets the mode and shows the panel; a test that needs
 * hidden or preset tracks calls addTracks() first and then start(0, mode), so the tab is shown
 * with them in place. A PointerPump feeds a stroke to the press loop sample by sample, and the
 * outcome is read from the track values in nodes, whose index is the tile's number.
 */
#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/pages/tracklist/TrackListTrackView.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_SoloListen.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/tests/support/Project.h"

#include "extension/rfb/FramebufferBitmap.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::TrackNode;

namespace {

constexpr int32 kTrackTabPageId = 5;

// The track tab shown as a page of its own over a project of mixer tracks with "mute",
// "solo", "soloDefeat" and "recordEnable".
class TrackTab : public TrackListTabTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TrackListTabTest::SetUp());
        tab = new TrackListTrackView(
            panel.manager.get(), panel.host.context(), panel.model.get(), panel.displayManager.get(), nullptr);
        panel.manager->registerPage(kTrackTabPageId, tab);
        panel.pageValue->setValue(kTrackTabPageId);
    }
    void addTracks(int32 count)
    {
        for (int32 index = 0; index < count; ++index) {
            TrackNode* node = project->root->addTrack(mixer.get(), 0x3060C0);
            for (const char8* name : { "mute", "solo", "soloDefeat", "recordEnable" })
                node->addValue(name);
            nodes.push_back(node);
        }
    }
    void start(int32 tracks, int32 mode)
    {
        addTracks(tracks);
        tab->setFunctionMode(mode);
        panel.start();
        ASSERT_TRUE(tab->isActive());
    }
    int32 value(int32 tile, const char8* name) { return nodes[size_t(tile)]->findTrackValue(name)->getValue(); }
    static Point centre(int32 tile)
    {
        // Adds half a tile, 45 and 35 px, to its corner. Tile 10 is in column 2 of row 1, so its
        // centre is (251, 201).
        return Point(8 + 99 * (tile % 8) + 45, 90 + 76 * (tile / 8) + 35);
    }
    // Runs the scroll animation to its end.
    void settle()
    {
        for (int32 tick = 0; tick < 100 && tab->isScrolling(); ++tick) {
            FMessage message("Timer");
            message.setObject("Timer", tab->scrollTimer(), false);
            tab->handleMessage(message);
        }
    }
    // A stroke from the centre of tile first along the row, 10 px a flush.
    void strokeRight(int32 first, int32 pixels)
    {
        PointerPump pump(panel);
        // From the centre of tile 0 at x 53, a stroke of 220 px ends at x 273. Tile 2 covers 206
        // to 297 and tile 3 begins at 305, so it crosses tiles 0 to 2.
        pump.press(centre(first), PointerPump::moveThenRelease(centre(first), Point(10, 0), pixels / 10));
    }

    TrackListTrackView* tab = nullptr;
    std::vector<TrackNode*> nodes;
};

TEST_F(TrackTab, GridRowsAndScrollButtonsFollowTheTrackCount)
{
    start(0, TrackListCommonView::kMuteMode);
    struct Case {
        int32 tracks;
        int32 rows;
        int32 highest;
    };
    int32 added = 0;
    for (const Case& test : { Case { 0, 0, 0 }, Case { 32, 4, 0 }, Case { 33, 5, 1 } }) {
        // 33 tracks need a fifth row of 8; as 4 rows are shown, the first row can then go up to 1.
        addTracks(test.tracks - added);
        added = test.tracks;
        tab->rebuildTrackList();
        EXPECT_EQ(tab->gridRows(), test.rows) << test.tracks;
        EXPECT_EQ(tab->highestFirstRow(), test.highest) << test.tracks;
        EXPECT_FALSE(tab->scrollUpButton()->getValueObject()->isEnabled());
        EXPECT_EQ(tab->scrollDownButton()->getValueObject()->isEnabled(), test.highest > 0) << test.tracks;
    }
    EXPECT_EQ(tab->hitTest(centre(0)), 0);
    EXPECT_EQ(tab->hitTest(Point(4, 120)), -1);
}

TEST_F(TrackTab, AMuteStrokeMutesEveryTileItCrosses)
{
    start(12, TrackListCommonView::kMuteMode);
    strokeRight(0, 220);
    for (int32 tile = 0; tile < 4; ++tile)
        EXPECT_EQ(value(tile, "mute"), tile < 3 ? 1 : 0) << tile;
    EXPECT_EQ(tab->pressedTile(), -1);
    // 10 px stay inside tile 1. The tile is already muted when the stroke starts on it, so the
    // stroke clears instead of setting.
    strokeRight(1, 10);
    EXPECT_EQ(value(1, "mute"), 0) << "a stroke from a muted tile unmutes";
}

// The stroke loop ends when the tab is deactivated under the finger: the tiles after it keep
// their state and no tile stays pressed.
TEST_F(TrackTab, AStrokeEndsWhenTheTabIsDeactivated)
{
    start(12, TrackListCommonView::kMuteMode);
    PointerPump pump(panel);
    pump.beforeSample = [&](int32 flush) {
        // At the third flush the finger has moved 30 px at most and is still on tile 0; the 22
        // moves would otherwise carry it to tile 2.
        if (flush == 3)
            tab->deactivate();
    };
    pump.press(centre(0), PointerPump::moveThenRelease(centre(0), Point(10, 0), 22));
    EXPECT_LE(pump.controller.flushes, 4);
    EXPECT_EQ(value(0, "mute"), 1);
    EXPECT_EQ(value(2, "mute"), 0);
    EXPECT_EQ(tab->pressedTile(), -1);
}

TEST_F(TrackTab, AnExclusiveSoloStrokeLeavesOnlyTheLastTileSoloed)
{
    getSoloListenSetup(&panel.host)->setValue(0);
    start(12, TrackListCommonView::kSoloMode);
    // Tile 9 is soloed beforehand and not touched by the stroke, so the test also shows that an
    // exclusive stroke clears solos elsewhere.
    nodes[9]->addValue("solo").setValue(1);
    // Modifier value 4 makes the solo exclusive; the stroke ends on tile 2, which is left as the
    // only one.
    panel.modifiers->setValue(4);
    strokeRight(0, 220);
    for (int32 tile = 0; tile < 12; ++tile)
        EXPECT_EQ(value(tile, "solo"), tile == 2 ? 1 : 0) << tile;
}

TEST_F(TrackTab, UnavailableAndSoloDefeatTilesAreNotChanged)
{
    addTracks(4);
    visibility->hidden.insert(nodes[0]);
    nodes[2]->addValue("soloDefeat").setValue(1);
    getSoloListenSetup(&panel.host)->setValue(0);
    start(0, TrackListCommonView::kSoloMode);
    strokeRight(0, 220);
    for (int32 tile = 0; tile < 4; ++tile)
        EXPECT_EQ(value(tile, "solo"), 0) << "a stroke started on a hidden tile does nothing";
    // No loop ran to take the pointer's samples: the client's release comes by itself.
    panel.frame->pointerEvent(centre(2), 0);
    FMessenger::instance()->dispatchMessages();
    bool state = false;
    // Tile 2 is refused both ways: its solo state is not given and setting it fails, which is why
    // the next stroke passes over it and goes on to tile 3.
    EXPECT_FALSE(tab->getTrackState(2, state));
    EXPECT_FALSE(tab->setTrackState(tab->track(2), true));
    strokeRight(1, 220);
    EXPECT_EQ(value(1, "solo"), 1);
    EXPECT_EQ(value(2, "solo"), 0) << "soloDefeat";
    EXPECT_EQ(value(3, "solo"), 1);
}

TEST_F(TrackTab, ADragStopsAQuarterRowPastTheEndsAndLandsOnAWholeRow)
{
    start(40, TrackListCommonView::kMuteMode);
    panel.modifiers->setValue(1);
    double lowest = 1;
    PointerPump pump(panel);
    pump.beforeSample = [&](int32) { lowest = std::min(lowest, tab->scrollPosition()); };
    // The list is already at its top, so all 100 px pull it past the end. That would be more than
    // a whole row, but the position stops at -0.25 and is back at row 0 after the release.
    pump.press(Point(400, 200), PointerPump::moveThenRelease(Point(400, 200), Point(0, 10), 10));
    EXPECT_DOUBLE_EQ(lowest, -0.25);
    EXPECT_EQ(tab->firstRow(), 0);
    EXPECT_FALSE(tab->isDragging());
    EXPECT_EQ(value(0, "mute"), 0) << "a drag does not paint";
}

TEST_F(TrackTab, AFlickMovesFourRowsOrAFifthOfItsPixels)
{
    start(800, TrackListCommonView::kMuteMode);
    panel.modifiers->setValue(1);
    struct Case {
        int32 step;
        int32 rows;
    };
    for (const Case& test : { Case { -6, 4 }, Case { -20, 40 } }) {
        settle();
        const int32 before = tab->firstRow();
        PointerPump pump(panel);
        pump.press(Point(400, 300), PointerPump::moveThenRelease(Point(400, 300), Point(0, test.step), 10));
        // The drag itself counts too, rounded to whole rows. With rows 76 px apart, 60 px is 0.79
        // and gives 1, so the flick ends 5 rows on; 200 px is 2.63 and gives 3, so it ends 43 on.
        const int32 dragged = before + int32(std::trunc(-test.step * 10.0 / TrackListTrackView::kRowPitch + 0.5));
        EXPECT_EQ(tab->firstRow(), dragged + test.rows) << test.step;
    }
}

TEST_F(TrackTab, MuteModeTilesMatchTheirGoldenPicture)
{
    addTracks(12);
    nodes[1]->addValue("mute").setValue(1);
    nodes[4]->addValue("solo").setValue(1);
    // addTracks() gives no mixer number or name, so tile 0 gets both here for the two colour
    // checks below.
    nodes[0]->addValue("mixerIndex").setValue(1);
    nodes[0]->addValue("name").setValue(7);
    visibility->hidden.insert(nodes[6]);
    getSoloListenSetup(&panel.host)->setValue(0);
    start(0, TrackListCommonView::kMuteMode);
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    // The first tile, at (8, 90): its number black, its name grey A0A0A0.
    EXPECT_TRUE(panel.holdsColour(URect(33, 94, 93, 109), 0x000000));
    EXPECT_TRUE(panel.holdsColour(URect(15, 118, 92, 131), 0xA0A0A0));
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "track-tab-mute", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
