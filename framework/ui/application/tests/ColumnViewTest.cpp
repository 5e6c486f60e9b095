/*
 * Drives a column header with simulated mouse input, menu messages and owner notifications, then
 * checks the column list behind it. The shared fixture builds list, owner and header, and its
 * press helper plays a whole drag, because the header tracks the mouse inside onMouseDown and
 * returns after the release or Escape. The list flags handed to the fixture choose what a press
 * can do, so the sizing, sorting and moving tests pass one flag each. Expected numbers follow from
 * the starting layout: column 0 spans 0 to 50, column 1 spans 50 to 100, column 2 spans 100 to
 * 150.
 */
#include "ui/application/lists/UColumnView.h"

#include "ui/application/lists/ColumnViewMaker.h"
#include "ui/views/matrix/UMatrixDef.h"
#include "ui/views/matrix/UMatrixView.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/application/popups/UDragImageWindow.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/tests/FakeSkin.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/lists/IColumnWidthProvider.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Quillmark {
namespace {

// A header over columns a, b, c (numbers 0, 1, 2, 50 pixels each) in a shown window, and
// an owner view whose width it follows.
struct HeaderInWindow : ViewTests::SchemeApplication, ViewTests::ShownWindow {
    // The flags become the list's abilities. List and owner are made in the initializer list
    // because the header built in the body needs both.
    explicit HeaderInWindow(uint16 listFlags)
        : list(adoptRef(new UColumnList(listFlags)))
        , owner(adoptRef(new UView(URect(0, 20, 150, 100), nullptr)))
    {
        // The result is dropped on purpose: the call makes sure the singleton exists before the
        // header is built.
        UpdateHandler::instance();
        for (const char8* title : { "a", "b", "c" })
            list->addColumn(50, String(title));
        header = new UColumnView(URect(0, 0, 150, 20), list, owner);
        window->addSubview(header);
        platform->hasMouse = true;
    }

    // Presses at x and moves the mouse along the path before releasing.
    void press(int32 x, std::vector<int32> path)
    {
        UPoint at(x, 10);
        // The move has to come before the press: it is what makes the header look for a column
        // edge under the mouse, which getSizingColumn then reports.
        header->onMouseMove(at);
        std::vector<Point> points;
        for (int32 x : path)
            points.emplace_back(x, 10);
        // The path must be set up before onMouseDown, which does not return until the drag is
        // over. An empty path is a plain click.
        ViewTests::holdMouseAlong(controller, *platform, points);
        header->onMouseDown(at);
        platform->mouseButtons = 0;
    }

    // Lists the column numbers from left to right. A number stays with its column when it moves,
    // so { 1, 2, 0 } means that the first column now stands last.
    std::vector<int32> order() const
    {
        std::vector<int32> numbers;
        for (int32 i = 0; i < list->getColumnCount(); ++i)
            numbers.push_back(list->getColumn(i)->getNumber());
        return numbers;
    }

    // Plays the choice of a context menu entry and returns the header's answer, 1 for handled and
    // 0 for not. The item matters for column entries, where its check mark tells whether the
    // column is shown now; the other tags are sent without one.
    int32 select(int32 tag, UMenuItem* item = nullptr)
    {
        FMessage message("MenuSelect");
        message.setInt("Tag", tag);
        message.setObject("MenuItem", item, false);
        return header->handleMessage(message);
    }

