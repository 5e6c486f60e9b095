/*
 * Checks how a cell grid places its cells and how an option menu lets the user pick one from a
 * popup. The popup runs its own loop inside the call that opens it, so follow() has to load the
 * mouse path first, and press() or trackPopup() then plays it and returns when the popup has
 * closed. During the loop the fixture notes the frame of the popup's window, and the recording
 * popup notes the cells to draw, which the tests compare afterwards.
 */
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/cellgrid/UCellGrid.h"
#include "ui/controls/cellgrid/UCellGridOptionMenu.h"
#include "ui/controls/cellgrid/UCellGridPopup.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Quillmark {
namespace {

// A popup that records the cells it is asked to draw.
class RecordingGrid : public UCellGridPopup {
public:
    using UCellGridPopup::UCellGridPopup;
    // Records and paints nothing. The order of the entries matters, as the tests expect the old
    // cell to be un-highlighted before the new one is highlighted.
    void drawCell(uint16 index, bool highlighted) override { drawn.emplace_back(index, highlighted); }
    std::vector<std::pair<uint16, bool>> drawn;
};

TEST(CellGrid, CellsFillRowsOrColumnsFirst)
{
    struct Case {
        int16 orientation;
        uint16 index;
        URect expected;
    } cases[] = {
        { 0, 4, URect(10, 8, 20, 16) },
        { UCellGrid::kColumnsFirst, 4, URect(10, 8, 20, 16) },
        { 0, 2, URect(20, 0, 30, 8) },
        { UCellGrid::kColumnsFirst, 2, URect(0, 16, 10, 24) },
        { 0, 0, URect(0, 0, 10, 8) },
    };
    for (const Case& c : cases) {
        // The 3 is the length of a row, or of a column with kColumnsFirst. Cell 4 lies in the
        // second column and second row either way; cell 2 tells the two apart, at the end of the
        // first row or at the bottom of the first column.
        UCellGrid grid(3, 5, 10, 8, c.orientation);
        URect cell;
        grid.cellRect(cell, c.index);
        EXPECT_EQ(cell, c.expected) << "orientation " << c.orientation << " cell " << c.index;
    }
    // Five cells in threes need two lines, and the unfilled one counts in full: 3 x 10 by 2 x 8,
    // or 2 x 10 by 3 x 8.
    URect total;
    UCellGrid(3, 5, 10, 8, 0).totalRect(total);
    EXPECT_EQ(total, URect(0, 0, 30, 16));
    UCellGrid(3, 5, 10, 8, UCellGrid::kColumnsFirst).totalRect(total);
    EXPECT_EQ(total, URect(0, 0, 20, 24));
    UCellGrid(3, 0, 10, 8, 0).totalRect(total);
    EXPECT_TRUE(total.isEmpty()) << "no cells";
}

// A shown option menu over a 3 x 2 grid of 10 x 8 cells; the mouse follows path, one point
// per pass of the popup's loop, and the button is released after the last.
struct CellGridMenu : ::testing::Test {
    CellGridMenu()
    {
        value->setTarget(&target, 0, false);
        grid = new RecordingGrid(3, 6, 10, 8, 0);
        // The menu is looked up as the window's last subview, which holds just after it was added.
        // If adding fails it stays null.
        menu = shown.window->addSubview(new UCellGridOptionMenu(URect(0, 0, 60, 18), u"Pick", grid, value.get()))
            ? static_cast<UCellGridOptionMenu*>(shown.window->getLastSubview())
            : nullptr;
    }
    // Each point is in the popup's client coordinates.
    void follow(std::vector<Point> path)
    {
        events.buttonsHeld = IViewEventController::kPrimaryButton;
        // The lambda owns the path and its place in it, so every call of follow() starts from the
        // beginning.
        events.onPendingEvent = [this, path = std::move(path), next = size_t(0)]() mutable {
            // Works while the popup is open; outside its loop the grid has no window.
            windowFrames.push_back(grid->getWindow()->getFrame());
            // The release comes one pass after the last point and leaves the cursor there. An
            // empty path releases on the first pass.
            if (next == path.size()) {
                events.buttonsHeld = 0;
                return;
            }
            UPoint point(path[next++]);
            // Converted on every pass and not in advance, because the screen position of the grid
            // is known once its window is open.
            events.cursorPosition = grid->clientToScreen(point);
        };
    }
    int16 press()
    {
        UPoint at(5, 5);
        EXPECT_TRUE(menu->onMouseDown(at));
        return int16(value->getValue());
    }

