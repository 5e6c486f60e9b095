/*
 * Draws and edits table cells whose content stays in a data provider and is asked for whenever a
 * cell needs it. The column index given to a cell method is turned into a column object, whose
 * kind selects text, row number or yes/no handling and whose flags govern editing. Text editing
 * takes two steps: editTextCell remembers the cell and opens the view's editor, and notify later
 * writes the result to that remembered cell. A successful write invalidates the row, so it is
 * drawn again from the provider.
 */
#include "ui/views/matrix/UPlugMatrixDef.h"

#include "base/core/geometry/Rect.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/matrix/IMatrixDataProvider.h"
#include "ui/views/matrix/UMatrixValue.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/matrix/UPlugColDef.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

// Pixels between a text cell's edges and its text.
constexpr int32 kPlugCellTextInset = 3;
constexpr int32 kPlugCheckBoxSize = 13;

// Without a controller this answers false, so columns that demand a double click then ignore the
// mouse.
bool isDoubleClickNow()
{
    IViewEventController* controller = viewEventController();
    return controller && controller->isDoubleClick();
}

} // namespace

UPlugMatrixDef::UPlugMatrixDef(UMatrixValue* owner)
    : m_owner(owner)
{
    m_columns.setOwnership(CmContainer::kOwned);
}

// The edited cell is not copied: m_editRow and m_editColumn start at -1, so an editor opened
// through the original never writes through the copy.
UPlugMatrixDef::UPlugMatrixDef(const UPlugMatrixDef& other)
    : UMatrixDef(other)
    , m_provider(other.m_provider)
    , m_owner(other.m_owner)
    , m_columns(other.m_columns)
    , m_rowCount(other.m_rowCount)
{
}

UPlugMatrixDef::~UPlugMatrixDef() = default;

void UPlugMatrixDef::declareColumn(const char8* name, uint32 kindAndFlags, int32 alignment, UBitmap* bitmap)
{
    m_columns.add(new UPlugColDef(name, kindAndFlags, alignment, bitmap));
}

int32 UPlugMatrixDef::findColumn(const char8* name) const
{
    String wanted(name);
    for (int32 index = 0; index < m_columns.count(); ++index) {
        if (getColumn(index)->getName().compare(wanted, ConstString::kCaseSensitive) == 0)
            return index;
    }
    return -1;
}

// Callers rely on the null for a bad index; notify, for one, passes -1 here as long as no editor
// was opened.
UPlugColDef* UPlugMatrixDef::getColumn(int32 index) const
{
    if (index < 0 || index >= m_columns.count())
        return nullptr;
    return static_cast<UPlugColDef*>(m_columns.at(index));
}

// Nothing is invalidated here, so cells already on screen change only when they are next drawn.
void UPlugMatrixDef::setProvider(IMatrixDataProvider* provider)
{
    m_provider = provider;
}

// A missing owner counts as disabled: cells are then drawn in the inactive colour and cannot be
// edited.
bool UPlugMatrixDef::isOwnerEnabled() const
{
    return m_owner && m_owner->isEnabled();
}

bool UPlugMatrixDef::drawCell(UDrawPort& port, const URect& cell, int32 column, int32 row)
{
    UPlugColDef* found = getColumn(column);
    UMatrixView* view = getView();
    if (!m_provider || !view || !found)
        return true;
    UScheme* scheme = view->getScheme();
    if (!isOwnerEnabled() && scheme)
        port.getFont().setColor(scheme->getColor(UScheme::kDataFieldForeInactive));
    const char8* name = found->getName().narrowText();
    Rect area(cell.left, cell.top, cell.right, cell.bottom);
    if (found->getKind() == UPlugColDef::kText) {
        const char16* text = nullptr;
        if (m_provider->getText(row, name, text) == kResultOk && text)
            port.drawString(text, area, found->getAlignment(), kPlugCellTextInset);
        return true;
    }
    // The counter needs no data from the provider: rows count from 0, so row 0 shows "1" and row 9
    // shows "10".
    if (found->getKind() == UPlugColDef::kCounter) {
        String number;
        number.printf("%d", row + 1);
        port.drawString(number.wideText(), area, found->getAlignment(), kPlugCellTextInset);
        return true;
    }
    bool yes = false;
    if (m_provider->getBool(row, name, yes) == kResultOk)
        drawBoolCell(port, cell, *found, row, yes);
    return true;
}