    // The controller stands in for the event loop: its onFlush hook runs during a drag, which lets
    // a test move the mouse or release the button from inside onMouseDown.
    ViewTests::TestEventController controller;
    OPtr<UColumnList> list;
    OPtr<UView> owner;
    UColumnView* header = nullptr;
};

// With all abilities set the header offers its full context menu, and kHideable is what lets
// columns be hidden there.
constexpr uint16 kAllAbilities = UColumnList::kMove | UColumnList::kSize | UColumnList::kSort | UColumnList::kHideable;

TEST(ColumnView, SizingAnEdgeStopsAtTheMinimumWidth)
{
    HeaderInWindow shown(UColumnList::kSize);
    shown.list->getColumn(0)->setMinWidth(20);
    UPoint edge(51, 10);
    shown.header->onMouseMove(edge);
    // The mouse is one pixel to the right of the edge at 50, and the edge still belongs to the
    // column on its left.
    ASSERT_EQ(shown.header->getSizingColumn(), shown.list->getColumn(0));
    // The last position asks for 50 + (2 - 51) = 1 pixel, which is raised to the minimum of 20.
    shown.press(51, { 81, 30, 2 });
    EXPECT_EQ(shown.list->getColumn(0)->getWidth(), 20);
    // The edge now lies at 20, so dragging it to 45 adds 25 to the width of 20.
    shown.press(20, { 45 });
    EXPECT_EQ(shown.list->getColumn(0)->getWidth(), 45);

    // A fixed column offers no edge.
    shown.list->getColumn(1)->setFlags(UColumn::kFixedWidth, true);
    // Column 0 is 45 wide now and column 1 still 50, which puts the right edge of column 1 at 95.
    UPoint fixedEdge(95, 10);
    shown.header->onMouseMove(fixedEdge);
    EXPECT_EQ(shown.header->getSizingColumn(), nullptr);
}

TEST(ColumnView, AClickSortsAndTogglesTheDirection)
{
    HeaderInWindow shown(UColumnList::kSort);
    // 75 is the middle of column 1, away from both edges. The first click makes it the sorting
    // column in ascending order, and further clicks flip the direction.
    shown.press(75, {});
    EXPECT_EQ(shown.list->getSortingColumn(), 1);
    EXPECT_FALSE(shown.list->hasFlags(UColumnList::kDescending));
    shown.press(75, {});
    EXPECT_TRUE(shown.list->hasFlags(UColumnList::kDescending));
    shown.press(75, {});
    EXPECT_FALSE(shown.list->hasFlags(UColumnList::kDescending));

    // A column that is not sortable leaves sorting alone.
    shown.list->getColumn(2)->setFlags(UColumn::kSortable, false);
    // 125 lies in column 2, which has just lost kSortable, so the sorting column stays 1.
    shown.press(125, {});
    EXPECT_EQ(shown.list->getSortingColumn(), 1);
}

TEST(ColumnView, DraggingAHeaderMovesItsColumn)
{
    HeaderInWindow shown(UColumnList::kMove);
    // The mouse travels 180 - 25 = 155 pixels, so the left edge goes from 0 to 155, past the end
    // at 150.
    shown.press(25, { 60, 180 }); // the left edge passes the end of the last column
    EXPECT_EQ(shown.order(), (std::vector<int32> { 1, 2, 0 }));
    // Column number 0 now spans 100 to 150. Moving by 25 - 125 = -100 brings its left edge to 0
    // and restores the first order.
    shown.press(125, { 100, 30, 25 });
    EXPECT_EQ(shown.order(), (std::vector<int32> { 0, 1, 2 }));
    // The left edge decides, not the mouse: it ends at 110 - 25 = 85, inside 50 to 100, although
    // the mouse itself is already over the third column.
    shown.press(25, { 60, 110 }); // the left edge stays within the second column
    EXPECT_EQ(shown.order(), (std::vector<int32> { 0, 1, 2 }));
}

TEST(ColumnView, AMovedColumnsHeaderCellFollowsTheMouse)
{
    HeaderInWindow shown(UColumnList::kMove);
    UPoint at(75, 10);
    shown.header->onMouseMove(at);
    // The button must be down before onMouseDown, since the tracking ends once it is seen
    // released.
    shown.platform->mouseButtons = ViewTests::TestEventController::kPrimaryButton;
    std::vector<Rect> frames;
    // A counted pointer, so the picture can still be compared after the drag image is gone.
    IPtr<UBitmap> picture;
    int32 flushes = 0;
    // Each flush first records where the image stands and then sets the mouse for the next one:
    // 75, 85, 95, 105. The release comes with the fourth flush, so the position 105 shows in no
    // recorded frame.
    shown.controller.onFlush = [&] {
        if (UDragImageWindow* image = shown.header->getDragImage()) {
            EXPECT_TRUE(image->isShown());
            frames.push_back(image->getFrame());
            picture = image->getImage();
        }
        shown.platform->mousePosition = Point(75 + 10 * flushes, 10);
        if (++flushes == 4)
            shown.platform->mouseButtons = 0;
    };
    shown.header->onMouseDown(at);
    // The drag image lives no longer than the drag.
    EXPECT_EQ(shown.header->getDragImage(), nullptr);

    // The image covers the second cell at first and then keeps the mouse's distance.
    UPoint cell(50, 0);
    // Converts the point in place, because the frames of the image window are in screen
    // coordinates.
    shown.header->clientToScreen(cell);
    // Four frames for four flushes mean that the image was up from the first flush on. This has to
    // hold before front and back may be used.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames.front(), Rect(cell.x, cell.y, cell.x + 50, cell.y + 20));
    // The last recorded frame belongs to the mouse at 95, which is 20 pixels from the press at 75.
    EXPECT_EQ(frames.back(), Rect(cell.x + 20, cell.y, cell.x + 70, cell.y + 20));

    // It shows the header's cell as the header draws it.
    OPtr<UBitmap> header = adoptRef(new UBitmap(Point(150, 20), 0));
    {
        // The inner block ends the offscreen before the bitmap's pixels are read.
        UOffscreen offscreen(header.get(), shown.header);
        shown.header->draw(URect(0, 0, 150, 20));
    }
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->getWidth(), 50);
    // Guards the comparison below, which two blank pictures would pass as well: the middle row
    // must hold more than two colours.
    std::set<uint32> colours;
    for (int32 x = 0; x < 50; ++x)
        colours.insert(ViewTests::pixelAt(*picture, x, 10));
    EXPECT_GT(colours.size(), 2u) << "frame, text and background";
    for (int32 y = 0; y < 20; ++y) {
        // Column 1 begins at 50 in the header, hence x + 50 there against x in the picture. The
        // assertion stops at the first differing pixel.
        for (int32 x = 0; x < 50; ++x)
            ASSERT_EQ(ViewTests::pixelAt(*picture, x, y), ViewTests::pixelAt(*header, x + 50, y)) << x << "," << y;
    }
}

