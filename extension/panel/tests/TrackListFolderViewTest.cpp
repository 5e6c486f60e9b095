/*
 * Plays finger presses on the folder tab and checks which folder opens, where the list scrolls and
 * which tracks change. A test builds its tree of tracks and folders under the project's root,
 * calls start() to show the tab, and then taps tiles by their position on screen. Opening, leaving
 * and scrolling are animated, so settle() has to run before the next tap can rely on tiles at
 * rest. After the tree is changed under a running tab, rebuildTrackList() makes the tab look at it
 * again.
 */
#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/pages/tracklist/TrackListFolderView.h"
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

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::TrackNode;

namespace {

constexpr int32 kFolderTabPageId = 5;

// The folder tab shown as a page of its own over a project of mixer tracks and folders.
class FolderTab : public TrackListTabTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base fixture ends just that function, so the macro is needed to
        // stop here before its members are used.
        ASSERT_NO_FATAL_FAILURE(TrackListTabTest::SetUp());
        getSoloListenSetup(&panel.host)->setValue(0);
        tab = new TrackListFolderView(
            panel.manager.get(), panel.host.context(), panel.model.get(), panel.displayManager.get(), nullptr);
        panel.manager->registerPage(kFolderTabPageId, tab);
        // The page number is selected before the panel starts, so start() finds this tab as the
        // page to show and activate.
        panel.pageValue->setValue(kFolderTabPageId);
    }
    static TrackNode* withValues(TrackNode* node)
    {
        for (const char8* name : { "name", "mute", "solo", "soloDefeat", "recordEnable" })
            node->addValue(name);
        return node;
    }
    void addTracks(TrackNode& parent, int32 count)
    {
        for (int32 index = 0; index < count; ++index)
            withValues(parent.addTrack(mixer.get(), 0x3060C0));
    }
    TrackNode* addFolder(TrackNode& parent, int32 children)
    {
        TrackNode* folder = withValues(parent.addFolder());
        addTracks(*folder, children);
        return folder;
    }
    void start(int32 mode)
    {
        tab->setFunctionMode(mode);
        panel.start();
        ASSERT_TRUE(tab->isActive());
    }
    // The tile's origin at rest in the current layout.
    Point origin(int32 shown) const
    {
        const URect area = tab->listArea();
        // Tiles lie 99 px apart across and 76 px down, eight to a row. Tile 10 is in column 2 of
        // row 1, at left + 201 and top + 82.
        return Point(area.left + 3 + 99 * (shown % 8), area.top + 6 + 76 * (shown / 8));
    }
    Point onTab(int32 shown) const { return Point(origin(shown).x + 45, origin(shown).y + 10); }
    Point onBody(int32 shown) const { return Point(origin(shown).x + 45, origin(shown).y + 45); }
    void tap(const Point& point, std::vector<PointerPump::Sample> samples = {})
    {
        // The finger lifts at the last sample, or where it went down if there is none.
        const Point last = samples.empty() ? point : samples.back().point;
        samples.push_back({ last, 0 });
        PointerPump pump(panel);
        pump.press(point, samples);
        // Where no loop took the samples, the client's release comes by itself.
        panel.frame->pointerEvent(last, 0);
        FMessenger::instance()->dispatchMessages();
    }
    // Runs the scroll animation or zoom to its end, 20 ms a tick of the fake clock.
    void settle()
    {
        ViewTests::TestEventController ticking;
        // Two clocks go forward together, the event controller's and the panel's, so animations
        // timed by either one advance. At most 100 ticks, or 2 seconds, are run.
        ticking.tick = uint32(panel.clock.now);
        for (int32 tick = 0; tick < 100 && (tab->isScrolling() || tab->isOpening() || tab->isLeaving()); ++tick) {
            ticking.tick += 20;
            panel.clock.now += 20;
            FMessage message("Timer");
            message.setObject("Timer", tab->scrollTimer(), false);
            tab->handleMessage(message);
        }
    }
    void scrollDown(int32 rows)
    {
        for (int32 row = 0; row < rows; ++row) {
            tab->scrollDownButton()->getValueObject()->setValue(1);
            tab->notify(tab->scrollDownButton()->getValueObject(), 1);
            settle();
        }
    }

    // Folders the host deleted, kept beyond the panel as the host's undo would.
    std::vector<OPtr<TrackNode>> deleted;
    TrackListFolderView* tab = nullptr;
};

