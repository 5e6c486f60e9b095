/*
 * Checks the overview tab inside the full track-list page: its grid of blocks, their labels,
 * tapping, flicking and painting. The expected numbers follow from one layout: a block stands for
 * 32 tracks and a grid row holds 4 blocks, so a row covers 128 tracks, and 3 rows are shown.
 * start() creates and shows the page, sets the mode through the page's function value and rebuilds
 * the rows; page and tab are null before it. Tests that prepare tracks first call addTracks() and
 * then start(0, mode).
 */
#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/pages/tracklist/TrackListOverviewView.h"
#include "extension/panel/pages/tracklist/TrackListTrackView.h"
#include "extension/panel/pages/tracklist/TrackListView.h"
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
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::TrackNode;

namespace {

constexpr int32 kOverviewPageId = 5;

// The track-list page, shown, with its overview tab over a project of mixer tracks with
// "mute", "solo" and "recordEnable".
class OverviewTab : public TrackListTabTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TrackListTabTest::SetUp());
        panel.host.objectTree().add(mixer->getObjectName(), mixer->face());
        getSoloListenSetup(&panel.host)->setValue(0);
    }
    void addTracks(int32 count)
    {
        for (int32 index = 0; index < count; ++index) {
            TrackNode* node = project->root->addTrack(mixer.get(), 0x3060C0);
            for (const char8* name : { "mute", "solo", "recordEnable" })
                node->addValue(name);
            nodes.push_back(node);
        }
    }
    void number(int32 track, int32 mixerIndex)
    {
        UIntValue& value = nodes[size_t(track)]->addValue("mixerIndex");
        // The maximum goes up first, so that a larger mixer number is not cut down to the old
        // limit.
        value.setMax(1000);
        value.setValue(mixerIndex);
    }
    void start(int32 tracks, int32 mode)
    {
        addTracks(tracks);
        page = new TrackListView(panel.manager.get(), panel.host.context(), panel.model.get(), panel.displayManager.get());
        panel.manager->registerPage(kOverviewPageId, page);
        panel.pageValue->setValue(kOverviewPageId);
        panel.start();
        page->functionValue()->setValue(mode);
        page->notify(page->functionValue(), 1);
        tab = static_cast<TrackListOverviewView*>(page->tabAt(TrackListView::kOverviewTab));
        ASSERT_TRUE(tab && tab->isActive());
        ASSERT_EQ(tab->functionMode(), mode);
        tab->rebuildTrackList();
    }
    // The centre of block column c in visible grid row r, at rest.
    static Point block(int32 column, int32 row) { return Point(8 + 198 * column + 95, 90 + 101 * row + 47); }
    void settle()
    {
        // No clock is moved here, since each message counts as one step of the scroll; 200 steps
        // are the limit, so a scroll that does not end cannot hang the test.
        for (int32 tick = 0; tick < 200 && tab->isScrolling(); ++tick) {
            FMessage message("Timer");
            message.setObject("Timer", tab->scrollTimer(), false);
            tab->handleMessage(message);
        }
    }
    void drag(const Point& from, Point step, int32 count)
    {
        PointerPump pump(panel);
        pump.press(from, PointerPump::moveThenRelease(from, step, count));
    }

    TrackListView* page = nullptr;
    TrackListOverviewView* tab = nullptr;
    std::vector<TrackNode*> nodes;
};

TEST_F(OverviewTab, GridRowsAndScrollButtonsFollowTheTrackCount)
{
    start(0, TrackListCommonView::kMuteMode);
    struct Case {
        int32 tracks;
        int32 rows;
        int32 highest;
    };
    int32 added = 0;
    for (const Case& test : { Case { 0, 0, 0 }, Case { 384, 3, 0 }, Case { 385, 4, 1 } }) {
        // The case gives a total, so just the missing tracks are added: 384, then 1. That single
        // track opens a fourth row, and with 3 rows shown the list can scroll by 1.
        addTracks(test.tracks - added);
        added = test.tracks;
        tab->rebuildTrackList();
        EXPECT_EQ(tab->gridRows(), test.rows) << test.tracks;
        EXPECT_EQ(tab->highestFirstRow(), test.highest) << test.tracks;
        EXPECT_FALSE(tab->scrollUpButton()->getValueObject()->isEnabled());
        EXPECT_EQ(tab->scrollDownButton()->getValueObject()->isEnabled(), test.highest > 0) << test.tracks;
    }
}

