/*
 * Checks how a matrix view scrolls, selects, tracks the mouse, draws and follows its columns, by
 * calling its client directly with keys, clicks and update rectangles. A recording definition
 * notes what the view asks of it, and the tests compare those notes, the selected rows or pixels
 * of an offscreen bitmap with expected values. Scroll and column changes are delivered late, so a
 * test must trigger the deferred updates before it looks at their effect. Drags run inside a
 * single call: the controller's flush callback moves the mouse and lets the button go, and without
 * that release or Escape the tracking would not end.
 */
#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/drawing/USprite.h"
#include "ui/views/drawing/USpriteView.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/lists/UColumn.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixDef.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace Quillmark::ViewTests {
namespace {

// Expected positions are written as multiples of this height. Several tests add offsets of up to 8
// pixels to land inside a row, so a much smaller value would push them into the next one.
constexpr int32 kMatrixTestRowHeight = 16;

// Records which rows were drawn and can hold the selection itself.
class RecordingMatrixDef : public UMatrixDef {
public:
    // Only the row is kept, not the column, so a matrix with several columns would record a row
    // once for each cell drawn. The row tests therefore use a single column.
    bool drawCell(UDrawPort&, const URect&, int32, int32 row) override
    {
        drawnRows.push_back(row);
        return true;
    }
    // An empty set answers true for every row, not false. A test that wants particular rows must
    // fill heldSelection first.
    bool isSelected(int32 row) override { return heldSelection.empty() || heldSelection.count(row) > 0; }
    // Repeats are kept so that a test can count notifications. The pointers serve for comparison
    // and are not followed.
    void notify(CmObject* changed, int32) override { notifiedBy.push_back(changed); }
    // Rows without an entry in texts return false and leave the caller's string as it was. As
    // texts starts empty, tests that don't fill it have no cell texts.
    bool getCellText(int32 row, String& text, int32) override
    {
        if (row < 0 || row >= int32(texts.size()))
            return false;
        text = String(texts[row]);
        return true;
    }

    std::vector<int32> drawnRows;
    std::vector<CmObject*> notifiedBy;
    std::set<int32> heldSelection;
    // These are bare pointers, so the strings must outlive the definition; the literals used here
    // do.
    std::vector<const char16*> texts;
};

// A matrix view of the given size over a recording definition.
struct MatrixTree {
    // The definition is created here and handed to the view, while the tree keeps a plain pointer
    // which it never releases. Tests may use that pointer as long as the view lives.
    explicit MatrixTree(uint64 style, const Point& size = { 490, 325 }, int32 extraFlags = 0,
        UColumnList* columns = nullptr)
    {
        OneTimeProcedure::runInit(50);
        definition = new RecordingMatrixDef;
        view = adoptRef(new UMatrixView(URect(0, 0, size.x, size.y), style, definition, columns, 0, extraFlags));
        view->setRowHeight(kMatrixTestRowHeight);
    }

    UMatrixClient* client() const { return view->getMatrixClient(); }

    std::vector<int32> selectedRows() const
    {
        std::vector<int32> rows;
        view->getSelectedRows(rows);
        return rows;
    }

    // Delivers the scroll changes a key causes, as the idle pass does.
    bool key(uint8 virtualKey, uint8 modifiers = 0)
    {
        // The character is passed as 0, so this helper suits command keys. The typed letter test
        // calls onKeyDown itself for that reason.
        bool result = client()->onKeyDown(UKeyCode(0, virtualKey, modifiers));
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        return result;
    }

