/*
 * Checks a matrix value together with its column definition, its data provider and the view that
 * shows them. A common fixture wires the parts: a test declares columns, fills the provider, sets
 * the row count, and then shows the view. Drawing is checked by painting the view into a bitmap
 * and comparing the pixels of whole cells, and clicks go straight to the matrix client. Selection
 * and row count live partly in the value and partly in the view, so several tests look at both
 * sides.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixValue.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/matrix/UPlugColDef.h"
#include "ui/views/matrix/UPlugMatrixDef.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/MatrixTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/view/RectCut.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark::ViewTests {
namespace {

// The view, the click positions and the pixel reads share these two sizes, so cell positions can
// be computed without asking the view.
constexpr int32 kValueTestRowHeight = 16;
constexpr int32 kValueTestColumnWidth = 40;

// A matrix value with its provider and, once shown, a view over its definition with one
// column per declared column.
struct MatrixValueTable {
    MatrixValueTable()
        : value(adoptRef(new UMatrixValue))
        , provider(adoptRef(new TableProvider))
    {
        value->setProvider(provider);
    }

    UPlugMatrixDef& definition() const { return *value->getDefinition(); }

    void declare(const char8* name, uint32 kindAndFlags, int32 alignment = 1)
    {
        definition().declareColumn(name, kindAndFlags, alignment, nullptr);
    }

    // Columns have to be declared before this call, because the view's column list is built once
    // from the count at this moment.
    UMatrixView& show(uint64 style = 0)
    {
        auto* columns = new UColumnList(UColumnList::kSize);
        for (int32 index = 0; index < definition().getColumnCount(); ++index)
            columns->addColumn(kValueTestColumnWidth, String(u""));
        view = adoptRef(new UMatrixView(
            URect(0, 0, 300, 200), style, IPtr<UPlugMatrixDef>(value->getDefinition()).take(), columns, 0, 0));
        view->setRowHeight(kValueTestRowHeight);
        return *view;
    }

    // A press on the cell's middle.
    bool click(int32 column, int32 row)
    {
        // Column 1, row 1 gives x = 40 + 20 = 60 and y = 16 + 5 = 21. This assumes a view that is
        // not scrolled.
        UPoint p(column * kValueTestColumnWidth + kValueTestColumnWidth / 2, row * kValueTestRowHeight + 5);
        return view->getMatrixClient()->onMouseDown(p);
    }

    // First in the struct and so destroyed last, after the view and the value that were made while
    // it existed.
    SchemeApplication application;
    OPtr<UMatrixValue> value;
    OPtr<TableProvider> provider;
    OPtr<UMatrixView> view;
};

// The cell's pixels as 0xAARRGGBB, row by row.
std::vector<uint32> cellPixels(UBitmap& bitmap, int32 column, int32 row)
{
    // Returns 40 * 16 = 640 pixels. The bitmap has four bytes per pixel, hence x * 4. A row past
    // the end of the matrix can be read too, as long as it lies within the bitmap, and serves as
    // an empty cell for comparison.
    BitmapPixelAccess access(bitmap.getImage(), Graphics::kLockPremultiplied);
    std::vector<uint32> pixels;
    for (int32 y = row * kValueTestRowHeight; y < (row + 1) * kValueTestRowHeight; ++y) {
        for (int32 x = column * kValueTestColumnWidth; x < (column + 1) * kValueTestColumnWidth; ++x)
            pixels.push_back(access.argb(access.row(y) + x * 4));
    }
    return pixels;
}

TEST(MatrixValue, ACounterColumnCountsFromOne)
{
    MatrixValueTable table;
    table.declare("n", UPlugColDef::kCounter);
    table.declare("t", UPlugColDef::kText);
    // The text column holds "1", "2" and "3", the very texts the counter column should draw by
    // itself.
    for (int32 row = 0; row < 3; ++row)
        table.provider->texts[{ row, "t" }] = std::u16string(1, char16(u'1' + row));
    table.value->setRowCount(3);
    UMatrixView& view = table.show();
    EXPECT_EQ(view.getRowCount(), 3);
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(300, 200), 0));
    {
        // The block ends the offscreen's life before the bitmap's pixels are read.
        UOffscreen offscreen(bitmap.get(), view.getMatrixClient());
        view.getMatrixClient()->draw(URect(0, 0, 300, 200));
    }
    // Each counter cell looks like a text cell holding the row number plus one, and the
    // provider was asked for none of them.
    EXPECT_EQ(table.provider->textReads, 3);
    for (int32 row = 0; row < 3; ++row)
        EXPECT_EQ(cellPixels(*bitmap, 0, row), cellPixels(*bitmap, 1, row)) << row;
    // Guards against a false pass: equal cells would prove nothing if all rows looked alike or
    // stayed empty, so row 0 is compared with row 1 and with row 3, which does not exist.
    EXPECT_NE(cellPixels(*bitmap, 0, 0), cellPixels(*bitmap, 0, 1));
    EXPECT_NE(cellPixels(*bitmap, 0, 0), cellPixels(*bitmap, 0, 3));
}

TEST(MatrixValue, YesNoCellsDrawOnlyWhatTheProviderAffirms)
{
    MatrixValueTable table;
    OPtr<UBitmap> red = adoptRef(new UBitmap(Point(4, 4), 0));
    {
        UOffscreen painter(red.get());
        painter.setBrush(UBrush(UColor(0xFFFF0000u)));
        painter.fillRect(Rect(0, 0, 4, 4));
    }
    table.definition().declareColumn("picture", UPlugColDef::kBitmap, 0, red);
    table.declare("mark", UPlugColDef::kCheckMark);
    table.declare("box", UPlugColDef::kCheckBox);
    // Row 0 answers yes, row 1 answers no, and row 2 gets no entries, so the provider fails there.
    for (const char8* name : { "picture", "mark", "box" }) {
        table.provider->flags[{ 0, name }] = true;
        table.provider->flags[{ 1, name }] = false;
    }
    table.value->setRowCount(3);
    UMatrixView& view = table.show();
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(300, 200), 0));
    {
        UOffscreen offscreen(bitmap.get(), view.getMatrixClient());
        view.getMatrixClient()->draw(URect(0, 0, 300, 200));
    }
    auto blank = cellPixels(*bitmap, 0, 2); // the provider fails on row 2: nothing drawn
    // The picture sits in the middle of its cell.
    BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockPremultiplied);
    // A picture of 4 by 4 centred in a cell of 40 by 16 covers x 18 to 21 and y 6 to 9. The point
    // (20, 8) lies inside it and (16, 8) just to its left.
    EXPECT_EQ(access.argb(access.row(8) + 20 * 4), 0xFFFF0000u);
    EXPECT_NE(access.argb(access.row(8) + 16 * 4), 0xFFFF0000u);
    EXPECT_EQ(cellPixels(*bitmap, 0, 1), blank);
    EXPECT_NE(cellPixels(*bitmap, 1, 0), blank);
    EXPECT_EQ(cellPixels(*bitmap, 1, 1), blank);
    // A check box is drawn in both states, and the states differ.
    EXPECT_NE(cellPixels(*bitmap, 2, 1), blank);
    EXPECT_NE(cellPixels(*bitmap, 2, 0), cellPixels(*bitmap, 2, 1));
    EXPECT_EQ(cellPixels(*bitmap, 2, 2), blank);
}

TEST(MatrixValue, EditableYesNoCellsToggleOnTheirClick)
{
    // Needed for its doubleClick answer, and declared first so that it outlives the table.
    TestEventController controller;
    MatrixValueTable table;
    table.declare("single", UPlugColDef::kCheckBox | UPlugColDef::kEdit);
    table.declare("double", UPlugColDef::kCheckBox | UPlugColDef::kEdit | UPlugColDef::kDoubleClick);
    table.declare("fixed", UPlugColDef::kCheckMark);
    table.declare("number", UPlugColDef::kCounter | UPlugColDef::kEdit);
    // Just row 1 gets data. Row 0 stays without it for the click on a failing cell further down.
    for (const char8* name : { "single", "double", "fixed", "number" })
        table.provider->flags[{ 1, name }] = false;
    table.value->setRowCount(2);
    table.show();

    EXPECT_TRUE(table.click(0, 1));
    EXPECT_TRUE((table.provider->flags[{ 1, "single" }]));
    EXPECT_TRUE(table.click(0, 1));
    EXPECT_FALSE((table.provider->flags[{ 1, "single" }]));

    // A single click leaves this column alone; the same click toggles once the controller reports
    // a double click.
    table.click(1, 1);
    EXPECT_FALSE((table.provider->flags[{ 1, "double" }]));
    controller.doubleClick = true;
    table.click(1, 1);
    EXPECT_TRUE((table.provider->flags[{ 1, "double" }]));

    // Neither a column without "edit", nor a counter, nor a cell the provider fails on.
    int32 writes = table.provider->boolWrites;
    table.click(2, 1);
    table.click(3, 1);
    table.click(0, 0);
    EXPECT_EQ(table.provider->boolWrites, writes);

    // A disabled value takes no click.
    table.value->setEnabled(false);
    table.click(0, 1);
    EXPECT_EQ(table.provider->boolWrites, writes);
}

TEST(MatrixValue, WithoutAViewTheRowsAreKeptAndTheQueriesAnswerNone)
{
    MatrixValueTable table;
    table.value->setRowCount(5);
    EXPECT_EQ(table.value->getRowCount(), 5);
    EXPECT_EQ(table.value->getSelectedRow(), -1);
    EXPECT_EQ(table.value->getValue(), 0);
    EXPECT_FALSE(table.value->isRowSelected(0));
    // Both calls have no view to act on and must simply return. The row count, and with it the
    // maximum of 5 - 1 = 4, is unaffected.
    table.value->selectRow(2);
    table.value->showCell("none", 2);
    EXPECT_EQ(table.value->getMax(), 4);

    // The view gets the kept count when it takes the definition.
    UMatrixView& view = table.show(UMatrixView::kSelect);
    EXPECT_EQ(view.getRowCount(), 5);
}

TEST(MatrixValue, TheIntegerIsTheSelectedRowOfTheView)
{
    MatrixValueTable table;
    table.value->setRowCount(6);
    UMatrixView& view = table.show(UMatrixView::kSelect);
    auto* target = new UIntValue(0, 100);
    table.value->setTarget(target, 7, true);

    // The view exists by now; without one, the value would have no selected row to report.
    table.value->setValue(3);
    EXPECT_EQ(table.value->getSelectedRow(), 3);
    EXPECT_EQ(table.value->getValue(), 3);
    // A second value replaces the selection and does not add to it, as the list of rows shows.
    table.value->setValue(1);
    std::vector<int32> rows;
    view.getSelectedRows(rows);
    EXPECT_EQ(rows, std::vector<int32> { 1 });
    EXPECT_TRUE(table.value->isRowSelected(1));

    // A row the user selects becomes the integer, limited to the rows.
    table.value->deselectRow(-1);
    EXPECT_EQ(table.value->getSelectedRow(), -1);
    table.value->selectRow(-1);
    EXPECT_EQ(table.value->getSelectedRow(), 0);
    EXPECT_TRUE(table.value->isRowSelected(5));

    // The maximum is the last row; setting it sets the row count.
    table.value->setMax(9);
    EXPECT_EQ(view.getRowCount(), 10);
    // The minimum stays 0 whatever is set, since the first row is always 0.
    table.value->setMin(4);
    EXPECT_EQ(table.value->getMin(), 0);
}

TEST(MatrixValue, TheSameRowCountRedrawsEveryRowAndKeepsTheSelection)
{
    ShownWindow shown;
    // Larger than the view's 300 by 200, so the window does not cut off any of it.
    shown.window->setSize(URect(0, 0, 400, 300), false);
    MatrixValueTable table;
    table.declare("t", UPlugColDef::kText);
    table.value->setRowCount(4);
    UMatrixView& view = table.show(UMatrixView::kSelect);
    shown.window->addSubview(IPtr<UMatrixView>(table.view).take());
    table.value->selectRow(2);

    // The whole visible client is invalidated and drawn at once.
    shown.platform->invalidated.clear();
    int32 updates = shown.platform->updates;
    table.value->setRowCount(4);
    URect visible;
    ASSERT_TRUE(view.getMatrixClient()->getVisibleRect(visible));
    UPoint topLeft(visible.left, visible.top);
    // The visible area is in client coordinates, so it is moved into the window's before it is
    // compared with what the platform recorded.
    view.getMatrixClient()->clientToWindow(topLeft);
    Rect whole(topLeft.x, topLeft.y, topLeft.x + width(visible), topLeft.y + height(visible));
    ASSERT_FALSE(shown.platform->invalidated.empty());
    // If cutting the invalidated area to the visible one gives back the whole, every visible row
    // was covered.
    EXPECT_EQ(cutTo(whole, shown.platform->invalidated.back()), whole);
    EXPECT_EQ(shown.platform->updates, updates + 1);
    EXPECT_EQ(table.value->getSelectedRow(), 2);
    EXPECT_EQ(view.getRowCount(), 4);
}

TEST(MatrixValue, ColumnsAreFoundByTheirExactName)
{
    MatrixValueTable table;
    table.declare("Bus", UPlugColDef::kText);
    table.declare("Port", UPlugColDef::kText);
    // A second column of the same name: the search returns the first, index 1. Case counts, so
    // "port" is not found.
    table.declare("Port", UPlugColDef::kCounter);
    EXPECT_EQ(table.definition().findColumn("Port"), 1);
    EXPECT_EQ(table.definition().findColumn("port"), -1);
    EXPECT_EQ(table.definition().findColumn("Bus"), 0);

    // An unknown column shows column 0 of the row.
    table.value->setRowCount(200);
    UMatrixView& view = table.show(UScrollView::kVScroll | UScrollView::kHScroll);
    table.value->showCell("nowhere", 150);
    // Runs pending updates before the visible area is read.
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    URect visible;
    view.getMatrixClient()->getVisibleRect(visible);
    // Row 150 reaches from 2400 to 2416 and has to lie wholly within the visible area. A left edge
    // of 0 shows that column 0 was chosen.
    EXPECT_LE(visible.top, 150 * kValueTestRowHeight);
    EXPECT_GE(visible.bottom, 151 * kValueTestRowHeight);
    EXPECT_EQ(visible.left, 0);
}

TEST(MatrixValue, CopiesShareTheDefinitionWhichForgetsItsOwnerWhenItGoes)
{
    MatrixValueTable table;
    table.declare("t", UPlugColDef::kText);
    OPtr<UMatrixValue> copy = adoptRef(static_cast<UMatrixValue*>(table.value->clone()));
    EXPECT_EQ(copy->getDefinition(), table.value->getDefinition());
    // The copy uses the same definition but does not become its owner; that stays the value it was
    // cloned from.
    EXPECT_EQ(copy->getDefinition()->getOwner(), table.value.get());

    // Cloning the definition itself goes deeper: the copy has its own column objects, yet still
    // reads from the same provider.
    OPtr<UPlugMatrixDef> definitionCopy = adoptRef(static_cast<UPlugMatrixDef*>(table.definition().clone()));
    EXPECT_EQ(definitionCopy->getColumnCount(), 1);
    EXPECT_NE(definitionCopy->getColumn(0), table.definition().getColumn(0));
    EXPECT_EQ(definitionCopy->getProvider(), table.provider.get());

    // Drops the original while the copy keeps the definition alive. The definition must clear its
    // owner here, or it would point to a destroyed value.
    table.value = nullptr;
    EXPECT_EQ(copy->getDefinition()->getOwner(), nullptr);
    // A row selected in a view of the shared definition reaches no value any more.
    copy->setRowCount(3);
    OPtr<UMatrixView> view = adoptRef(new UMatrixView(
        URect(0, 0, 100, 100), UMatrixView::kSelect, IPtr<UPlugMatrixDef>(copy->getDefinition()).take(), nullptr, 0, 0));
    view->select(1);
    // The copy reads the selection from the view through the shared definition, so it works
    // without an owner.
    EXPECT_EQ(copy->getSelectedRow(), 1);
}

TEST(MatrixValue, AModuleCreatesTheValueByClassId)
{
    // Made from the class id alone and used through interfaces, as a caller without the concrete
    // type would do it.
    OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject(UMatrixValue::kClassId));
    ASSERT_NE(made, nullptr);
    IMatrixValue* face = nullptr;
    ASSERT_EQ(made->queryInterface(IMatrixValue::iid, reinterpret_cast<void**>(&face)), kResultOk);
    // A successful query hands out a reference of its own, which the pointer takes over and
    // releases at the end.
    OPtr<IMatrixValue> matrix = adoptRef(face);
    matrix->setRowCount(4);
    EXPECT_EQ(matrix->getRowCount(), 4);
    IValue* value = nullptr;
    ASSERT_EQ(made->queryInterface(IValue::iid, reinterpret_cast<void**>(&value)), kResultOk);
    OPtr<IValue> held = adoptRef(value);
    // Both interfaces belong to one object: four rows set through the first give a maximum of 3
    // through the second.
    EXPECT_EQ(held->getMax(), 3);
}

} // namespace
} // namespace Quillmark::ViewTests
