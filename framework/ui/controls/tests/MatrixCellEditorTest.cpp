/*
 * Checks how a click or a keyboard move on a matrix cell leads to an in-place editor, and how the
 * edited value travels back. The fixture registers an editor maker that the matrix code uses while
 * a test runs. A test declares columns on the definition and fills the provider first, then shows
 * the table, because the view's columns are built from the definition at that point. Clicks go
 * straight to the matrix client, and the open editor is read back from the view. The last test
 * bypasses the provider and lets a recording definition receive the change.
 */
#include "ui/controls/celleditors/MatrixCellEditors.h"

#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/tests/RecordingPlatformMenu.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/optionmenu/UOptionMenu.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixValue.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/matrix/UPlugColDef.h"
#include "ui/views/matrix/UPlugMatrixDef.h"
#include "ui/views/tests/MatrixTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark::ControlTests {
namespace {

constexpr int32 kEditorColumnWidth = 50;
constexpr int32 kEditorRowHeight = 16;

// A matrix value with its provider shown in a view in the fixture's window; the cell
// editors are installed for the test's life.
struct MatrixCellEditorFixture : ControlFixture {
    // The registered pointer refers to a member of this fixture. The constructor body runs after
    // the members exist and the destructor body before they go, so the pointer does not outlive
    // the object it names.
    MatrixCellEditorFixture() { setMatrixCellEditorMaker(&editors); }
    ~MatrixCellEditorFixture() override { setMatrixCellEditorMaker(nullptr); }

    // Declare the columns before calling this: one view column is added for each that the
    // definition has now.
    UMatrixView& showTable(int32 rows)
    {
        value->setProvider(provider);
        value->setRowCount(rows);
        UPlugMatrixDef& definition = *value->getDefinition();
        auto* columns = new UColumnList(UColumnList::kSize);
        for (int32 index = 0; index < definition.getColumnCount(); ++index)
            columns->addColumn(kEditorColumnWidth, String(u""));
        view = show(adoptRef(new UMatrixView(
            URect(0, 0, 300, 200), 0, IPtr<UPlugMatrixDef>(value->getDefinition()).take(), columns, 0, 0)));
        view->setRowHeight(kEditorRowHeight);
        return *view;
    }
    // The point lies 5 pixels inside the cell, so column 1, row 1 is (55, 21). This relies on
    // equal column widths and the row height set in showTable().
    bool click(int32 column, int32 row)
    {
        UPoint p(column * kEditorColumnWidth + 5, row * kEditorRowHeight + 5);
        return view->getMatrixClient()->onMouseDown(p);
    }
    // The result is null both when no editor is open and when one of another type is, so a
    // non-null result checks the kind of editor too.
    template<class T>
    T* editor()
    {
        return dynamic_cast<T*>(view->getEditControl());
    }