    // Declared before the view so that it is constructed first and destroyed last; the view lives
    // entirely within its lifetime.
    SchemeApplication application;
    RecordingMatrixDef* definition;
    OPtr<UMatrixView> view;
};

TEST(MatrixView, DrawsOnlyTheRowsInTheUpdateAndScrollsByCopyingPixels)
{
    ShownWindow shown;
    shown.window->setSize(URect(0, 0, 600, 400), false);
    MatrixTree tree(UScrollView::kVScroll);
    tree.view->setRowCount(10000);
    // The temporary IPtr takes a further reference and take() hands it to the window, so the
    // tree's own reference stays valid. Passing view.get() would leave the two owners sharing one
    // count.
    shown.window->addSubview(IPtr<UMatrixView>(tree.view).take());
    EXPECT_EQ(tree.client()->getHeight(), 10000 * kMatrixTestRowHeight);

    URect visible;
    tree.client()->getVisibleRect(visible);
    tree.client()->draw(visible);
    // Rounded up, because a partly visible row must be drawn too: (325 + 15) / 16 = 21, which
    // means rows 0 to 20.
    int32 fullRows = (325 + kMatrixTestRowHeight - 1) / kMatrixTestRowHeight;
    ASSERT_EQ(int32(tree.definition->drawnRows.size()), fullRows);
    EXPECT_EQ(tree.definition->drawnRows.back(), fullRows - 1);

    // Moving down by one pixel should shift the existing pixels up by one, hence dy of -1. Nothing
    // is asserted until the deferred updates have delivered the scroll.
    tree.view->setVScrollValue(1);
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    ASSERT_EQ(shown.platform->scrolls.size(), 1u);
    EXPECT_EQ(shown.platform->scrolls[0].dy, -1);
    // The platform window moves the pixels and repaints the one line the move uncovers.
    const Rect& moved = shown.platform->scrolls[0].rect;
    Rect strip(moved.left, moved.bottom - 1, moved.right, moved.bottom);

    // The uncovered strip, in the client's coordinates, meets one row.
    tree.definition->drawnRows.clear();
    UPoint topLeft(strip.left, strip.top);
    tree.client()->windowToClient(topLeft);
    tree.client()->draw(URect(topLeft.x, topLeft.y, topLeft.x + strip.right - strip.left, topLeft.y + 1));
    EXPECT_EQ(tree.definition->drawnRows, std::vector<int32> { 325 / kMatrixTestRowHeight });
}

TEST(MatrixView, RowCountChangesKeepARowSelectedWhereAsked)
{
    MatrixTree plain(UMatrixView::kSelect);
    plain.view->setRowCount(0);
    EXPECT_EQ(plain.view->getRowCount(), 0);
    plain.view->setRowCount(5);
    EXPECT_EQ(plain.view->getSelectedIndex(), -1);
    // Zero is a valid count, but a negative one is ignored and the five rows stay.
    plain.view->setRowCount(-1);
    EXPECT_EQ(plain.view->getRowCount(), 5);

    MatrixTree always(UMatrixView::kSelect | UMatrixView::kSelectAlways);
    always.view->setRowCount(10);
    EXPECT_EQ(always.selectedRows(), std::vector<int32> { 0 });
    // Without the exclusive style, select adds to the selection. Row 0, chosen automatically, must
    // be cleared first or it would remain beside row 7.
    always.view->deselectAll();
    always.view->select(7);
    // When the selected row disappears, the selection falls back to the new last row: 7 becomes 3
    // with four rows, then 1 with two.
    always.view->setRowCount(4);
    EXPECT_EQ(always.selectedRows(), std::vector<int32> { 3 });
    always.view->setRowCount(2);
    EXPECT_EQ(always.selectedRows(), std::vector<int32> { 1 });
}

TEST(MatrixView, ExclusiveSelectionKeepsOneRow)
{
    MatrixTree tree(UMatrixView::kSelect | UMatrixView::kExclusive);
    tree.view->setRowCount(10);
    tree.view->select(2);
    tree.view->select(5);
    EXPECT_EQ(tree.selectedRows(), std::vector<int32> { 5 });
    // Shift would normally extend the range to rows 5 and 6. The exclusive style turns it into a
    // plain move, leaving row 6.
    EXPECT_TRUE(tree.key(UKeyCode::kDownKey, UKeyCode::kShift));
    EXPECT_EQ(tree.selectedRows(), std::vector<int32> { 6 });
    // Valid rows are 0 to 9. Selecting just outside either end must neither select anything nor
    // clear row 6.
    tree.view->select(-1);
    tree.view->select(10);
    EXPECT_EQ(tree.selectedRows(), std::vector<int32> { 6 });
    EXPECT_FALSE(tree.view->isSelected(-1));
}

TEST(MatrixView, ShiftArrowsExtendTheSelectionFromTheAnchor)
{
    struct Case {
        int32 anchor;
        uint8 key;
        std::vector<int32> expected;
    };
    // Rows 3 to 5 are selected each time, and the end away from the anchor moves. With anchor 3,
    // Down takes 5 to 6 and Up takes it to 4; with anchor 5, Down takes 3 to 4 and so shrinks the
    // range.
    for (const Case& c : { Case { 3, UKeyCode::kDownKey, { 3, 4, 5, 6 } }, Case { 5, UKeyCode::kDownKey, { 4, 5 } },
             Case { 3, UKeyCode::kUpKey, { 3, 4 } }, Case { 3, UKeyCode::kEndKey, {} } }) {
        MatrixTree tree(UMatrixView::kSelect);
        tree.view->setRowCount(8);
        for (int32 row : { 3, 4, 5 })
            tree.view->select(row);
        tree.client()->setAnchorRow(c.anchor);
        EXPECT_TRUE(tree.key(c.key, UKeyCode::kShift));
        std::vector<int32> expected = c.expected;
        // An empty list in the table means the range that End produces, from anchor 3 to row 7,
        // the last of eight.
        if (expected.empty())
            expected = { 3, 4, 5, 6, 7 };
        EXPECT_EQ(tree.selectedRows(), expected) << "anchor " << c.anchor << " key " << int32(c.key);
    }
}

TEST(MatrixView, PlainKeysMoveASingleSelectionWithinTheTable)
{
    ShownWindow shown;
    // The height fits exactly five rows, which sets the page step: Page Down goes from row 0 to
    // row 5.
    MatrixTree tree(UMatrixView::kSelect | UScrollView::kVScroll, { 200, 5 * kMatrixTestRowHeight });
    tree.view->setRowCount(12);
    shown.window->addSubview(IPtr<UMatrixView>(tree.view).take());
    // With nothing selected, Down starts at row 0 and does not skip to row 1.
    EXPECT_TRUE(tree.key(UKeyCode::kDownKey));
    EXPECT_EQ(tree.selectedRows(), std::vector<int32> { 0 });
    EXPECT_TRUE(tree.key(UKeyCode::kPageDownKey));
    EXPECT_EQ(tree.selectedRows(), std::vector<int32> { 5 });
    EXPECT_TRUE(tree.key(UKeyCode::kEndKey));
    EXPECT_EQ(tree.selectedRows(), std::vector<int32> { 11 });
    // Already on the last row, the key is still consumed but the selection does not move past row
    // 11.
    EXPECT_TRUE(tree.key(UKeyCode::kPageDownKey));
    EXPECT_EQ(tree.selectedRows(), std::vector<int32> { 11 });
    EXPECT_TRUE(tree.key(UKeyCode::kHomeKey));
    EXPECT_EQ(tree.selectedRows(), std::vector<int32> { 0 });

    // Navigation actions act as the arrow keys.
    OPtr<FMessage> message = adoptRef(new FMessage("Interpret"));
    message->setObject("Action", new GAction("Navigate", "Fore"), true);
    EXPECT_EQ(tree.client()->handleMessage(*message), 1);
    EXPECT_EQ(tree.selectedRows(), std::vector<int32> { 1 });

    MatrixTree empty(UMatrixView::kSelect);
    // An arrow key counts as handled even when there are no rows to move to, whereas Tab is
    // declined.
    EXPECT_TRUE(empty.key(UKeyCode::kDownKey));
    EXPECT_FALSE(empty.key(UKeyCode::kTabKey));
}

TEST(MatrixView, ClicksSelectTheRowAndOutsideTheRowsDeselect)
{
    MatrixTree tree(UMatrixView::kSelect | UMatrixView::kEditMultiSelection);
    tree.view->setRowCount(4);
    // This is y = 35, and 35 / 16 gives row 2. The extra 3 pixels keep the point off the row's
    // edge.
    UPoint onRow(10, 2 * kMatrixTestRowHeight + 3);
    tree.client()->onMouseDown(onRow);
    EXPECT_EQ(tree.selectedRows(), std::vector<int32> { 2 });
    EXPECT_EQ(tree.view->getFocusRow(), 2);
    // Four rows end at y = 64, so y = 160 hits none. The click is reported as unhandled, yet it
    // still clears the selection.
    UPoint below(10, 10 * kMatrixTestRowHeight);
    EXPECT_FALSE(tree.client()->onMouseDown(below));
    EXPECT_TRUE(tree.selectedRows().empty());
}

TEST(MatrixView, ADragImageShowsAtMostTwentySelectedRows)
{
    MatrixTree tree(UMatrixView::kSelect);
    tree.view->setRowCount(40);
    // Without a selection there is nothing to show, and the result is null, not an empty bitmap.
    EXPECT_EQ(tree.view->createDragImage(), nullptr);
    // Thirty rows, 5 to 34, are selected to exceed the limit. The image should hold the first
    // twenty, 5 to 24, and be 20 * 16 = 320 pixels high.
    for (int32 row = 5; row < 35; ++row)
        tree.view->select(row);
    tree.definition->drawnRows.clear();
    OPtr<UBitmap> image = tree.view->createDragImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getHeight(), 20 * kMatrixTestRowHeight);
    ASSERT_EQ(tree.definition->drawnRows.size(), 20u);
    EXPECT_EQ(tree.definition->drawnRows.front(), 5);
    EXPECT_EQ(tree.definition->drawnRows.back(), 24);
}

