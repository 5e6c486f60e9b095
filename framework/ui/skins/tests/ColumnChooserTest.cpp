/*
 * Drives the column chooser over a three-column list and checks what ends up in that list. The
 * controller's buttons and width field are values found by tag, so a test presses them by setting
 * values, once the view is built from a template or from inside a scripted dialog. With in-place
 * editing the given list changes at once and Cancel must undo it; otherwise a copy is edited and
 * OK carries it over.
 */
#include "ui/skins/dialogs/UColumnsController.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/controller/FController.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/window/ModalAnswerPolicy.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Quillmark {
namespace {

constexpr const char8* kListSkin = R"(<skin>
<templates>
  <template name="Columns" size="0,0,220,320">
    <view name="columns" size="0,0,200,300"/>
  </template>
</templates>
</skin>)";

// The arrangement of a list: title, width and visibility of each column in order.
std::vector<std::string> arrangement(const UColumnList& list)
{
    // The order of the strings is the order of the columns, so a move shows up as well as a new
    // width. A hidden "Size" column of width 30 reads "Size:30:hidden".
    std::vector<std::string> out;
    for (int32 i = 0; i < list.getColumnCount(); ++i) {
        UColumn* column = list.getColumn(i);
        String title(column->getDisplayTitle());
        out.push_back(std::string(title.narrowText()) + ":" + std::to_string(column->getWidth())
            + (column->isVisible() ? "" : ":hidden"));
    }
    return out;
}

// A list of "Name" (not hideable), "Size" and "Date", and a chooser over it.
struct ColumnChooser : ::testing::Test {
    ColumnChooser()
    {
        UApplicationSchemes::setCurrentScheme(application.scheme);
        columns->addColumn(120, String(u"Name"), -1, UColumnList::kAddNotHideable);
        // The 30 is the minimum width of this column, to which a typed width of 10 is raised
        // later.
        columns->addColumn(100, String(u"Size"), 30);
        columns->addColumn(90, String(u"Date"));
        columns->setAutosaveName("chooser-test");
    }
    // The body of the destructor runs before the members go, so the current scheme is cleared
    // while application still exists.
    ~ColumnChooser() override { UApplicationSchemes::setCurrentScheme(nullptr); }

    OPtr<UColumnsController> chooser(bool editInPlace)
    {
        return adoptRef(new UColumnsController(columns.get(), editInPlace));
    }
    static void press(UColumnsController& controller, int32 tag, int32 value = 1)
    {
        // As a control does: the value tells its target.
        controller.getValueByTag(tag)->setValueNotify(value, true);
        // A button goes back to 0 after its press. The width field keeps its number, since a 0
        // there would itself be an edit.
        if (tag != UColumnsController::kWidthTag)
            controller.getValueByTag(tag)->setValueNotify(0, true);
    }
    static bool enabled(UColumnsController& controller, int32 tag) { return controller.getValueByTag(tag)->isEnabled(); }

    ViewTests::SchemeApplication application;
    OPtr<UColumnList> columns = adoptRef(new UColumnList(UColumnList::kMove | UColumnList::kSize | UColumnList::kHideable));
    const std::vector<std::string> original { "Name:120", "Size:100", "Date:90" };
};

TEST_F(ColumnChooser, EditsInPlaceAndCancelPutsBackOrderWidthsAndVisibility)
{
    UIWizard holder;
    holder.loadDescriptionFromText(kListSkin, int32(std::strlen(kListSkin)));
    OPtr<UColumnsController> controller = chooser(true);
    EXPECT_EQ(controller->getWorkList(), columns.get());
    OPtr<UView> view = holder.createView("Columns", controller.get());
    ASSERT_TRUE(view);
    UMatrixView* list = controller->getListView();
    ASSERT_NE(list, nullptr);
    // There is one row for each column of the edited list; the two columns are the chooser's own,
    // the box and the name.
    EXPECT_EQ(list->getRowCount(), 3);
    EXPECT_EQ(list->getColumnList()->getColumnCount(), 2);

    press(*controller, UColumnsController::kHideTag);
    EXPECT_EQ(arrangement(*columns), original) << "no selected row: nothing";

    list->select(1);
    EXPECT_EQ(controller->getValueByTag(UColumnsController::kWidthTag)->getValue(), 100);
    EXPECT_FALSE(enabled(*controller, UColumnsController::kShowTag));
    EXPECT_TRUE(enabled(*controller, UColumnsController::kHideTag));
    EXPECT_TRUE(enabled(*controller, UColumnsController::kUpTag));
    EXPECT_TRUE(enabled(*controller, UColumnsController::kDownTag));
    press(*controller, UColumnsController::kHideTag);
    EXPECT_TRUE(enabled(*controller, UColumnsController::kShowTag));
    // Size moves from row 1 to row 2 and the selection goes with it, so the width typed below
    // still lands on Size.
    press(*controller, UColumnsController::kDownTag);
    EXPECT_EQ(list->getSelectedIndex(), 2);
    EXPECT_FALSE(enabled(*controller, UColumnsController::kDownTag)) << "the last row";
    press(*controller, UColumnsController::kWidthTag, 10);
    EXPECT_EQ(arrangement(*columns), (std::vector<std::string> { "Name:120", "Date:90", "Size:30:hidden" }))
        << "edited in place; the width kept at its minimum";

    EXPECT_FALSE(controller->editCell(UColumnsController::kNameColumn, 0)) << "a single click on a name";
    // The click is accepted although Name stays visible. After the move above, row 1 is Date, and
    // row 3 lies past the last of the three rows.
    EXPECT_TRUE(controller->editCell(UColumnsController::kBoxColumn, 0));
    EXPECT_TRUE(columns->getColumn(0)->isVisible()) << "not hideable";
    EXPECT_TRUE(controller->editCell(UColumnsController::kBoxColumn, 1));
    EXPECT_FALSE(columns->getColumn(1)->isVisible());
    EXPECT_FALSE(controller->editCell(UColumnsController::kBoxColumn, 3));

    // Has the move, the new width and both hidden columns to undo.
    press(*controller, UColumnsController::kCancelTag);
    EXPECT_EQ(arrangement(*columns), original);
    EXPECT_STREQ(columns->getAutosaveName().narrowText(), "chooser-test");
}

