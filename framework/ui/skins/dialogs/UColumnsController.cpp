/*
 * Runs the dialog in which the user reorders, shows, hides and sizes the columns of a column list.
 * The controller creates the dialog's list view, whose definition passes drawing, clicks and
 * selection back to it, while the buttons and the width field reach it as values through notify.
 * Edits go to m_workList, and its change notice redraws the view. m_otherList is the backup or the
 * target, depending on the mode, and is used only when the dialog is confirmed or cancelled. At
 * start-up chooseColumns is installed as the column views' chooser, and it is removed again at the
 * end.
 */
#include "ui/skins/dialogs/UColumnsController.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/core/object/OPtr.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/lists/UColumnView.h"
#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixDef.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/UWindow.h"

#include <cstring>

namespace Quillmark {

namespace {

constexpr uint64 kListStyle = UScrollView::kVScroll | UScrollView::kBorder | UMatrixView::kSelect | UMatrixView::kExclusive
    | UMatrixView::kSelectAlways | UMatrixView::kSingleClickSelection;
constexpr uint16 kListFlags = UColumnList::kMove | UColumnList::kSize;
constexpr int32 kBoxColumnWidth = 20;
constexpr int32 kNameColumnWidth = 100;
constexpr int32 kBoxSize = 13;
constexpr int32 kCrossInset = 3;
constexpr int32 kBoxFrameType = 7;

constexpr const char8* kChooserTemplateText = R"(<skin><templates>
<template name="chooseColumnsDlg" title="Choose Columns">
  <col style="equalsize">
    <decor style="dialogframe">
      <col>
        <row><label title="Select the columns you want to display."/></row>
        <row>
          <view name="columns" size="0,0,200,300"/>
          <col margin="0" style="equalsize">
            <button name="up" title="Move Up"/>
            <button name="down" title="Move Down"/>
            <button name="show" title="Show"/>
            <button name="hide" title="Hide"/>
          </col>
        </row>
        <row>
          <label title="Width of selected column (in pixels):"/>
          <edit name="width" style="border" size="0,0,40,0"/>
        </row>
      </col>
    </decor>
    <align style="right" attach="all">
      <row attach="bottom left right" margin="0">
        <button name="ok" title="OK" attach="right"/>
        <button name="cancel" title="Cancel" attach="right"/>
      </row>
    </align>
  </col>
</template>
</templates></skin>)";

// The chooser's list: its cells, clicks and selection go to the controller.
class ColumnsListDef : public UMatrixDef {
public:
    // Keeps a plain reference, so the controller has to outlive the matrix view that uses this
    // definition.
    explicit ColumnsListDef(UColumnsController& controller)
        : m_controller(controller)
    {
    }
    bool drawCell(UDrawPort& port, const URect& rect, int32 column, int32 row) override
    {
        m_controller.drawCell(port, rect, column, row);
        return true;
    }
    bool editCell(const URect&, int32 column, int32 row, bool) override { return m_controller.editCell(column, row); }
    // The selection decides what the buttons may do, so they are refreshed with each newly
    // selected row.
    bool select(int32 row) override
    {
        m_controller.updateButtons(row);
        return true;
    }

private:
    UColumnsController& m_controller;
};

// Without a current event controller the click counts as a single one.
bool isDoubleClick()
{
    IViewEventController* controller = viewEventController();
    return controller && controller->isDoubleClick();
}

} // namespace

UColumnsController::UColumnsController(UColumnList* columns, bool editInPlace)
    : m_editInPlace(editInPlace)
{
    QM_ASSERT(columns, "the column chooser needs a column list");
    // Assigned, not copy-made: the copy keeps the autosave name and width provider, so that
    // writing it back keeps them on the list too.
    IPtr<UColumnList> copy(adoptRef(new UColumnList).get());
    *copy = *columns;
    // In place, the caller's list is the one edited and the copy is the backup; otherwise the copy
    // is edited and the caller's list waits for "ok". The rest of the class can then work on
    // m_workList without asking for the mode.
    m_workList = editInPlace ? IPtr<UColumnList>(columns) : copy;
    m_otherList = editInPlace ? copy : IPtr<UColumnList>(columns);
    // Undone in the destructor; the caller's list can live on after the controller and must not
    // notify a destroyed one.
    m_workList->addDependent(this);
    addValue(this, kUpTag, "up");
    addValue(this, kDownTag, "down");
    addValue(this, kShowTag, "show");
    addValue(this, kHideTag, "hide");
    addValue(this, kOkTag, "ok");
    addValue(this, kCancelTag, "cancel");
    addIntValue(0, kMaxWidth, this, kWidthTag, "width");
}