TEST(ColumnView, EscapeCancelsAColumnMove)
{
    HeaderInWindow shown(UColumnList::kMove);
    UPoint at(25, 10);
    shown.header->onMouseMove(at);
    // The button stays held: only Escape ends the drag, after the header passed the last column.
    shown.platform->mouseButtons = ViewTests::TestEventController::kPrimaryButton;
    int32 flushes = 0;
    shown.controller.onFlush = [&] {
        // The left edge would end at 180 - 25 = 155, the same distance that does move the column
        // in the dragging test.
        shown.platform->mousePosition = Point(180, 10);
        // True in the fourth flush and false in the three before it.
        shown.controller.escapeDown = ++flushes == 4;
    };
    shown.header->onMouseDown(at);
    shown.platform->mouseButtons = 0;
    // The count stays at four, so the drag ended with the flush that reported Escape although the
    // button was still down.
    EXPECT_EQ(flushes, 4);
    EXPECT_EQ(shown.order(), (std::vector<int32> { 0, 1, 2 }));
}

TEST(ColumnView, TheContextMenuHidesAndShowsColumns)
{
    HeaderInWindow shown(kAllAbilities);
    OPtr<UMenu> menu = adoptRef(new UMenu);
    FMessage build("ContextMenu");
    build.setObject("Menu", menu.get(), false);
    // The header fills the menu it finds in the message and answers 1.
    EXPECT_EQ(shown.header->handleMessage(build), 1);
    ASSERT_EQ(menu->countItems(), 8);
    // The first entry stands for column a, checked because the column is visible.
    EXPECT_TRUE(menu->getItem(0)->isChecked());
    EXPECT_EQ(menu->getItem(7)->getTag(), UColumnView::kMoreTag);

    // Hiding the sorting column moves sorting on.
    shown.list->setSortingColumn(0);
    // A checked entry stands for a visible column, so choosing it hides that column.
    OPtr<UCommandMenuItem> checked = adoptRef(new UCommandMenuItem(u"a", 0, nullptr, nullptr, UMenuItem::kChecked));
    EXPECT_EQ(shown.select(UColumnView::kColumnTag, checked), 1);
    EXPECT_FALSE(shown.list->getColumn(0)->isVisible());
    EXPECT_EQ(shown.list->getSortingColumn(), 1);

    // A column whose number lies above the count is still reached.
    shown.list->getColumn(2)->setNumber(7);
    // The tag is kColumnTag plus the column's number, not its index: 7 finds the column at index
    // 2, though the list has three columns.
    EXPECT_EQ(shown.select(UColumnView::kColumnTag + 7, checked), 1);
    EXPECT_FALSE(shown.list->getColumn(2)->isVisible());
    // Index 2 carries number 7 now, so number 2 belongs to no column and the message is not
    // handled.
    EXPECT_EQ(shown.select(UColumnView::kColumnTag + 2, checked), 0) << "no such column";

    // "Hide All" keeps what cannot be hidden.
    shown.list->getColumn(1)->setFlags(UColumn::kHideable, false);
    // Brings back columns 0 and 2, both hidden above.
    EXPECT_EQ(shown.select(UColumnView::kShowAllTag), 1);
    EXPECT_EQ(shown.list->countVisible(), 3);
    EXPECT_EQ(shown.select(UColumnView::kHideAllTag), 1);
    EXPECT_EQ(shown.list->countVisible(), 1);
    EXPECT_TRUE(shown.list->getColumn(1)->isVisible());

    // With a single hideable column there is no "Show All", "Hide All" or "More...".
    shown.list->getColumn(0)->setFlags(UColumn::kHideable, false);
    OPtr<UMenu> small = adoptRef(new UMenu);
    build.setObject("Menu", small.get(), false);
    EXPECT_EQ(shown.header->handleMessage(build), 1);
    // Columns 0 and 1 have lost kHideable by now, which leaves one entry for the third column.
    EXPECT_EQ(small->countItems(), 1);

    // "More..." hands the header's list to the installed column chooser.
    static UColumnList* chosen = nullptr;
    // The lambda captures nothing, which works because chosen is static.
    UColumnView::setColumnChooser([](UColumnList& columns) { chosen = &columns; });
    EXPECT_EQ(shown.select(UColumnView::kMoreTag), 1);
    EXPECT_EQ(chosen, shown.list.get());
    // The chooser is a setting of the class, not of this header, so it is taken back for the tests
    // that follow.
    UColumnView::setColumnChooser(nullptr);
    EXPECT_EQ(shown.select(UColumnView::kMoreTag), 1) << "without a chooser nothing opens";
}