TEST(MatrixView, ACopySharesTheDefinitionAndCopiesTheSelection)
{
    MatrixTree tree(UMatrixView::kSelect);
    tree.view->setRowCount(6);
    tree.view->select(4);
    OPtr<CmObject> copy = adoptRef(tree.view->clone());
    auto* copied = static_cast<UMatrixView*>(copy.get());
    EXPECT_TRUE(copied->isTypeOf("UScrollView", true));
    EXPECT_EQ(copied->getDefinition(), tree.definition);
    EXPECT_EQ(copied->getRowScale(), tree.view->getRowScale());
    EXPECT_TRUE(copied->isSelected(4));
    EXPECT_EQ(copied->getRowCount(), 6);
    // Sharing the definition must not rebind it: its view is still the original, not the copy.
    EXPECT_EQ(tree.definition->getView(), tree.view.get());
}

// A matrix of 8 rows in a shown window, with the mouse held along a path of window heights.
struct DraggedMatrix : ShownWindow {
    explicit DraggedMatrix(uint64 style)
        : tree(style, { 200, 100 })
    {
        tree.view->setRowCount(8);
        window->addSubview(IPtr<UMatrixView>(tree.view).take());
        platform->hasMouse = true;
    }

    // Each flush puts the mouse at the next height, and the flush after the last one releases the
    // button. A path of n heights thus takes n + 1 flushes, and an empty path releases at the
    // first.
    void holdAlong(std::vector<int32> path)
    {
        platform->mouseButtons = IViewEventController::kPrimaryButton;
        next = 0;
        // The path is captured by value because the callback runs after this function has
        // returned. The position lives in the struct, so it must be reset for each new path.
        controller.onFlush = [this, path] {
            if (next == path.size()) {
                platform->mouseButtons = 0;
                return;
            }
            platform->mousePosition = Point(10, path[next++]);
        };
    }