UColumnsController::~UColumnsController()
{
    m_workList->removeDependent(this);
}

// Answers one element per dialog run: once m_listView is set, a second element of the same name
// gets nothing. openChooseColumnsDialog clears the pointer afterwards, so the next run can make a
// new view.
UView* UColumnsController::createView(UIElement* element)
{
    if (!element || m_listView || std::strcmp(element->getName().narrowText(), kListViewName) != 0)
        return nullptr;
    auto* columns = new UColumnList(kListFlags);
    columns->addColumn(kBoxColumnWidth, String(), -1, UColumnList::kAddNotTranslated);
    columns->addColumn(kNameColumnWidth, String(), -1, UColumnList::kAddNotTranslated);
    const URect frame(static_cast<UIViewElement*>(element)->getSize());
    m_listView = new UMatrixView(frame, kListStyle, new ColumnsListDef(*this), columns, 0, 0);
    // One row for each column, hidden ones included, so a row index is also a position in
    // m_workList.
    m_listView->setRowCount(m_workList->getColumnCount());
    return m_listView;
}

void UColumnsController::drawCell(UDrawPort& port, const URect& rect, int32 column, int32 row)
{
    UColumn* shown = m_workList->getColumn(row);
    if (!shown)
        return;
    if (column != kBoxColumn) {
        port.drawString(shown->getDisplayTitle().wideText(), rect, Graphics::kAlignLeft, 0);
        return;
    }
    UScheme* scheme = m_listView ? m_listView->getScheme() : nullptr;
    if (!scheme)
        return;
    // Centres the box in the cell. In a cell 20 wide the offset is (20 - 13) / 2 = 3, so the box
    // covers 3 to 16, and the cross, inset by 3 on each side, covers 6 to 13.
    int32 left = rect.left + (rect.right - rect.left - kBoxSize) / 2;
    int32 top = rect.top + (rect.bottom - rect.top - kBoxSize) / 2;
    URect box(left, top, left + kBoxSize, top + kBoxSize);
    scheme->drawFrame(port, box, kBoxFrameType, nullptr);
    if (!shown->isVisible())
        return;
    URect cross(box.left + kCrossInset, box.top + kCrossInset, box.right - kCrossInset, box.bottom - kCrossInset);
    // The inactive color marks a column that toggleVisibility will refuse to hide.
    bool hideable = shown->hasFlags(UColumn::kHideable);
    scheme->drawCross(port, cross, scheme->getColor(hideable ? UScheme::kDataFieldFore : UScheme::kLabelColorInactive));
}

// A single click in the box toggles the column, while the name takes a double click, so that a
// plain click on a name only selects the row.
bool UColumnsController::editCell(int32 column, int32 row)
{
    if (row < 0 || row >= m_workList->getColumnCount())
        return false;
    if (column == kNameColumn && !isDoubleClick())
        return false;
    toggleVisibility(row);
    return true;
}

void UColumnsController::toggleVisibility(int32 row)
{
    UColumn* column = m_workList->getColumn(row);
    if (!column || !column->hasFlags(UColumn::kHideable))
        return;
    // The set holds column numbers, not rows. A number stays with its column while moveSelected
    // changes the position, so after a move the row must not be used as an index here.
    BitSet numbers;
    m_workList->getVisibleColumns(numbers);
    if (numbers.isSet(column->getNumber()))
        numbers.clear(column->getNumber());
    else
        numbers.set(column->getNumber());
    m_workList->setVisibleColumns(numbers);
    // The column's visibility has just changed, so "show" and "hide" have to swap their enabled
    // state.
    updateButtons(row);
}

void UColumnsController::updateButtons(int32 row)
{
    UColumn* column = m_workList->getColumn(row);
    if (!column)
        return;
    getValueByTag(kWidthTag)->setValue(column->getWidth());
    getValueByTag(kShowTag)->setEnabled(!column->isVisible());
    getValueByTag(kHideTag)->setEnabled(column->isVisible());
    bool movable = column->hasFlags(UColumn::kMovable);
    // The first row cannot go up nor the last one down: of 5 columns, row 0 has no "up" and row 4
    // no "down".
    getValueByTag(kUpTag)->setEnabled(movable && row > 0);
    getValueByTag(kDownTag)->setEnabled(movable && row < m_workList->getColumnCount() - 1);
}