TEST_F(FolderTab, AFolderOpensOnlyWhenReleasedOnItsOwnTab)
{
    addTracks(*project->root, 3);
    TrackNode* folder = addFolder(*project->root, 10);
    start(TrackListCommonView::kMuteMode);
    ASSERT_EQ(tab->countTracks(), 4);
    EXPECT_EQ(tab->hitTest(onTab(0)), 0) << "a track tile has no tab";
    EXPECT_EQ(tab->hitTest(onTab(3)), -1) << "a folder's tab counts as no tile for strokes";
    // Slid off onto the next tile's tab and released there: nothing opens.
    tap(onTab(3), { { onTab(2), 1 } });
    EXPECT_EQ(tab->depth(), 0);
    EXPECT_EQ(tab->pressedTab(), -1);
    // Slid off and back again, then released on the same tab: it opens.
    tap(onTab(3), { { onBody(3), 1 }, { onTab(3), 1 } });
    ASSERT_EQ(tab->depth(), 1);
    EXPECT_EQ(tab->countTracks(), 10);
    // 10 tiles fill one row of 8 and part of a second; 3 rows fit, so neither scroll button has
    // anything to do.
    EXPECT_EQ(tab->gridRows(), 2);
    EXPECT_EQ(tab->visibleRows(), 3);
    EXPECT_FALSE(tab->scrollUpButton()->getValueObject()->isEnabled());
    EXPECT_FALSE(tab->scrollDownButton()->getValueObject()->isEnabled());
    ASSERT_TRUE(tab->isOpening());
    // The zoom starts from the folder's own tile, number 3: 91 by 70 px, and 3 * 99 = 297 px to
    // the right of tile 0.
    EXPECT_EQ(tab->openingFrom(), URect(305, 90, 396, 160));
    settle();
    EXPECT_FALSE(tab->isOpening());
    // The header's own tab zone does nothing; its body toggles the folder.
    tap(Point(50, 95));
    tap(Point(50, 130));
    EXPECT_EQ(tab->depth(), 1);
    // A mute of 1 after both taps shows that just one of them toggled; two would have brought it
    // back to 0.
    EXPECT_EQ(folder->findTrackValue("mute")->getValue(), 1);
}

// The tab-press loop ends when the tab is deactivated under the finger: nothing opens and no
// tab stays pressed.
TEST_F(FolderTab, ATabPressEndsWhenTheTabIsDeactivated)
{
    addFolder(*project->root, 2);
    start(TrackListCommonView::kMuteMode);
    PointerPump pump(panel);
    pump.beforeSample = [&](int32 flush) {
        if (flush == 2)
            tab->deactivate();
    };
    // The finger stays on the tab up to its release, which would open the folder if the loop were
    // still running.
    pump.press(onTab(0), { { onTab(0), 1 }, { onTab(0), 1 }, { onTab(0), 1 }, { onTab(0), 0 } });
    EXPECT_LE(pump.controller.flushes, 3);
    EXPECT_EQ(tab->depth(), 0);
    EXPECT_EQ(tab->pressedTab(), -1);
}