    TestEventController controller;
    MatrixTree tree;
    size_t next = 0;
};

TEST(MatrixView, DraggingSelectsTheRowsPassedAndShiftExtendsFromTheAnchor)
{
    DraggedMatrix dragged(UMatrixView::kSelect);
    // The press at y = 17 is in row 1, and the path visits 33 and 49, rows 2 and 3. onMouseDown
    // returns once the drag is over, so the selection can be checked straight away.
    dragged.holdAlong({ 2 * kMatrixTestRowHeight + 1, 3 * kMatrixTestRowHeight + 1 });
    UPoint grab(10, kMatrixTestRowHeight + 1);
    EXPECT_TRUE(dragged.tree.client()->onMouseDown(grab));
    EXPECT_EQ(dragged.tree.selectedRows(), (std::vector<int32> { 1, 2, 3 }));
    EXPECT_FALSE(dragged.tree.view->isTracking());

    dragged.controller.modifiers = UKeyCode::kShift;
    dragged.holdAlong({});
    UPoint below(10, 5 * kMatrixTestRowHeight + 1);
    // The empty path never moves the mouse, which would otherwise still be at y = 49 from the
    // first drag. The press at y = 81 is in row 5, so Shift extends from anchor 1 to 5.
    dragged.platform->mousePosition = Point(below.x, below.y);
    EXPECT_TRUE(dragged.tree.client()->onMouseDown(below));
    EXPECT_EQ(dragged.tree.selectedRows(), (std::vector<int32> { 1, 2, 3, 4, 5 }));
}

TEST(MatrixView, ARowMoveStaysWithinTheRows)
{
    DraggedMatrix dragged(0);
    int32 target = -1;
    dragged.holdAlong({ 3 * kMatrixTestRowHeight + 2 });
    // The mouse stops at y = 50, inside row 3, which becomes the target.
    EXPECT_TRUE(dragged.tree.definition->trackRowMove(1, target));
    EXPECT_EQ(target, 3);
    // Letting go over y = 18 is still row 1, where the move began, so it counts as no move and
    // returns false.
    dragged.holdAlong({ kMatrixTestRowHeight + 2 });
    EXPECT_FALSE(dragged.tree.definition->trackRowMove(1, target));
    // Far below the last row the target stays on it, however many rows the limit of old allowed,
    // and the matrix view scrolls towards the pointer.
    dragged.holdAlong({ 500 * kMatrixTestRowHeight });
    EXPECT_TRUE(dragged.tree.definition->trackRowMove(1, target));
    EXPECT_EQ(target, 7);
    // Eight rows take 128 pixels in a view 100 high, which leaves room to scroll.
    EXPECT_GT(dragged.tree.view->getVScrollPos(), 0);
}

TEST(MatrixView, TheRowMoveMarkIsASpriteOverTheWindow)
{
    DraggedMatrix dragged(0);
    ISprite::setMaker(USprite::makeFilled);
    // Where the mark is before each step: its top in the window, or none.
    std::vector<int32> marks;
    dragged.holdAlong({ 3 * kMatrixTestRowHeight + 2 });
    // The callback made by holdAlong is copied before it is replaced, so the new one can look at
    // the mark first and then let the original move the mouse.
    std::function<void()> step = dragged.controller.onFlush;
    dragged.controller.onFlush = [&] {
        // The mark is sought as the last subview, the place of a view lying over the others. When
        // it isn't there, -1 is recorded.
        UView* last = dragged.window->getLastSubview();
        marks.push_back(last && last->isTypeOf("USpriteView", false) ? last->getFrame().top : -1);
        step();
    };
    int32 target = -1;
    EXPECT_TRUE(dragged.tree.definition->trackRowMove(1, target));
    // The maker is shared by all sprites, so it is reset before the ASSERT below, which could
    // leave the test early and let the setting reach later tests.
    ISprite::setMaker(nullptr);
    // One height gives two flushes: the first sees the mark at its starting place, the second
    // after the mouse has moved to row 3.
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NE(marks[0], -1);
    EXPECT_GT(marks[1], marks[0]) << "the mark followed the mouse down to row 3";
    EXPECT_FALSE(dragged.window->getLastSubview()->isTypeOf("USpriteView", false)) << "and is gone";
}