// Uses the view unchecked, so it may be called only after drawCell has found one. A check box is
// drawn for both states, while a check mark or bitmap appears only for yes.
void UPlugMatrixDef::drawBoolCell(UDrawPort& port, const URect& cell, const UPlugColDef& column, int32 row, bool yes)
{
    UMatrixView* view = getView();
    UScheme* scheme = view->getScheme();
    bool enabled = isOwnerEnabled();
    switch (column.getKind()) {
    case UPlugColDef::kCheckBox:
        if (!scheme)
            return;
        scheme->drawCheckBox(port, cell, yes ? 1 : 0, UColor(kGray50), scheme->getColor(UScheme::kListBack),
            enabled ? UColor(kBlue) : scheme->getColor(UScheme::kDataFieldForeInactive), kPlugCheckBoxSize);
        return;
    case UPlugColDef::kCheckMark:
        if (!yes || !scheme)
            return;
        if (!enabled)
            scheme->drawCheckMark(port, cell, scheme->getColor(UScheme::kDataFieldForeInactive));
        else
            scheme->drawCheckMark(port, cell,
                getColor(view->isSelected(row) ? UMatrixDef::kSelectTextColor : UMatrixDef::kSortedTextColor));
        return;
    case UPlugColDef::kBitmap: {
        UBitmap* bitmap = column.getBitmap();
        if (!yes || !bitmap)
            return;
        // Centres the bitmap: 16 pixels in a cell 40 wide start 12 from its left edge. A bitmap
        // wider than the cell gets a negative offset and sticks out on both sides.
        Point at(cell.left + (width(cell) - bitmap->getWidth()) / 2, cell.top + (height(cell) - bitmap->getHeight()) / 2);
        port.drawBitmapAt(bitmap, at, 0);
        return;
    }
    default:
        return;
    }
}

bool UPlugMatrixDef::editCell(const URect& cell, int32 column, int32 row, bool byKeyboard)
{
    UPlugColDef* found = getColumn(column);
    // The helpers below use m_provider without testing it again, so this check has to come first.
    if (!isOwnerEnabled() || !m_provider || !found || !found->hasFlag(UPlugColDef::kEdit))
        return false;
    switch (found->getKind()) {
    case UPlugColDef::kText:
        return editTextCell(cell, column, *found, row, byKeyboard);
    case UPlugColDef::kCounter:
        return false;
    default:
        if (byKeyboard)
            return false;
        return toggleBoolCell(*found, row);
    }
}

bool UPlugMatrixDef::editTextCell(
    const URect& cell, int32 columnIndex, const UPlugColDef& column, int32 row, bool byKeyboard)
{
    const char16* text = nullptr;
    if (m_provider->getText(row, column.getName().narrowText(), text) != kResultOk || !text)
        return false;
    UMatrixView* view = getView();
    if (!view || (column.hasFlag(UPlugColDef::kDoubleClick) && !byKeyboard && !isDoubleClickNow()))
        return false;
    // The cell must be stored before the editor opens, because notify has no other way to know
    // where the text belongs.
    m_editRow = row;
    m_editColumn = columnIndex;
    view->editText(cell, text, this, 0, column.getAlignment());
    return true;
}

bool UPlugMatrixDef::toggleBoolCell(const UPlugColDef& column, int32 row)
{
    const char8* name = column.getName().narrowText();
    bool yes = false;
    if (m_provider->getBool(row, name, yes) != kResultOk)
        return false;
    // Unlike in editTextCell there is no keyboard exception, since editCell has already turned
    // keyboard moves away.
    if (column.hasFlag(UPlugColDef::kDoubleClick) && !isDoubleClickNow())
        return false;
    // The click counts as taken even when the provider refuses the new state; only the redraw
    // depends on success.
    if (m_provider->setBool(row, name, !yes) == kResultOk && getView())
        getView()->invalidateRow(row);
    return true;
}

void UPlugMatrixDef::notify(CmObject* sender, int32 message)
{
    UPlugColDef* column = getColumn(m_editColumn);
    // Only a string value arriving while a text column is remembered is treated as editor output;
    // other senders go to the base class.
    if (!sender || !sender->isTypeOf("UStringValue", true) || !column || column->getKind() != UPlugColDef::kText) {
        UMatrixDef::notify(sender, message);
        return;
    }
    if (message != UValue::kChanged || !m_provider)
        return;
    String text;
    static_cast<UValue*>(sender)->toText(text);
    text.toWideString();
    if (m_provider->setText(m_editRow, column->getName().narrowText(), text.wideText()) == kResultOk && getView())
        getView()->invalidateRow(m_editRow);
}

bool UPlugMatrixDef::select(int32 row)
{
    if (m_owner)
        m_owner->takeSelection(row);
    return true;
}

// The count is handed over on each attachment, because keepRowCount only stores it and does not
// tell a view that is already set.
void UPlugMatrixDef::setMatrixView(UMatrixView* view)
{
    UMatrixDef::setMatrixView(view);
    if (view)
        view->setRowCount(m_rowCount);
}

} // namespace Quillmark