TEST_F(OverviewTab, BlocksAreLabelledByTheRangeOfTheirMixerNumbers)
{
    addTracks(40);
    number(2, 7);
    number(5, 5);
    number(9, 0);
    number(35, 12);
    start(0, TrackListCommonView::kMuteMode);
    // Numbers 7 and 5 give the range whatever their order in the block, and the 0 of track 9
    // counts as no number.
    EXPECT_EQ(tab->blockLabel(0), u"Tr 5-7");
    // Blocks are named by their first track: 40 tracks make the blocks 0 and 32, the second
    // holding the 8 tracks left.
    EXPECT_EQ(tab->blockLabel(32), u"Tr 12");
    number(35, 0);
    EXPECT_EQ(tab->blockLabel(32), u"");
}

// A tap that ends on a block opens the track tab at the block's first track; one that slides
// off the block stays on the overview tab.
TEST_F(OverviewTab, ATapOnABlockHandsItsFirstTrackToTheTrackTab)
{
    start(700, TrackListCommonView::kMuteMode);
    // 200 px down is about the height of two blocks, so the release lies off the block that was
    // pressed.
    drag(block(2, 1), Point(0, 40), 5);
    EXPECT_EQ(page->currentTab(), tab);
    EXPECT_EQ(tab->pressedBlock(), -1);
    tab->scrollDownButton()->getValueObject()->setValue(1);
    tab->notify(tab->scrollDownButton()->getValueObject(), 1);
    settle();
    ASSERT_EQ(tab->firstRow(), 1);
    // 3 px to the side stay inside the block, so this counts as a tap.
    drag(block(2, 1), Point(1, 0), 3);
    TrackListTrackView* trackTab = page->trackTab();
    ASSERT_EQ(page->currentTab(), trackTab);
    EXPECT_FALSE(page->crossFade().isFading());
    EXPECT_EQ(page->tabValue()->getValue(), TrackListView::kTrackTab);
    EXPECT_TRUE(trackTab->isActive());
    EXPECT_FALSE(tab->isActive());
    trackTab->rebuildTrackList();
    // With row 1 on top, the second visible row is grid row 2: 2 * 128 tracks plus 2 blocks * 32
    // give track 320.
    EXPECT_EQ(trackTab->firstRow(), 320 / TrackListTrackView::kColumns);
}

// The tap loop ends when the tab is deactivated under the finger, and opens no track tab.
TEST_F(OverviewTab, ATapEndsWhenTheTabIsDeactivated)
{
    start(40, TrackListCommonView::kMuteMode);
    PointerPump pump(panel);
    pump.beforeSample = [&](int32 flush) {
        if (flush == 2)
            tab->deactivate();
    };
    // All 10 px of movement stay in the first block; a loop still running at the release would
    // open the track tab.
    pump.press(block(0, 0), PointerPump::moveThenRelease(block(0, 0), Point(1, 0), 10));
    EXPECT_LE(pump.controller.flushes, 3);
    EXPECT_EQ(tab->pressedBlock(), -1);
    EXPECT_EQ(page->currentTab(), tab);
}

TEST_F(OverviewTab, AFlickMovesThreeGridRowsOrItsPixelsTimesPointFifteen)
{
    // 5000 tracks make 40 rows, so the first row can go up to 37. The three cases end at 0, 3 and
    // 33, and none is cut short by the end of the list.
    start(5000, TrackListCommonView::kMuteMode);
    panel.modifiers->setValue(1);
    struct Case {
        int32 step;
        int32 rows;
    };
    // 20 px only rounds; 60 px moves 3 grid rows; 200 px moves 30.
    for (const Case& test : { Case { -2, 0 }, Case { -6, 3 }, Case { -20, 30 } }) {
        settle();
        const int32 before = tab->firstRow();
        drag(Point(400, 300), Point(0, test.step), 10);
        // No settle() comes between the release and this check: firstRow() has to give the row the
        // flick will land on.
        EXPECT_EQ(tab->firstRow(), before + test.rows) << test.step;
        EXPECT_FALSE(tab->isDragging());
    }
    EXPECT_EQ(page->currentTab(), tab) << "a drag is no tap";
}

TEST_F(OverviewTab, MuteModeBlocksMatchTheirGoldenPicture)
{
    addTracks(40);
    nodes[1]->addValue("mute").setValue(1);
    nodes[3]->addValue("mute").setValue(1);
    nodes[34]->addValue("mute").setValue(1);
    number(0, 1);
    number(39, 40);
    // Track 3 is muted and hidden, track 1 just muted, so the picture shows both in one block;
    // track 34 puts a muted track into the second.
    visibility->hidden.insert(nodes[3]);
    start(0, TrackListCommonView::kMuteMode);
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    // The first block's label, at (8, 90): black.
    EXPECT_TRUE(panel.holdsColour(URect(16, 95, 190, 114), 0x000000));
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "overview-tab-mute", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