TEST(MatrixView, EscapeCancelsARowMove)
{
    DraggedMatrix dragged(0);
    // The button stays held: only Escape ends the move, after the mark reached row 5.
    dragged.platform->mouseButtons = IViewEventController::kPrimaryButton;
    int32 flushes = 0;
    dragged.controller.onFlush = [&] {
        dragged.platform->mousePosition = Point(10, 5 * kMatrixTestRowHeight + 2);
        // Escape is reported down from the third flush. A count of exactly 3 afterwards shows that
        // tracking stopped there without another round.
        dragged.controller.escapeDown = ++flushes == 3;
    };
    int32 target = -1;
    EXPECT_FALSE(dragged.tree.definition->trackRowMove(1, target));
    // Cancelling sets the target back to the starting row, even though the mark had already
    // reached row 5.
    EXPECT_EQ(target, 1);
    EXPECT_EQ(flushes, 3);
}

TEST(MatrixView, ToggleSelectionFlipsRowsByClickAndControlSpace)
{
    // Both variants run the same steps. Plain toggling collects rows 1 and 3, while the exclusive
    // one drops row 1 when row 3 is clicked.
    for (int32 extra : { UMatrixView::kToggleSelection, UMatrixView::kToggleSelection | UMatrixView::kToggleExclusive }) {
        MatrixTree tree(UMatrixView::kSelect, { 490, 325 }, extra);
        tree.view->setRowCount(5);
        for (int32 row : { 1, 3 }) {
            UPoint p(10, row * kMatrixTestRowHeight + 1);
            tree.client()->onMouseDown(p);
        }
        bool exclusive = (extra & UMatrixView::kToggleExclusive) != 0;
        EXPECT_EQ(tree.selectedRows(), (exclusive ? std::vector<int32> { 3 } : std::vector<int32> { 1, 3 }));
        UPoint again(10, 3 * kMatrixTestRowHeight + 1);
        tree.client()->onMouseDown(again);
        // A second click on a selected row removes it, which leaves the exclusive variant with no
        // selection at all.
        EXPECT_EQ(tree.selectedRows(), (exclusive ? std::vector<int32> {} : std::vector<int32> { 1 }));

        // The arrow keys leave the selection alone; Control+Space flips the focus row.
        tree.client()->setFocusRow(2);
        EXPECT_TRUE(tree.key(UKeyCode::kSpaceKey, UKeyCode::kCtrl));
        EXPECT_EQ(tree.selectedRows(), (exclusive ? std::vector<int32> { 2 } : std::vector<int32> { 1, 2 }));
        EXPECT_TRUE(tree.key(UKeyCode::kSpaceKey, UKeyCode::kCtrl));
        EXPECT_FALSE(tree.view->isSelected(2));
    }
}

uint32 matrixPixel(UBitmap& bitmap, int32 x, int32 y)
{
    // Each pixel is four bytes, hence x * 4, and the mask drops alpha so that an untouched pixel
    // reads as 0. Coordinates are not checked, so callers must stay inside the bitmap.
    BitmapPixelAccess access(bitmap.getImage(), Graphics::kLockPremultiplied);
    return access.argb(access.row(y) + x * 4) & 0xFFFFFF;
}

TEST(MatrixView, TheFocusCellIsFilledWithTheColourOfTheFocusState)
{
    MatrixTree tree(UMatrixView::kCellFocus | UMatrixView::kAlwaysShowFocusCell, { 100, 80 }, UMatrixView::kFillFocusCell);
    tree.view->setRowCount(3);
    tree.client()->setFocusRow(1);
    // Three different colours are set so that the pixel tells which state was used. Channels have
    // 16 bits, so 0xFFFF comes back as 0xFF in the pixel.
    tree.definition->setColor(UMatrixDef::kFocusColor, UColor(0xFFFF, 0, 0, 0xFFFF));
    tree.definition->setColor(UMatrixDef::kUnfocusedColor, UColor(0, 0xFFFF, 0, 0xFFFF));
    tree.definition->setColor(UMatrixDef::kSelectColor, UColor(0, 0, 0xFFFF, 0xFFFF));
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(100, 80), 0));
    {
        // The offscreen sends the client's drawing to the bitmap. Its scope closes before any
        // pixel is read.
        UOffscreen offscreen(bitmap.get(), tree.client());
        tree.client()->draw(URect(0, 0, 100, 80));
    }
    // The client lacks the keyboard focus: colour 9 in the focus cell only.
    EXPECT_EQ(matrixPixel(*bitmap, 5, kMatrixTestRowHeight + 5), 0x00FF00u);
    EXPECT_NE(matrixPixel(*bitmap, 5, 5), 0x00FF00u);
}