TEST(ColumnView, ADoubleClickOnAnEdgeFitsTheColumnToItsContent)
{
    // Declared before the window, so the provider outlives the list that is given a pointer to it.
    struct Widths : IColumnWidthProvider {
        int32 getContentWidth(int32 number) override { return number == 0 ? 70 : 0; }
    } widths;
    HeaderInWindow shown(UColumnList::kSize);
    UPoint edge(50, 10);
    shown.header->onMouseMove(edge);
    shown.controller.doubleClick = true;
    shown.header->onMouseDown(edge);
    EXPECT_EQ(shown.list->getColumn(0)->getWidth(), 50) << "nothing without a width provider";
    shown.list->setWidthProvider(&widths);
    shown.header->onMouseDown(edge);
    UScheme* scheme = UScheme::resolve(shown.header->getScheme());
    int32 margin = scheme ? scheme->getMetric(UScheme::kMargin) : 0;
    // The content width of 70 gets the scheme's margin on both sides: a margin of 4 would give 78.
    // Without a scheme the margin counts as 0.
    EXPECT_EQ(shown.list->getColumn(0)->getWidth(), std::max(70 + 2 * margin, 50));
}

TEST(ColumnView, ABitmapTitleDrawsTheSkinsBitmapWhenThereIsOne)
{
    HeaderInWindow shown(UColumnList::kSize);
    UColumn* meter = shown.list->getColumn(0);
    meter->setTitle(String("Level Meter"));
    meter->setFlags(UColumn::kBitmapTitle, true);
    shown.platform->makeBackBuffer(400, 300);
    OPtr<UScreen> screen = adoptRef(new UScreen(shown.window.get(), nullptr, nullptr));
    shown.window->paint(URect(0, 0, 150, 20));
    // No skin exists yet, so the flag alone must not put red into the cell.
    EXPECT_NE(ViewTests::pixelAt(*shown.platform->backBuffer, 20, 10), ViewTests::kRed);

    Quillmark::Test::FakeSkin skin;
    OPtr<UBitmap> red = adoptRef(new UBitmap(Point(10, 10), 0));
    OPtr<UOffscreen> offscreen = adoptRef(new UOffscreen(red.get()));
    offscreen->setBrush(UBrush(UColor(ViewTests::kRed)));
    offscreen->fillRect(Rect(0, 0, 10, 10));
    // The name is bmColumn followed by the title without its space: "Level Meter" becomes
    // bmColumnLevelMeter.
    skin.bitmaps["bmColumnLevelMeter"] = red;
    shown.window->paint(URect(0, 0, 150, 20));
    EXPECT_EQ(ViewTests::pixelAt(*shown.platform->backBuffer, 22, 10), ViewTests::kRed);
    // 75 lies in column 1, whose kBitmapTitle flag was not set.
    EXPECT_NE(ViewTests::pixelAt(*shown.platform->backBuffer, 75, 10), ViewTests::kRed) << "other columns show titles";
}