    // The controller makes the desktop; the test's event controller, installed after it,
    // plays the mouse.
    AppTest::FakeControllerPlatform platform;
    AppTest::PlatformInstalled installed { &platform };
    UController controller { 3 };
    ViewTests::SchemeApplication application;
    ViewTests::TestEventController events;
    ViewTests::ShownWindow shown;
    ControlTests::RecordingTarget target;
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
    RecordingGrid* grid = nullptr;
    UCellGridOptionMenu* menu = nullptr;
    std::vector<URect> windowFrames;
};

TEST_F(CellGridMenu, TheValueRangesOverTheCellsAndAPickSetsItWithAReport)
{
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(value->getMin(), 0);
    // The value was made with a range of 0 to 100; the menu narrowed it to the six cells.
    EXPECT_EQ(value->getMax(), 5);
    EXPECT_EQ(grid->getFrame(), URect(0, 0, 30, 16));

    // The first two points both lie in cell 1, from 10 to 20 across, and the third in cell 2. The
    // release there sets the value to 2 with a single report.
    follow({ Point(12, 2), Point(15, 6), Point(25, 3) });
    EXPECT_EQ(press(), 2);
    EXPECT_EQ(target.values, std::vector<int32>({ 2 }));
    using Drawn = std::vector<std::pair<uint16, bool>>;
    // The first entry un-highlights the cell before, which at the start is kNoCell.
    EXPECT_EQ(grid->drawn, (Drawn { { UCellGridPopup::kNoCell, false }, { 1, true }, { 1, false }, { 2, true } }))
        << "a move within cell 1 draws nothing";
    EXPECT_EQ(grid->getWindow(), nullptr) << "the popup closed and gave the view back";
    ASSERT_FALSE(windowFrames.empty());
    EXPECT_EQ(width(windowFrames.front()), 30);
    EXPECT_EQ(height(windowFrames.front()), 16);
}

TEST_F(CellGridMenu, AReleaseOutsideEveryCellChoosesNothing)
{
    value->setValue(4);
    // The grid is 30 wide, so 40 is beyond it. Cell 1 was highlighted on the way, but the value
    // keeps its 4.
    follow({ Point(12, 2), Point(40, 2) });
    EXPECT_EQ(press(), 4);
    EXPECT_TRUE(target.values.empty());
    ASSERT_EQ(grid->drawn.size(), 3u);
    EXPECT_EQ(grid->drawn.back(), std::make_pair(uint16(1), false)) << "leaving the grid un-highlights";

    grid->drawn.clear();
    follow({ Point(2, 2) });
    EXPECT_EQ(press(), 0) << "the popup opens again on the same view";
}

TEST_F(CellGridMenu, APopupAtTheScreenEdgeMovesInside)
{
    PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 800, 600) });
    ASSERT_NE(UDesktop::instance(), nullptr);
    // The desktop takes over the new monitor here; the popup is fitted into that area.
    UDesktop::instance()->updateScreenRect();
    follow({});
    EXPECT_EQ(grid->trackPopup(UPoint(795, 595)), -1);
    ASSERT_FALSE(windowFrames.empty());
    // A 30 by 16 popup at (795, 595) would reach to 825 and 611. It is moved, not cut, so it ends
    // at 800 and 600 and starts at 770 and 584.
    EXPECT_EQ(windowFrames.front(), URect(770, 584, 800, 600));
    // The monitor list is shared by the whole process, so it is reset for the tests that follow.
    PlatformScreen::setHeadlessMonitors({});
    UDesktop::instance()->updateScreenRect();
}

TEST_F(CellGridMenu, ItRedrawsAlsoWhenAnInvisibleOptionMenuWouldNot)
{
    menu->setStyle(menu->getStyle() | UOptionMenu::kInvisible);
    // Drops what showing the window has invalidated, so that an entry found below comes from this
    // redraw.
    shown.platform->invalidated.clear();
    EXPECT_TRUE(menu->redraw(URect(0, 0, 10, 10)));
    EXPECT_FALSE(shown.platform->invalidated.empty());
}

} // namespace
} // namespace Quillmark