TEST_F(ColumnChooser, ACopyIsEditedAndOkWritesItBack)
{
    UIWizard holder;
    holder.loadDescriptionFromText(kListSkin, int32(std::strlen(kListSkin)));
    OPtr<UColumnsController> controller = chooser(false);
    EXPECT_NE(controller->getWorkList(), columns.get());
    OPtr<UView> view = holder.createView("Columns", controller.get());
    ASSERT_TRUE(view);
    // Row 2 is Date. Up takes it to row 1 with the selection still on it, so the next press hides
    // Date and not Size.
    controller->getListView()->select(2);
    press(*controller, UColumnsController::kUpTag);
    press(*controller, UColumnsController::kHideTag);
    EXPECT_EQ(arrangement(*columns), original) << "the given list waits for OK";
    press(*controller, UColumnsController::kOkTag);
    EXPECT_EQ(arrangement(*columns), (std::vector<std::string> { "Name:120", "Date:90:hidden", "Size:100" }));
    EXPECT_STREQ(columns->getAutosaveName().narrowText(), "chooser-test");
}

TEST_F(ColumnChooser, TheDialogIsBuiltFromItsOwnTemplateAndCancelRestores)
{
    bool wasScripted = ModalAnswerPolicy::setScripted(true);
    OPtr<UColumnsController> controller = chooser(true);
    std::u16string title;
    // Stays at -1 if the script does not reach the list, which tells that apart from a dialog
    // without rows.
    int32 rows = -1;
    // The script acts as the user while the dialog is open, so it must be set before the call that
    // opens it. It refers to locals of this test and has to be replaced before they go out of
    // scope.
    ModalAnswerPolicy::WindowScript previous = ModalAnswerPolicy::setWindowScript([&](UWindow& window) {
        title = window.getName().wideText();
        // A gtest ASSERT needs a function that returns void, so a missing list is handled by hand
        // here.
        UMatrixView* list = controller->getListView();
        if (!list)
            return false;
        rows = list->getRowCount();
        list->select(2);
        press(*controller, UColumnsController::kHideTag);
        EXPECT_FALSE(columns->getColumn(2)->isVisible());
        press(*controller, UColumnsController::kCancelTag);
        return true;
    });
    controller->openChooseColumnsDialog();
    ModalAnswerPolicy::setWindowScript(previous);
    ModalAnswerPolicy::setScripted(wasScripted);
    EXPECT_EQ(title, u"Choose Columns");
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(arrangement(*columns), original);
    // The view goes with the dialog, and the controller must not keep a pointer to it.
    EXPECT_EQ(controller->getListView(), nullptr);
}

// What the column header's "More..." runs: the dialog on the list, edited in place.
TEST_F(ColumnChooser, ChoosingColumnsRunsTheDialogOnTheList)
{
    bool wasScripted = ModalAnswerPolicy::setScripted(true);
    std::u16string title;
    ModalAnswerPolicy::WindowScript previous = ModalAnswerPolicy::setWindowScript([&](UWindow& window) {
        title = window.getName().wideText();
        // Closes without pressing a button, and with nothing edited the list must come out as it
        // went in.
        window.close();
        return true;
    });
    UColumnsController::chooseColumns(*columns);
    ModalAnswerPolicy::setWindowScript(previous);
    ModalAnswerPolicy::setScripted(wasScripted);
    EXPECT_EQ(title, u"Choose Columns");
    EXPECT_EQ(arrangement(*columns), original);
}

} // namespace
} // namespace Quillmark