TEST(MatrixView, InAModalDialogTheSkinsDialogListBackgroundReplacesTheListBackground)
{
    const UColor dialogBack(0x1000, 0x2000, 0x3000, 0xFFFF);
    const UColor ownBack(0xFFFF, 0, 0, 0xFFFF);
    struct Case {
        int32 windowType;
        bool ownBackground;
        bool dialogBackground;
    } cases[] = {
        { UWindow::kModal, false, true },
        { UWindow::kModal, true, false },
        { UWindow::kDocument, false, false },
    };
    for (const Case& c : cases) {
        MatrixTree tree(UScrollView::kVScroll, { 100, 80 });
        UScheme* scheme = tree.client()->getScheme();
        ASSERT_NE(scheme, nullptr);
        scheme->setNamedColor("listDialogBackColor", dialogBack, 0);
        if (c.ownBackground)
            tree.definition->setColor(UMatrixDef::kBackColor, ownBack);
        // Taken before the view joins a window, to prove below that the colour is unchanged, which
        // says more than that it differs from the dialog colour.
        const UColor before = tree.client()->colorAt(UMatrixDef::kBackColor);
        OPtr<TestWindow> window = adoptRef(new TestWindow(c.windowType));
        window->setPlatformWindow(adoptRef(new RecordingPlatformWindow).take());
        window->show();
        window->addSubview(IPtr<UMatrixView>(tree.view).take());
        EXPECT_EQ(tree.client()->colorAt(UMatrixDef::kBackColor) == dialogBack, c.dialogBackground) << c.windowType;
        if (!c.dialogBackground) {
            EXPECT_EQ(tree.client()->colorAt(UMatrixDef::kBackColor), before);
        }
        // Takes the view out while both it and the window are still alive.
        window->removeAll();
    }
}

// Fills each cell it draws red.
class FillingMatrixDef : public RecordingMatrixDef {
public:
    // Fills the whole cell whatever part was asked for. Pixels outside the update can stay black
    // only if the client clips the drawing.
    bool drawCell(UDrawPort& port, const URect& cell, int32, int32) override
    {
        port.setBrush(UBrush(UColor(0xFFFF, 0, 0, 0xFFFF)));
        port.fillRect(cell);
        return true;
    }
};

TEST(MatrixView, RowsPartlyInTheUpdateAreDrawnOnlyThere)
{
    OneTimeProcedure::runInit(50);
    SchemeApplication application;
    // MatrixTree creates its own kind of definition, so the view and application are set up by
    // hand here.
    auto* definition = new FillingMatrixDef;
    OPtr<UMatrixView> view = adoptRef(new UMatrixView(URect(0, 0, 100, 80), UMatrixView::kHLines, definition, nullptr, 0, 0));
    view->setRowHeight(kMatrixTestRowHeight);
    view->setRowCount(4);
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(100, 80), 0));
    // The lower part of row 1 and the upper part of row 2; the bitmap stays black elsewhere.
    const int32 top = kMatrixTestRowHeight + 8;
    const int32 bottom = 2 * kMatrixTestRowHeight + 6;
    {
        UOffscreen offscreen(bitmap.get(), view->getMatrixClient());
        view->getMatrixClient()->draw(URect(0, top, 100, bottom));
    }
    EXPECT_EQ(matrixPixel(*bitmap, 5, top), 0xFF0000u);
    EXPECT_EQ(matrixPixel(*bitmap, 5, bottom - 1), 0xFF0000u);
    for (int32 y : { kMatrixTestRowHeight, top - 1, bottom, 3 * kMatrixTestRowHeight - 2 })
        EXPECT_EQ(matrixPixel(*bitmap, 5, y), 0u) << "row pixel " << y << " outside the update";
}

TEST(MatrixView, TypedLettersSelectARowByItsText)
{
    TestEventController controller;
    MatrixTree tree(UMatrixView::kSelect | UMatrixView::kKeySelection);
    tree.definition->texts = { u"alpha", u"bravo", u"charlie", u"bus" };
    tree.view->setRowCount(4);
    EXPECT_TRUE(tree.client()->onKeyDown(UKeyCode(u'b', 0, 0)));
    // Both "bravo" and "bus" begin with b, and the earlier row wins. Adding u makes "bu", which
    // leaves row 3.
    EXPECT_EQ(tree.selectedRows(), std::vector<int32> { 1 });
    // Letters typed together narrow the match.
    EXPECT_TRUE(tree.client()->onKeyDown(UKeyCode(u'u', 0, 0)));
    EXPECT_EQ(tree.selectedRows(), std::vector<int32> { 3 });
}

TEST(MatrixView, TheDefinitionCanHoldTheSelection)
{
    MatrixTree tree(UMatrixView::kSelect | UMatrixView::kDefinitionSelection);
    EXPECT_EQ(tree.view->getSelectedIndex(), -1);
    tree.view->setRowCount(3);
    // The held set is still empty, so the definition calls every row selected and the first one is
    // reported. With no rows the answer above was -1.
    EXPECT_EQ(tree.view->getSelectedIndex(), 0);
    tree.definition->heldSelection = { 2 };
    EXPECT_EQ(tree.view->getSelectedIndex(), 2);
    // getSelectedRows lists the view's own selection, which stays empty while the definition holds
    // it.
    EXPECT_TRUE(tree.selectedRows().empty());
}