TEST(ColumnView, TheHeaderFollowsItsOwnersWidth)
{
    HeaderInWindow shown(kAllAbilities);
    shown.owner->setSize(URect(0, 20, 200, 100), false);
    // The notification is sent by hand, with the owner as the sender, after its size has changed.
    shown.header->notify(shown.owner, 11);
    // The columns add up to 150, yet the header ends at 200: the owner's width sets it, not the
    // sum of the columns.
    EXPECT_EQ(shown.header->getFrame().right, 200);
    shown.list->showColumn(0, false);
    shown.list->showColumn(1, false);
    shown.header->notify(shown.owner, 11);
    // With one column left the header reaches 30 pixels beyond the owner's 200.
    EXPECT_EQ(shown.header->getFrame().right, 230) << "one visible column";
}

TEST(ColumnView, AMatrixWithATitleShowsAHeaderOverItsColumnList)
{
    ViewTests::SchemeApplication application;
    ColumnViewMaker maker;
    // The maker is installed for the whole process. It must be in place before the matrix view is
    // built, as the view creates its header then.
    setColumnHeaderMaker(&maker);
    auto* columns = new UColumnList;
    columns->addColumn(50, String(u"a"));
    OPtr<UMatrixView> view = adoptRef(new UMatrixView(URect(0, 0, 300, 200),
        UScrollView::kTitle | UScrollView::kVScroll | UMatrixView::kExtLastColumn, new UMatrixDef, columns, 20, 0));
    auto* header = dynamic_cast<UColumnView*>(view->getTitleView());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getColumnList(), columns);
    EXPECT_EQ(header->getHeight(), 20);
    EXPECT_EQ(header->getFlags() & UView::kAttachMask, uint32(UView::kAttachLeft | UView::kAttachRight | UView::kAttachTop));
    // kMoveTitle was not among the styles passed in; the view has it once it owns a column header.
    EXPECT_TRUE(view->getStyle() & UScrollView::kMoveTitle);

    auto* other = new UColumnList;
    other->addColumn(70, String(u"x"));
    view->setColumnList(other);
    // The header object stays the same and is pointed at the new list.
    EXPECT_EQ(header->getColumnList(), other);

    OPtr<UMatrixView> plain
        = adoptRef(new UMatrixView(URect(0, 0, 300, 200), 0, new UMatrixDef, nullptr, 20, 0));
    // The maker is still installed here, so it is the absent kTitle style that leaves this view
    // without a header.
    EXPECT_EQ(plain->getTitleView(), nullptr);
    // The maker is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    setColumnHeaderMaker(nullptr);
}

} // namespace
} // namespace Quillmark
