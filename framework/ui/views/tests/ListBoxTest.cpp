/*
 * Checks that a list box over an integer value shows one row per possible value and keeps row and
 * value in step in both directions.
 */
#include "ui/views/matrix/UListBox.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixDef.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewTests {
namespace {

TEST(ListBox, TheRowsAreTheValuesStatesAndAClickSetsTheValue)
{
    SchemeApplication application;
    // The range 2 to 5 gives four rows, and a row's value is its index plus the minimum, so row 1
    // reads 3.
    OPtr<UIntValue> value = adoptRef(new UIntValue(2, 5));
    value->setValue(4);
    OPtr<UListBox> box = adoptRef(new UListBox(URect(0, 0, 200, 150), UMatrixView::kSelect, nullptr, value));
    UMatrixView* matrix = box->getMatrixView();
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->getRowCount(), 4);
    EXPECT_EQ(matrix->getSelectedIndex(), -1);
    String text;
    EXPECT_TRUE(matrix->getDefinition()->getCellText(1, text, 0));
    EXPECT_EQ(std::u16string(text.wideText()), u"3");

    // A point in the top row, which stands for the minimum, 2.
    UPoint firstRow(10, 2);
    matrix->getMatrixClient()->onMouseDown(firstRow);
    EXPECT_EQ(value->getValue(), 2);
    EXPECT_EQ(matrix->getSelectedIndex(), 0);

    value->setValue(5);
    // The box hears of a changed value through deferred updates, so they are run before the
    // selection is read: 5 - 2 = 3.
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(matrix->getSelectedIndex(), 3);
    std::vector<int32> rows;
    matrix->getSelectedRows(rows);
    EXPECT_EQ(rows, std::vector<int32> { 3 });
}

} // namespace
} // namespace Quillmark::ViewTests