void UColumnsController::moveSelected(int32 step)
{
    int32 row = m_listView ? m_listView->getSelectedIndex() : -1;
    int32 target = row + step;
    // The row needs its own test. Without a selection it is -1, and a step of 1 would give target
    // 0, which passes the range test; the test also keeps a missing list view from being used
    // below.
    if (row < 0 || target < 0 || target >= m_workList->getColumnCount())
        return;
    m_workList->moveColumn(row, target);
    // The selection follows the moved column, so pressing the button again moves the same column
    // further.
    m_listView->select(target);
    m_listView->makeCellVisible(0, target);
    updateButtons(target);
}

void UColumnsController::closeDialog()
{
    UDesktop* desktop = UDesktop::instance();
    if (UWindow* window = desktop ? desktop->findWindowByController(static_cast<CmObject*>(this)) : nullptr)
        window->close();
}

// Serves two kinds of sender: the edited list, which only causes a redraw, and the dialog's
// values, which are told apart by tag. The order of the tests matters, since "ok" and "cancel"
// must work without a selected row and the width may be zero.
void UColumnsController::notify(CmObject* sender, int32 message)
{
    if (sender == m_workList.get()) {
        // The list can change before the view is attached to a window; then there is nothing to
        // redraw.
        if (m_listView && m_listView->getWindow())
            m_listView->invalidateRow(-1);
        return;
    }
    // The type is checked before the cast below, because a notice can come from an object that is
    // no value.
    if (message != UValue::kChanged || !sender || !sender->isTypeOf("UValue", true))
        return;
    auto* value = static_cast<UValue*>(sender);
    int32 tag = value->getTag();
    if (tag == kOkTag || tag == kCancelTag) {
        // A button's value falling back to zero is a change as well, and it must not trigger the
        // action a second time.
        if (value->getValue() == 0)
            return;
        // Only two of the four cases copy anything. In place, "ok" finds the edits already made;
        // on a copy, "cancel" just leaves the caller's list untouched.
        if (tag == kOkTag && !m_editInPlace) {
            *m_otherList = *m_workList;
            m_otherList->changed(1);
        } else if (tag == kCancelTag && m_editInPlace) {
            *m_workList = *m_otherList;
            m_workList->changed(1);
        }
        closeDialog();
        return;
    }
    int32 row = m_listView ? m_listView->getSelectedIndex() : -1;
    if (row < 0)
        return;
    // Handled before the zero test further down, since zero is within the field's range and not a
    // released button.
    if (tag == kWidthTag) {
        if (UColumn* column = m_workList->getColumn(row))
            m_workList->setColumnWidth(column->getNumber(), value->getValue());
        return;
    }
    if (value->getValue() == 0)
        return;
    if (tag == kUpTag || tag == kDownTag)
        moveSelected(tag == kUpTag ? -1 : 1);
    else if (tag == kShowTag || tag == kHideTag)
        toggleVisibility(row);
}

void UColumnsController::openChooseColumnsDialog()
{
    // Keeps the controller alive until the end of this function, even if the dialog lets go of its
    // last other reference; m_listView is still written after the run.
    IPtr<UColumnsController> held(this);
    UIWizard* previous = UIWizard::current();
    {
        // A holder of its own for the built-in template, current while the dialog runs.
        UIWizard holder;
        UIWizard::setCurrent(&holder);
        holder.loadDescriptionFromText(kChooserTemplateText, int32(std::strlen(kChooserTemplateText)));
        holder.runModalDialog(kTemplateName, this, 0, nullptr, 0);
    }
    UIWizard::setCurrent(previous);
    // The view went with the dialog, so the pointer would dangle, and createView would refuse to
    // make a view for the next run.
    m_listView = nullptr;
}

// The list is edited in place, so the views that show it follow each step while the dialog is
// open. The chooser lives just for this call, as the dialog is modal.
void UColumnsController::chooseColumns(UColumnList& list)
{
    OPtr<UColumnsController> chooser = adoptRef(new UColumnsController(&list, true));
    chooser->openChooseColumnsDialog();
}

namespace {

bool installColumnChooser(OneTimeProcedure&)
{
    UColumnView::setColumnChooser(UColumnsController::chooseColumns);
    return true;
}

bool removeColumnChooser(OneTimeProcedure&)
{
    // After this no column view can call into the chooser any more.
    UColumnView::setColumnChooser(nullptr);
    return true;
}

OneTimeProcedure columnChooserStart { true, installColumnChooser, "UColumnsController", 50 };
OneTimeProcedure columnChooserEnd { false, removeColumnChooser, "UColumnsController", 50 };

} // namespace

} // namespace Quillmark