TEST(MatrixView, AloneColumnReachesTheClientEdgeAndShortContentFillsTheView)
{
    MatrixTree tree(0, { 300, 200 });
    tree.view->setRowCount(3);
    EXPECT_EQ(tree.view->getColumnCount(), 1);
    int32 column = -1;
    int32 row = -1;
    URect cell;
    EXPECT_TRUE(tree.client()->hitTest(UPoint(250, kMatrixTestRowHeight + 1), column, row, cell));
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(cell, URect(0, kMatrixTestRowHeight, 300, 2 * kMatrixTestRowHeight));
    EXPECT_FALSE(tree.client()->hitTest(UPoint(10, 3 * kMatrixTestRowHeight), column, row, cell));
    // The rows need just 48 pixels, yet the client is 184 high, one row less than the view.
    EXPECT_EQ(tree.client()->getHeight(), 200 - kMatrixTestRowHeight);
}

// Three columns 120, 80 and 60 wide, numbers 0 to 2.
UColumnList* threeMatrixColumns()
{
    // The columns start at 0, 120 and 200 and end at 260; the tests rely on these edges. The
    // caller gets a new list to hand to a view.
    auto* columns = new UColumnList(UColumnList::kMove | UColumnList::kSize | UColumnList::kHideable);
    columns->addColumn(120, String(u"A"));
    columns->addColumn(80, String(u"B"));
    columns->addColumn(60, String(u"C"));
    return columns;
}

TEST(MatrixView, TheColumnListGivesTheCellsAndItsWidthChangesReachTheDefinition)
{
    MatrixTree tree(0, { 490, 200 }, 0, threeMatrixColumns());
    tree.view->setRowCount(2);
    UColumnList* columns = tree.view->getColumnList();
    EXPECT_EQ(tree.view->getColumnCount(), 3);
    EXPECT_FALSE(tree.view->lastColumnExtends());
    int32 column = -1;
    int32 row = -1;
    URect cell;
    EXPECT_TRUE(tree.client()->hitTest(UPoint(130, 1), column, row, cell));
    EXPECT_EQ(column, 1);
    EXPECT_EQ(cell, URect(120, 0, 200, kMatrixTestRowHeight));

    // The order becomes 2, 0, 1, and hiding 1 leaves column 2 at 0 to 60 and column 0 at 60 to
    // 180. Hence x = 70 hits column 0: numbers stay with a column when it moves.
    columns->moveColumn(2, 0);
    columns->showColumn(1, false);
    std::vector<UMatrixView::ColumnExtent> visible;
    tree.view->getVisibleColumns(visible);
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_EQ(visible[0].number, 2);
    EXPECT_EQ(visible[1].number, 0);
    EXPECT_TRUE(tree.client()->hitTest(UPoint(70, 1), column, row, cell));
    EXPECT_EQ(column, 0);

    tree.definition->notifiedBy.clear();
    // The width is set by column number, not position: 60 for column 2 plus 600 for column 0 gives
    // 660.
    columns->setColumnWidth(0, 600);
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(std::count(tree.definition->notifiedBy.begin(), tree.definition->notifiedBy.end(), columns), 1);
    EXPECT_EQ(tree.client()->getWidth(), 660);
}

// Records per column whether its cell was drawn bold and in the sorted text colour.
class SortMarkingMatrixDef : public UMatrixDef {
public:
    // Font and pen are read as the client left them for this cell. A later draw overwrites the
    // entries, so the maps describe the latest pass.
    bool drawCell(UDrawPort& port, const URect&, int32 column, int32) override
    {
        bold[column] = (port.getFont().getStyle() & UFont::kBold) != 0;
        sortedColour[column] = port.getPen().getColor() == getColor(kSortedTextColor);
        return true;
    }

    std::map<int32, bool> bold;
    std::map<int32, bool> sortedColour;
};

TEST(MatrixView, OnlyTheSortingColumnIsMarkedWhenTheListSorts)
{
    SchemeApplication application;
    UColumnList* columns = threeMatrixColumns();
    columns->setFlags(UColumnList::kSort, true);
    columns->setSortingColumn(2);
    auto* definition = new SortMarkingMatrixDef;
    OPtr<UMatrixView> view = adoptRef(new UMatrixView(URect(0, 0, 300, 100), 0, definition, columns, 0,
        UMatrixView::kColourSortedColumn | UMatrixView::kBoldSortedColumn));
    view->setRowHeight(kMatrixTestRowHeight);
    view->setRowCount(1);
    // The two text colours must differ, or unsorted columns would also compare equal to the sorted
    // colour.
    definition->setColor(UMatrixDef::kForeColor, UColor(0, 0, 0, 0xFFFF));
    definition->setColor(UMatrixDef::kSortedTextColor, UColor(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF));
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(300, 100), 0));
    auto drawAll = [&] {
        UOffscreen offscreen(bitmap.get(), view->getMatrixClient());
        view->getMatrixClient()->draw(URect(0, 0, 300, 100));
    };
    drawAll();
    EXPECT_EQ(definition->bold, (std::map<int32, bool> { { 0, false }, { 1, false }, { 2, true } }));
    EXPECT_EQ(definition->sortedColour, definition->bold);

    // Column 2 is still set as the sorting column, but without the sort flag it must not be
    // marked.
    columns->setFlags(UColumnList::kSort, false);
    drawAll();
    EXPECT_EQ(definition->bold, (std::map<int32, bool> { { 0, false }, { 1, false }, { 2, false } }));
}

