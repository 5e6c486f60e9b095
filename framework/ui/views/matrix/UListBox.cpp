/*
 * Shows the states of a value as rows of a matrix view and keeps the selected row and the value in
 * step. A row is a state counted from the minimum, so value 5 with minimum 2 is row 3. Changes of
 * the value arrive in notify and refresh the matrix; a row picked in the matrix arrives in
 * selectRow, which sets the value and so leads back to notify.
 */
#include "ui/views/matrix/UListBox.h"

#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/lists/UColumn.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/ListBoxMatrixDef.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

namespace {

constexpr int32 kListBoxDefaultRowHeight = 16;
// Added to the widest state text for the column's width.
constexpr int32 kListBoxTextPadding = 6;

} // namespace

UListBox::UListBox(const URect& frame, uint32 style, const char16* title, UValue* value)
    : UControl(frame, title, value, style)
{
    UColumnList* columns = nullptr;
    if (title) {
        columns = new UColumnList(UColumnList::kMove | UColumnList::kSize);
        columns->addColumn(UMatrixView::kDefaultColumnWidth, String(title), UMatrixView::kDefaultColumnWidth);
    }
    auto* matrix = new UMatrixView(
        URect(0, 0, getWidth(), getHeight()), style, new ListBoxMatrixDef(this), columns, kTitleHeight, 0);
    // getMatrixView casts the first subview without a check, so the matrix has to be the first one
    // added.
    addSubview(matrix);
    matrix->setAttach(kAttachMask);
    UScheme* scheme = getScheme();
    int32 rowHeight = scheme ? scheme->getMetric(UScheme::kListRowHeight) : kListBoxDefaultRowHeight;
    matrix->setRowHeight(rowHeight);
    matrix->setScrollUnits(-1, rowHeight);
    updateFromValue((style & UMatrixView::kSelectAlways) != 0);
    matrix->makeCellVisible(0, getValue() - getMin());
}

UMatrixView* UListBox::getMatrixView() const
{
    return static_cast<UMatrixView*>(getFirstSubview());
}

void UListBox::notify(CmObject* sender, int32 message)
{
    if (sender != getValueObject() || message != UValue::kChanged) {
        UControl::notify(sender, message);
        return;
    }
    updateFromValue(true);
    // m_changing is up when the change came from selectRow; then the whole box is not redrawn. It
    // is lowered here, so it covers one notification.
    if (!m_changing)
        invalidate();
    m_changing = false;
    changed(UValue::kChanged);
}

// Both ends count: minimum 2 and maximum 5 make 4 states. A string list counts its strings
// instead.
int32 UListBox::stateCount()
{
    if (auto* strings = dynamic_cast<UStringListValue*>(getValueObject()))
        return strings->countStrings();
    return getMax() - getMin() + 1;
}

void UListBox::updateFromValue(bool selectRow)
{
    UMatrixView* matrix = getMatrixView();
    if (!matrix)
        return;
    matrix->setRowCount(std::max(stateCount(), 0));
    int32 row = getValue() - getMin();
    if (selectRow && matrix->getSelectedIndex() != row) {
        matrix->deselectAll();
        matrix->select(row);
    }
    UColumnList* columns = matrix->getColumnList();
    UColumn* first = columns ? columns->getColumn(0) : nullptr;
    int32 widest = widestStateText();
    // The column only grows here: a widest text of 130 against a total of 100 sets 130, while
    // shorter texts change nothing.
    if (first && widest > columns->getTotalWidth())
        columns->setColumnWidth(first->getNumber(), widest);
}

int32 UListBox::widestStateText()
{
    UScheme* scheme = getScheme();
    UFont font = scheme ? scheme->getFont(UScheme::kListFont) : UFont();
    int32 widest = 0;
    for (int32 row = 0, count = getMax() - getMin() + 1; row < count; ++row) {
        String text;
        stateText(row, text);
        widest = std::max(widest, font.getStringWidth(text.wideText()) + kListBoxTextPadding);
    }
    return widest;
}

void UListBox::selectRow(int32 row)
{
    int32 state = row + getMin();
    // Has to return before m_changing is raised, since only a notification lowers it again.
    if (state == getValue())
        return;
    m_changing = true;
    setValue(state);
}

void UListBox::stateText(int32 row, String& text)
{
    getValueObject()->textForValue(row + getMin(), text);
}

} // namespace Quillmark
