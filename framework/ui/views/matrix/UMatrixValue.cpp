/*
 * Presents a matrix view as an integer value whose number is the selected row. Almost every
 * operation goes through the plug definition to the view it is attached to, so the view holds the
 * real state while there is one. Without a view, queries give fixed answers or the row count kept
 * by the definition, and most changes do nothing. The definition refers back to this value as its
 * owner, a link that the destructor cuts.
 */
#include "ui/views/matrix/UMatrixValue.h"

#include "base/core/object/MetaClass.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/matrix/UPlugMatrixDef.h"

namespace Quillmark {

namespace {

// A module creates matrix values by class id only; it gets the value's IValue.
FUnknown* createMatrixValue()
{
    // The cast decides which interface pointer callers receive, so they may treat the result as an
    // IValue.
    return static_cast<IValue*>(new UMatrixValue);
}

MetaClass matrixValueClass { nullptr, createMatrixValue, &UMatrixValue::kClassId };

} // namespace

UMatrixValue::UMatrixValue()
    : UIntValue(0, 1)
    , m_definition(adoptRef(new UPlugMatrixDef(this)))
{
}

// The copy shares the definition and therefore also the view. The definition's owner remains the
// original value.
UMatrixValue::UMatrixValue(const UMatrixValue& other)
    : UIntValue(other)
    , m_definition(other.m_definition)
{
}

UMatrixValue::~UMatrixValue()
{
    // A copy or a view may keep the definition: it must not reach this value any more.
    if (m_definition->getOwner() == this)
        m_definition->setOwner(nullptr);
}

// Only IMatrixValue is answered here; other ids go to the base class.
tresult UMatrixValue::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMatrixValue>(iid, this, obj))
        return kResultOk;
    return UIntValue::queryInterface(iid, obj);
}

UMatrixView* UMatrixValue::view() const
{
    return m_definition->getView();
}

// Read from the view, not from the stored integer. Without a view this gives 0, whereas
// getSelectedRow gives -1.
int32 UMatrixValue::getValue()
{
    UMatrixView* shown = view();
    return shown ? shown->getSelectedIndex() : 0;
}

// Replaces the whole selection in the view; the stored integer is not written here but in
// takeSelection.
void UMatrixValue::setValue(int32 row)
{
    UMatrixView* shown = view();
    if (!shown)
        return;
    shown->deselectAll();
    shown->select(row);
}

void UMatrixValue::setMax(int32 maximum)
{
    // The maximum is the last row index, so 9 makes 10 rows.
    if (UMatrixView* shown = view())
        shown->setRowCount(maximum + 1);
}

void UMatrixValue::setEnabled(bool enabled)
{
    if (enabled == isEnabled())
        return;
    UIntValue::setEnabled(enabled);
    if (UMatrixView* shown = view())
        shown->invalidateRow(-1);
}

// The opposite direction to setValue: stores the row and tells the target, without touching the
// view's selection.
void UMatrixValue::takeSelection(int32 row)
{
    UIntValue::setValue(row);
    notifyTarget();
}

// IMatrixValue

void UMatrixValue::setProvider(IMatrixDataProvider* provider)
{
    m_definition->setProvider(provider);
}

void UMatrixValue::setRowCount(int32 count)
{
    UMatrixView* shown = view();
    // An unchanged count still repaints, since the rows may have new contents.
    if (count == getRowCount()) {
        if (shown)
            shown->invalidateRow(-1);
        return;
    }
    if (shown)
        shown->setRowCount(count);
    // Kept in the definition as well, so getRowCount can answer without a view.
    m_definition->keepRowCount(count);
}

void UMatrixValue::invalidateRow(int32 row)
{
    if (UMatrixView* shown = view())
        shown->invalidateRow(row);
}

void UMatrixValue::selectRow(int32 row)
{
    UMatrixView* shown = view();
    if (!shown)
        return;
    // Row -1 stands for all rows, here and in deselectRow.
    if (row == -1)
        shown->selectAll();
    else
        shown->select(row);
}

void UMatrixValue::deselectRow(int32 row)
{
    UMatrixView* shown = view();
    if (!shown)
        return;
    if (row == -1)
        shown->deselectAll();
    else
        shown->deselect(row);
}

int32 UMatrixValue::getRowCount()
{
    UMatrixView* shown = view();
    return shown ? shown->getRowCount() : m_definition->getKeptRowCount();
}

bool UMatrixValue::isRowSelected(int32 row)
{
    UMatrixView* shown = view();
    return shown && shown->isSelected(row);
}

int32 UMatrixValue::getSelectedRow()
{
    UMatrixView* shown = view();
    return shown ? shown->getSelectedIndex() : -1;
}

void UMatrixValue::showCell(const char8* column, int32 row)
{
    UMatrixView* shown = view();
    if (!shown)
        return;
    int32 position = m_definition->findColumn(column);
    // An unknown column name falls back to the first position, so the row is still brought into
    // view.
    shown->makeCellVisible(position < 0 ? 0 : position, row);
}

} // namespace Quillmark