    MatrixCellEditors editors;
    OPtr<UMatrixValue> value = adoptRef(new UMatrixValue);
    OPtr<ViewTests::TableProvider> provider = adoptRef(new ViewTests::TableProvider);
    UMatrixView* view = nullptr;
};

TEST_F(MatrixCellEditorFixture, ATextCellOpensAnEditorWhoseTextGoesBackToTheProvider)
{
    UPlugMatrixDef& definition = *value->getDefinition();
    definition.declareColumn("name", UPlugColDef::kText | UPlugColDef::kEdit, ULabel::kRight, nullptr);
    definition.declareColumn("note", UPlugColDef::kText | UPlugColDef::kEdit | UPlugColDef::kDoubleClick,
        ULabel::kLeft, nullptr);
    definition.declareColumn("fixed", UPlugColDef::kText, ULabel::kLeft, nullptr);
    provider->texts[{ 1, "name" }] = u"alpha";
    provider->texts[{ 1, "note" }] = u"n";
    provider->texts[{ 1, "fixed" }] = u"f";
    showTable(2);

    EXPECT_TRUE(click(0, 1));
    auto* edit = editor<UTextEdit>();
    ASSERT_NE(edit, nullptr);
    String text;
    edit->getText(text);
    EXPECT_EQ(text.narrowText(), std::string("alpha"));
    EXPECT_EQ(edit->getJustification(), ULabel::kRight) << "the column's alignment";
    // Setting the text on the editor's value object writes to the provider at once, with no need
    // to close the editor first.
    edit->getValueObject()->setText(u"beta");
    EXPECT_EQ((provider->texts[{ 1, "name" }]), u"beta");

    // The open editor is removed first, so the null checks that follow tell that the clicks opened
    // nothing.
    view->setEditControl(nullptr, false);
    click(2, 1);
    EXPECT_EQ(view->getEditControl(), nullptr) << "a column without \"edit\"";
    click(1, 1);
    EXPECT_EQ(view->getEditControl(), nullptr) << "\"doubleclick\" wants a double click";
    platform.doubleClick = true;
    // The mouse state is put on the cell that click(1, 1) hits, so position and double click
    // agree.
    controller.setMouseState(UPoint(55, 21), 0);
    click(1, 1);
    EXPECT_NE(editor<UTextEdit>(), nullptr);
    // Row 0 has no text in the provider. The click opens nothing there and also closes the editor
    // left open by the double click.
    click(0, 0);
    EXPECT_EQ(view->getEditControl(), nullptr) << "a cell the provider fails on";
}

TEST_F(MatrixCellEditorFixture, AKeyboardMovePassesYesNoCellsByWithoutTogglingThem)
{
    UPlugMatrixDef& definition = *value->getDefinition();
    definition.declareColumn("on", UPlugColDef::kCheckBox | UPlugColDef::kEdit, ULabel::kLeft, nullptr);
    provider->flags[{ 0, "on" }] = false;
    showTable(1);
    URect cell(0, 0, kEditorColumnWidth, kEditorRowHeight);
    // The last argument marks a move by keyboard. With true the cell declines and keeps its flag,
    // so walking through a row changes no data; with false the same call flips false to true and
    // reports the cell as handled.
    EXPECT_FALSE(definition.editCell(cell, 0, 0, true));
    EXPECT_FALSE((provider->flags[{ 0, "on" }]));
    EXPECT_TRUE(definition.editCell(cell, 0, 0, false));
    EXPECT_TRUE((provider->flags[{ 0, "on" }]));
}

// A definition that records what its in-place editors tell it.
class RecordingDefinition : public UMatrixDef {
public:
    void notify(CmObject* sender, int32 message) override
    {
        if (message == UValue::kChanged)
            values.push_back(static_cast<UValue*>(sender)->getValue());
    }
    std::vector<int32> values;
};

TEST_F(MatrixCellEditorFixture, AListOfTextsIsEditedByAnOptionMenuThatSetsItsCell)
{
    auto* definition = new RecordingDefinition;
    view = show(adoptRef(new UMatrixView(URect(0, 0, 300, 200), 0, definition, nullptr, 0, 0)));
    view->setRowCount(3);
    // The null entry ends the list, which leaves three choices numbered from 0.
    const char16* texts[] = { u"low", u"mid", u"high", nullptr };
    OPtr<UStringListValue> choice = adoptRef(new UStringListValue(texts));
    URect cell(0, 16, 100, 32);
    // The value is given tag 5 and state 1 before its editor opens. The editor frame is the cell
    // from 16 to 32, extended by the overhang at the top and the bottom.
    definition->editWithValue(choice, 5, 1, cell, nullptr);
    auto* menu = editor<UOptionMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getFrame().top, 16 - MatrixCellEditors::kEditorOverhang);
    EXPECT_EQ(menu->getFrame().bottom, 32 + MatrixCellEditors::kEditorOverhang);
    EXPECT_EQ(menu->getStyle(), MatrixCellEditors::kListEditorStyle);
    EXPECT_EQ(choice->getValue(), 1) << "the initial state";
    EXPECT_EQ(choice->getTag(), 5);

    MenuTest::Recording recording;
    // The scripted answer stands in for the user's pick in the popup: item 2 is the third text, so
    // the value becomes 2.
    recording.script().popupAnswer = [](UMenu& shown) { return shown.getItem(2); };
    UPoint inside(5, 5);
    menu->onMouseDown(inside);
    EXPECT_EQ(choice->getValue(), 2);
    ASSERT_FALSE(definition->values.empty());
    // Only the last entry is compared, because setting the initial state may have been recorded as
    // well.
    EXPECT_EQ(definition->values.back(), 2) << "the definition hears the choice";

    OPtr<UIntValue> number = adoptRef(new UIntValue(0, 10));
    definition->editWithValue(number, 1, 4, cell, nullptr);
    EXPECT_TRUE(number->isMark15()) << "a number moves in steps";
}

} // namespace
} // namespace Quillmark::ControlTests