TEST_F(FolderTab, LeavingAFolderScrollsTheParentOntoItsRow)
{
    struct Case {
        int32 after;
        // With 24 tracks after the folder, 64 items make 8 rows, of which 4 show, so row 4 is also
        // the highest possible first row. With 8 there are 48 items in 6 rows and the limit is 2.
        int32 firstRow;
    };
    // The folder is the 40th item (grid row 4); with 8 items after it the last page starts at row 2.
    for (const Case& test : { Case { 24, 4 }, Case { 8, 2 } }) {
        SCOPED_TRACE(test.after);
        addTracks(*project->root, 39);
        addFolder(*project->root, 1);
        addTracks(*project->root, test.after);
        if (!tab->isActive())
            start(TrackListCommonView::kMuteMode);
        else
            tab->rebuildTrackList();
        scrollDown(test.firstRow);
        ASSERT_EQ(tab->firstRow(), test.firstRow);
        // Item 39 is tile 7 on screen when row 4 is first, and tile 23 when row 2 is: the last
        // column both times.
        tap(onTab(39 - 8 * test.firstRow));
        ASSERT_EQ(tab->depth(), 1);
        settle();
        tap(Point(150, 120));
        EXPECT_EQ(tab->depth(), 0);
        EXPECT_EQ(tab->firstRow(), test.firstRow);
        ASSERT_TRUE(tab->isLeaving());
        const Point at = origin(39 - 8 * test.firstRow);
        EXPECT_EQ(tab->leavingTo(), URect(at.x, at.y, at.x + 91, at.y + 70));
        settle();
        EXPECT_FALSE(tab->isLeaving());
        // Back to the first page for the next case, and a fresh project list.
        while (project->root->countChildren() > 0)
            deleted.push_back(project->root->removeChild(static_cast<TrackNode*>(project->root->getChild(0))));
        tab->rebuildTrackList();
    }
}

TEST_F(FolderTab, DeletingTheOpenFolderReturnsToTheNearestParent)
{
    TrackNode* outer = addFolder(*project->root, 2);
    TrackNode* inner = addFolder(*outer, 12);
    start(TrackListCommonView::kMuteMode);
    tap(onTab(0));
    settle();
    ASSERT_EQ(tab->depth(), 1);
    tap(onTab(2));
    settle();
    ASSERT_EQ(tab->depth(), 2);
    EXPECT_EQ(tab->highestFirstRow(), 0) << "12 tiles are 2 grid rows";
    addTracks(*inner, 84);
    tab->rebuildTrackList();
    EXPECT_EQ(tab->highestFirstRow(), 9) << "12 grid rows, 3 shown";
    scrollDown(2);
    // The removed folder is kept alive while the tab may still point to it; the rebuild finds it
    // gone from the project and goes up one level, to the top of that list.
    deleted.push_back(outer->removeChild(inner));
    tab->rebuildTrackList();
    EXPECT_EQ(tab->depth(), 1);
    EXPECT_EQ(tab->firstRow(), 0);
    EXPECT_EQ(tab->countTracks(), 2);
    deleted.push_back(project->root->removeChild(outer));
    tab->rebuildTrackList();
    EXPECT_EQ(tab->depth(), 0);
    EXPECT_EQ(tab->countTracks(), 0);
}

TEST_F(FolderTab, AnEmptyFolderIsArmedOnlyFromTheHeader)
{
    TrackNode* empty = addFolder(*project->root, 0);
    addTracks(*project->root, 1);
    start(TrackListCommonView::kRecordArmMode);
    tap(onBody(0), { { onBody(1), 1 } });
    EXPECT_EQ(empty->findTrackValue("recordEnable")->getValue(), 0) << "the stroke skips the empty folder";
    EXPECT_EQ(static_cast<TrackNode*>(project->root->getChild(1))->findTrackValue("recordEnable")->getValue(), 1)
        << "and goes on to the next tile";
    tap(onTab(0));
    settle();
    ASSERT_EQ(tab->depth(), 1);
    tap(Point(50, 130));
    EXPECT_EQ(empty->findTrackValue("recordEnable")->getValue(), 1);
    // The first header tap set 1. A second full tap would clear it, so the unchanged 1 shows that
    // a release off the header is dropped.
    tap(Point(50, 130), { { Point(50, 200), 1 } });
    EXPECT_EQ(empty->findTrackValue("recordEnable")->getValue(), 1) << "released off the header";
}

TEST_F(FolderTab, AnOpenFolderMatchesItsGoldenPicture)
{
    addTracks(*project->root, 2);
    TrackNode* folder = addFolder(*project->root, 11);
    static_cast<TrackNode*>(folder->getChild(1))->addValue("mute").setValue(1);
    visibility->hidden.insert(static_cast<TrackNode*>(folder->getChild(4)));
    start(TrackListCommonView::kMuteMode);
    tap(onTab(2));
    settle();
    ASSERT_EQ(tab->depth(), 1);
    // Asks for a redraw, which the idle run then carries out. This comes after settle(), so the
    // picture holds the open folder at rest and no frame of the zoom.
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "folder-tab-mute", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