TEST(MatrixView, LeftAndRightMoveTheFocusColumnAndScrollItIntoView)
{
    MatrixTree tree(UMatrixView::kSelect | UScrollView::kHScroll, { 150, 200 }, UMatrixView::kLeaveRight,
        threeMatrixColumns());
    tree.view->setRowCount(5);
    tree.view->select(1);
    tree.client()->setFocusRow(1);
    tree.view->setFocusColumn(0);

    EXPECT_TRUE(tree.key(UKeyCode::kRightKey));
    EXPECT_EQ(tree.view->getFocusColumn(), 1);
    EXPECT_TRUE(tree.key(UKeyCode::kRightKey));
    EXPECT_EQ(tree.view->getFocusColumn(), 2);
    URect visible;
    ASSERT_TRUE(tree.client()->getVisibleRect(visible));
    // Column 2 ends at 260, so a visible right edge at or past that shows it scrolled fully into
    // the 150 pixel view.
    EXPECT_GE(visible.right, 260);
    // With kLeaveRight, Right on the last column is declined and the focus column stays.
    EXPECT_FALSE(tree.key(UKeyCode::kRightKey));
    EXPECT_EQ(tree.view->getFocusColumn(), 2);

    EXPECT_TRUE(tree.key(UKeyCode::kLeftKey));
    EXPECT_TRUE(tree.key(UKeyCode::kLeftKey));
    // One press more than needed: on column 0, Left is still consumed and has no effect.
    EXPECT_TRUE(tree.key(UKeyCode::kLeftKey));
    EXPECT_EQ(tree.view->getFocusColumn(), 0);
    EXPECT_EQ(tree.selectedRows(), std::vector<int32> { 1 });
}

TEST(MatrixView, AReplacedColumnListIsFollowedAndTheOldOneLeft)
{
    MatrixTree tree(0, { 300, 200 });
    EXPECT_EQ(tree.view->getColumnCount(), 1);
    EXPECT_EQ(tree.view->getColumnList()->getTotalWidth(), UMatrixView::kDefaultColumnWidth);
    // A reference is held because the view is about to let go of this list, and the test changes
    // it afterwards.
    IPtr<UColumnList> old = tree.view->getColumnList();
    tree.view->setColumnList(threeMatrixColumns());
    // Null is ignored, so the three columns remain.
    tree.view->setColumnList(nullptr);
    EXPECT_EQ(tree.view->getColumnCount(), 3);

    tree.definition->notifiedBy.clear();
    // A view still listening to the old list would notify the definition and widen the client to
    // 400.
    old->setColumnWidth(0, 400);
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    EXPECT_TRUE(tree.definition->notifiedBy.empty());
    EXPECT_EQ(tree.client()->getWidth(), 300);
}

TEST(MatrixView, ANameRetitlesTheOnlyColumnOfATitledView)
{
    struct Case {
        uint64 style;
        bool threeColumns;
        const char16* firstTitle;
    };
    // The title changes only when the view has the title style and a single column. The name
    // itself is stored in all three cases.
    for (const Case& c : { Case { UScrollView::kTitle, false, u"Renamed" }, Case { 0, false, u"" },
             Case { UScrollView::kTitle, true, u"A" } }) {
        MatrixTree tree(c.style, { 300, 200 }, 0, c.threeColumns ? threeMatrixColumns() : nullptr);
        tree.view->setName(u"Renamed");
        EXPECT_EQ(std::u16string(tree.view->getName().wideText()), u"Renamed");
        EXPECT_EQ(std::u16string(tree.view->getColumnList()->getColumn(0)->getTitle().wideText()), c.firstTitle);
    }
}

TEST(MatrixView, ADefinitionWithoutAViewAnswersQuietly)
{
    SchemeApplication application;
    OPtr<UMatrixDef> definition = adoptRef(new UMatrixDef);
    // Without a view to measure with, the width is 0. The colour setters that follow have no
    // result to check and must merely not fail.
    EXPECT_EQ(definition->getTextWidth(u"abc", true), 0);
    definition->setColor(UMatrixDef::kBackColor, UColor(StandardColor(0)));
    definition->setColorByName(UMatrixDef::kBackColor, "listback");
    EXPECT_TRUE(definition->isSelected(4));
    EXPECT_FALSE(definition->rowActivated()) << "a plain definition leaves clicks to the view";
    EXPECT_FALSE(definition->rowClicked(0));

    // Once the definition belongs to a view, a colour set on it can be read back.
    MatrixTree tree(0);
    UColor red(0xFFFF, 0, 0, 0xFFFF);
    tree.definition->setColor(UMatrixDef::kSelectColor, red);
    EXPECT_EQ(tree.definition->getColor(UMatrixDef::kSelectColor), red);
    EXPECT_EQ(tree.definition->getView(), tree.view.get());
}

} // namespace
} // namespace Quillmark::ViewTests
