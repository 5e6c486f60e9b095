/*
 * Paints a table through the definition of its matrix view and feeds hovering, drops, context
 * menus, navigation commands and type-ahead back into both. Geometry is never stored: row edges
 * come from the view's row scale and column edges from adding up the visible column widths, so
 * drawing, hit testing and scrolling share one layout. Painting runs from draw through drawRow to
 * drawCellAt, which combines the definition's cell drawing with the focus cell's look. One edit
 * control at most is hosted; its own notification ends the edit by a posted message rather than at
 * once. Columns appear both as a position among the visible ones and as a number that identifies
 * them, and the two must not be mixed.
 */
#include "ui/views/matrix/UMatrixClient.h"

#include "base/core/geometry/Rect.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UScale.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/input/UKeySelector.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/RectCut.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <cstring>

namespace Quillmark {

QM_REGISTER_CLASS(UMatrixClient, &CmObject::metaClassRecord);

namespace {

// The screen y of the focus row a list left by the keyboard remembers; -1 when none.
int32 gMatrixRememberedRowY = -1;
// The opacity of the default focus-cell fill, of 255.
constexpr uint16 kMatrixFocusFillAlpha = 50;
// The size notification a value's own edit sends, which does not end an edit.
constexpr int32 kMatrixSizeChangedMessage = 11;

bool matrixMessageIs(FMessage& message, const char8* name)
{
    return std::strcmp(message.getName(), name) == 0;
}

} // namespace

// The state of one drawing pass.
struct UMatrixClient::DrawPass {
    UDrawPort& port;
    const URect& update;
    UFont plainFont;
    UFont boldFont;
    std::vector<UMatrixView::ColumnExtent> columns;
    bool lastExtends = false;
};

// The remembered row position is shared by all clients, so creating one forgets what another had
// stored. Without keySelection no key selector exists and getKeySelector returns null.
UMatrixClient::UMatrixClient(const URect& frame, UMatrixView* view, bool keySelection)
    : UView(frame, nullptr)
    , m_view(view)
{
    gMatrixRememberedRowY = -1;
    initColors(getScheme());
    setWantsFocus(true);
    if (keySelection)
        m_keySelector = adoptRef(new UKeySelector(this));
}

UMatrixClient::UMatrixClient()
{
    gMatrixRememberedRowY = -1;
}

// The attachment mark is not copied, so a copy calls the definition's firstAttached again when it
// is first attached. Unlike the other constructors, this one leaves the remembered row position
// alone.
UMatrixClient::UMatrixClient(const UMatrixClient& other)
    : UView(other)
    , IKeySelectorSource()
    , m_view(other.m_view)
    , m_dropAccepted(other.m_dropAccepted)
    , m_focusColumn(other.m_focusColumn)
    , m_focusRow(other.m_focusRow)
    , m_anchorRow(other.m_anchorRow)
    , m_colors(other.m_colors)
{
}

UMatrixClient::~UMatrixClient()
{
    // The edit control holds this client as a dependent, so it is detached first. Cancelling the
    // messages afterwards also drops a "ResetEditControl" that is still queued and would otherwise
    // arrive at a destroyed object.
    endEdit(false);
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<UView*>(this));
}

void UMatrixClient::initColors(UScheme* scheme)
{
    if (!scheme)
        return;
    // The order must match the colour indices of UMatrixDef, since an entry's position is the slot
    // it fills. A -1 leaves that slot as it is.
    const int32 schemeIndices[UMatrixDef::kColorCount] = { UScheme::kListBack, UScheme::kListFore, UScheme::kListSelect,
        UScheme::kListSelectText, UScheme::kListFore, UScheme::kFrameBottom, UScheme::kFrameTop, UScheme::kFocus, -1,
        -1, UScheme::kFrameBottom };
    for (int32 i = 0; i < UMatrixDef::kColorCount; ++i) {
        if (schemeIndices[i] >= 0)
            m_colors[i] = scheme->getColor(schemeIndices[i]);
    }
}

UColor& UMatrixClient::colorAt(int32 index)
{
    QM_ASSERT(index >= 0 && index < UMatrixDef::kColorCount);
    // The clamp keeps the returned reference inside the array even where the assertion does not
    // stop the program: any index past the end yields the last colour.
    return m_colors[std::clamp(index, 0, UMatrixDef::kColorCount - 1)];
}

UMatrixDef* UMatrixClient::definition() const
{
    return m_view ? m_view->getDefinition() : nullptr;
}

// Without a view the result is 0, so every style test reads as off and callers need no null check
// of their own.
uint64 UMatrixClient::style() const
{
    return m_view ? m_view->getStyle() : 0;
}

int32 UMatrixClient::extraFlags() const
{
    return m_view ? m_view->getExtraFlags() : 0;
}

bool UMatrixClient::hasCellFocus() const
{
    return (style() & UMatrixView::kCellFocus) != 0;
}

// Passing the row count gives the bottom edge of the last row, as callers take a row's bottom from
// the top of the row after it. The result is 0 without a view.
int32 UMatrixClient::rowTop(int32 row)
{
    int32 top = 0;
    if (m_view)
        m_view->getRowScale()->getItemPosition(row, top);
    return top;
}

// A y below the last row can still give a row index, but inside is then false; callers must test
// inside before using the row. A negative y gives -1.
int32 UMatrixClient::rowAt(int32 y, bool& inside)
{
    int32 row = -1;
    inside = false;
    if (!m_view || y < 0)
        return row;
    // Rows beyond the scale's listed items have its default size; the index is good for both.
    m_view->getRowScale()->getIndexAt(y, row);
    inside = row >= 0 && row < m_view->getRowCount();
    return row;
}

// With left 200, width 80 and a client 400 wide, the last column ends at 400 if it extends and at
// 280 if not. Columns before the last always end at left plus width.
int32 UMatrixClient::columnRight(int32 left, int32 width, int32 position, int32 count)
{
    bool last = position == count - 1;
    if (last && m_view && m_view->lastColumnExtends())
        return getWidth();
    return left + width;
}

// Edit control

void UMatrixClient::endEdit(bool refocus)
{
    if (!m_editControl)
        return;
    // The member is emptied before any outside call, so a nested endEdit finds nothing to do,
    // while the local pointer keeps the control alive until the removal is finished.
    IPtr<UView> control = std::move(m_editControl);
    m_editing = false;
    control->removeDependent(this);
    UWindow* window = getWindow();
    // The window must not keep a view as its focus view once that view is removed.
    if (window && window->getFocusView() == control.get())
        window->setFocusView(nullptr);
    // The subview's reference comes back with the removal.
    if (removeSubview(control))
        control->release();
    if (refocus && wantsFocus())
        takeFocus();
}

// Two references are in play: the caller's, held by m_editControl, and a second one added for the
// subview list, which endEdit releases once the removal succeeds. A previous edit is ended first.
// The refocus flag counts only when view is null, because a new control may take the focus itself.
void UMatrixClient::setEditControl(UView* view, bool takeFocus, bool refocus)
{
    endEdit(!view && refocus);
    if (!view)
        return;
    m_editControl = adoptRef(view);
    m_editing = true;
    view->addDependent(this);
    view->addRef();
    addSubview(view);
    if (takeFocus)
        view->takeFocus();
}

void UMatrixClient::notify(CmObject* changed, int32 message)
{
    // The control is still inside its own notification here, so removing it now could destroy it
    // while its code runs. The posted message brings handleMessage to endEdit(true) later. It is
    // posted for the UView pointer, the same one the destructor cancels messages for.
    if (m_editControl && changed == m_editControl.get() && message != kMatrixSizeChangedMessage) {
        if (FMessenger* messenger = FMessenger::instance())
            messenger->postMessage(static_cast<UView*>(this), new FMessage("ResetEditControl"));
        return;
    }
    UView::notify(changed, message);
}

// Geometry

bool UMatrixClient::hitTest(const UPoint& point, int32& column, int32& row, URect& cell)
{
    // The column returned is the column's number, not its position, so it must not be passed to
    // getCellRect or makeCellVisible. Zeros are also what a miss leaves behind, so only the return
    // value tells a miss from the first cell.
    column = 0;
    row = 0;
    cell = URect();
    bool inside = false;
    int32 hitRow = rowAt(point.y, inside);
    if (!inside)
        return false;
    std::vector<UMatrixView::ColumnExtent> columns;
    m_view->getVisibleColumns(columns);
    int32 count = int32(columns.size());
    int32 left = 0;
    for (int32 position = 0; position < count; ++position) {
        int32 right = columnRight(left, columns[position].width, position, count);
        if (right > getWidth() && right <= point.x)
            return false;
        // A column owns its left edge but not its right one: with widths 50 and 70, x = 49 hits
        // the first column and x = 50 the second.
        if (right > point.x) {
            column = columns[position].number;
            row = hitRow;
            // The visible width is brought into client coordinates by subtracting the frame's left
            // edge. With 300 visible and the client scrolled to left = -100, cells are cut at 400.
            int32 limit = m_view->getVisibleWidth() - getFrame().left;
            cell = URect(left, rowTop(hitRow), std::min(right, limit), rowTop(hitRow + 1));
            return true;
        }
        left = right;
    }
    return false;
}

// Takes a position among the visible columns. The row is not checked against the row count. A
// column that starts beyond the visible right edge returns false, though out has been filled by
// then.
bool UMatrixClient::getCellRect(int32 columnPosition, int32 row, URect& out)
{
    if (!m_view)
        return false;
    std::vector<UMatrixView::ColumnExtent> columns;
    m_view->getVisibleColumns(columns);
    int32 count = int32(columns.size());
    if (columnPosition < 0 || columnPosition >= count)
        return false;
    int32 left = 0;
    for (int32 position = 0; position < columnPosition; ++position)
        left += columns[position].width;
    int32 right = std::min(columnRight(left, columns[columnPosition].width, columnPosition, count),
        m_view->getVisibleWidth() - getFrame().left);
    out = URect(left, rowTop(row), right, rowTop(row + 1));
    return right >= left;
}

void UMatrixClient::makeCellVisible(int32 columnPosition, int32 row)
{
    if (!m_view)
        return;
    std::vector<UMatrixView::ColumnExtent> columns;
    m_view->getVisibleColumns(columns);
    URect cell(0, rowTop(row), 0, rowTop(row + 1));
    for (int32 position = 0; position < int32(columns.size()); ++position) {
        if (position == columnPosition) {
            cell.right = cell.left + columns[position].width;
            break;
        }
        cell.left += columns[position].width;
    }
    URect visible;
    getVisibleRect(visible);
    // When more than a tenth of the cell's width already shows, its horizontal extent is replaced
    // by the visible one, so only vertical scrolling remains. For a cell 200 wide, 21 visible
    // pixels are enough and 20 are not.
    if ((extraFlags() & UMatrixView::kKeepHorizontalPosition) && cell.overlapWidth(visible) > width(cell) / 10) {
        cell.left = visible.left;
        cell.right = visible.right;
    }
    // A row reaching below the visible part is stretched to the full visible height, which only
    // fits with the row at the top. With 0 to 100 visible, a row at 120 to 140 becomes 120 to 220.
    if (cell.bottom > visible.bottom)
        cell.bottom = cell.top + height(visible);
    makeRectVisible(cell, 0);
}

void UMatrixClient::invalidateRow(int32 row)
{
    if (!m_view || !isShown())
        return;
    // Rows may have gone since the focus row was set, so it is pulled back to the last row; with
    // no rows it becomes -1.
    m_focusRow = std::min(m_focusRow, m_view->getRowCount() - 1);
    invalidate(URect(0, rowTop(row), getWidth(), rowTop(row + 1)));
}

void UMatrixClient::rememberRowPosition()
{
    UPoint top(0, rowTop(m_focusRow));
    clientToScreen(top);
    gMatrixRememberedRowY = top.y;
}

int32 UMatrixClient::getRememberedRowY()
{
    return gMatrixRememberedRowY;
}

void UMatrixClient::setRememberedRowY(int32 y)
{
    gMatrixRememberedRowY = y;
}

bool UMatrixClient::closeOwningWindow(UWindow* window)
{
    if (!window)
        return false;
    if (window->isTypeOf("UModalDialog", true)) {
        // The temporary value serves as the sender of the notification, and the owning pointer
        // drops this function's reference on return.
        OPtr<UValue> button = adoptRef(new UValue);
        button->setTag(1);
        button->setValue(1.0);
        window->notify(button, UValue::kChanged);
        return true;
    }
    if (window->isTypeOf("UPopupWindow", true))
        return window->deferClose();
    return false;
}

// Drawing

bool UMatrixClient::draw(const URect& update)
{
    UMatrixDef* def = definition();
    if (!m_view || !def)
        return UView::draw(update);
    int32 rowCount = m_view->getRowCount();
    // The row count can shrink between two passes. After the clamp, lists with toggled selection
    // put the focus on row 0 if it was nowhere, so the keyboard has a row to act on.
    m_focusRow = std::min(m_focusRow, rowCount - 1);
    if ((extraFlags() & UMatrixView::kToggleSelection) && m_focusRow < 0 && rowCount > 0)
        m_focusRow = 0;
    // Only the update is drawn: the texts of a row drawn again over its pixels outside it
    // would thicken, as nothing fills a row's background there first.
    UDrawPort port(this);
    port.setClipRect(update);
    UScheme* scheme = getScheme();
    DrawPass pass { port, update, scheme ? scheme->getFont(UScheme::kListFont) : UFont(), UFont(), {}, false };
    pass.boldFont = pass.plainFont;
    pass.boldFont.addStyle(UFont::kBold);
    port.setFont(pass.plainFont);
    m_view->getVisibleColumns(pass.columns);
    pass.lastExtends = m_view->lastColumnExtends();
    def->beginDraw(update);
    for (int32 row = 0; row < rowCount; ++row) {
        URect rowRect(0, rowTop(row), getWidth(), rowTop(row + 1));
        // The definition is told of each row passed, drawn or not, so that it can keep step
        // between beginDraw and endDraw. With rows 20 high and an update from 40 to 80, rows 0 and
        // 1 are only skipped, 2 and 3 are drawn, and row 4 ends the loop.
        if (rowRect.bottom <= update.top) {
            def->skipRow();
            continue;
        }
        if (rowRect.top >= update.bottom)
            break;
        drawRow(pass, row, rowRect);
        def->skipRow();
    }
    def->endDraw();
    // Drawn after the rows, as the row and cell fills would otherwise cover the lines.
    drawVerticalLines(pass, update);
    return UView::draw(update);
}

// The rectangle is a copy because the bottom line takes a pixel from it: later fills and cells use
// the reduced height and leave the line standing. With double lines the top edge gets the first
// line colour and the bottom edge the second.
void UMatrixClient::drawRow(DrawPass& pass, int32 row, URect rowRect)
{
    UDrawPort& port = pass.port;
    if (style() & UMatrixView::kHLines) {
        bool doubleLines = (style() & UMatrixView::kDoubleLines) != 0;
        if (doubleLines) {
            port.setPen(UPen(m_colors[UMatrixDef::kLineColor1]));
            port.moveTo(Point(rowRect.left, rowRect.top));
            port.lineTo(Point(rowRect.right, rowRect.top));
        }
        port.setPen(UPen(m_colors[doubleLines ? UMatrixDef::kLineColor2 : UMatrixDef::kLineColor1]));
        port.moveTo(Point(rowRect.left, rowRect.bottom - 1));
        port.lineTo(Point(rowRect.right, rowRect.bottom - 1));
        rowRect.bottom -= 1;
    }
    if ((extraFlags() & UMatrixView::kStripedRows) && (row % 2) == 1) {
        port.setBrush(UBrush(m_colors[UMatrixDef::kStripedRowColor]));
        port.fillRect(rowRect);
    }
    bool selected = m_view->isSelected(row);
    int32 shortFill = (extraFlags() & UMatrixView::kShortFills) ? 1 : 0;
    // The definition is asked first, and only for selected rows; returning true replaces the
    // standard selection fill.
    if (selected && !definition()->drawRowBackground(port, rowRect, row)) {
        port.setBrush(UBrush(m_colors[UMatrixDef::kSelectColor]));
        port.fillRect(URect(rowRect.left, rowRect.top, rowRect.right, rowRect.bottom - shortFill));
    }
    int32 count = int32(pass.columns.size());
    int32 left = 0;
    for (int32 position = 0; position < count && left < pass.update.right; ++position) {
        const UMatrixView::ColumnExtent& column = pass.columns[position];
        bool extends = position == count - 1 && pass.lastExtends;
        int32 right = extends ? getWidth() : left + column.width;
        URect cell(left, rowRect.top, right - ((style() & UMatrixView::kHLines) ? 1 : 0), rowRect.bottom);
        bool sorted = isSortedColumn(column.number);
        bool bold = (selected && (extraFlags() & UMatrixView::kBoldSelectedRows))
            || (sorted && (extraFlags() & UMatrixView::kBoldSortedColumn))
            || (column.number == 0 && (extraFlags() & UMatrixView::kBoldFirstColumn));
        port.setFont(bold ? pass.boldFont : pass.plainFont);
        int32 textColor = sorted ? UMatrixDef::kSortedTextColor : UMatrixDef::kForeColor;
        port.setPen(UPen(m_colors[selected ? UMatrixDef::kSelectTextColor : textColor]));
        // The clip is the part of the cell inside the update, so long text cannot run into the
        // next column. It is set back to the whole update after each cell.
        port.setClipRect(cutTo(cell, pass.update));
        drawCellAt(pass, row, column.number, cell, extends);
        port.setClipRect(pass.update);
        left = right;
    }
}

bool UMatrixClient::isSortedColumn(int32 number) const
{
    // With neither flag set every column counts as sorted, so drawRow gives all unselected text
    // the sorted colour. Bold is unaffected, as drawRow tests its flag separately.
    if (!(extraFlags() & (UMatrixView::kColourSortedColumn | UMatrixView::kBoldSortedColumn)))
        return true;
    UColumnList* columns = m_view->getColumnList();
    if (!columns)
        return false;
    int32 sorting = columns->getSortingColumn();
    // While no sorting column is set, the column numbered 0 is treated as the sorted one.
    if (sorting < 0)
        return number == 0;
    // Only the low 16 bits of the two numbers are compared.
    return columns->hasFlags(UColumnList::kSort) && int16(sorting) == int16(number);
}

void UMatrixClient::drawCellAt(DrawPass& pass, int32 row, int32 number, const URect& cell, bool lastExtends)
{
    UMatrixDef* def = definition();
    bool focused = hasFocus();
    // The cell needs the keyboard focus or the style that always shows it, and loses its mark
    // during an edit. The column is compared by number, so m_focusColumn must hold a number too.
    bool isFocusCell = hasCellFocus() && (focused || (style() & UMatrixView::kAlwaysShowFocusCell)) && !m_editing
        && row == m_focusRow && number == m_focusColumn;
    if (!isFocusCell) {
        def->drawCell(pass.port, cell, number, row);
        return;
    }
    // If the focus and selection colours are equal, the cell would vanish in a selected row, so a
    // third colour is used.
    int32 focusIndex = UMatrixDef::kFocusColor;
    if (!focused)
        focusIndex = UMatrixDef::kUnfocusedColor;
    else if (m_colors[UMatrixDef::kFocusColor] == m_colors[UMatrixDef::kSelectColor])
        focusIndex = UMatrixDef::kFocusOnSelectColor;
    int32 shortFill = (extraFlags() & UMatrixView::kShortFills) ? 1 : 0;
    // This opaque fill goes under the content and therefore comes before drawCell. The translucent
    // one further down goes over the content, and only when the definition's drawFocusCell returns
    // false.
    if (extraFlags() & UMatrixView::kFillFocusCell) {
        pass.port.setBrush(UBrush(m_colors[focusIndex]));
        pass.port.fillRect(URect(cell.left, cell.top, cell.right, cell.bottom - shortFill));
        def->drawCell(pass.port, cell, number, row);
        def->drawFocusCell(pass.port, cell, number, row);
        return;
    }
    def->drawCell(pass.port, cell, number, row);
    if (def->drawFocusCell(pass.port, cell, number, row))
        return;
    UColor fill(StandardColor(19));
    if (UScheme* scheme = getScheme())
        scheme->getColorOrStandard("matrixcellfocuscolor", StandardColor(19), fill);
    // Multiplying by 257 spreads an 8-bit value over 16 bits, as 255 * 257 = 65535. Here 50
    // becomes 12850, about a fifth of full opacity.
    fill.set(fill.getRed(), fill.getGreen(), fill.getBlue(), kMatrixFocusFillAlpha * 257);
    pass.port.setBrush(UBrush(fill));
    // The fill is one pixel wider than the cell, except in an extending last column, which has no
    // neighbour to its right.
    pass.port.fillRect(URect(cell.left, cell.top, cell.right + (lastExtends ? 0 : 1), cell.bottom));
}

void UMatrixClient::drawVerticalLines(DrawPass& pass, const URect& update)
{
    uint64 bits = style();
    if (!(bits & (UMatrixView::kVLines | UMatrixView::kFullHeightVLines)))
        return;
    int32 end = (bits & UMatrixView::kFullHeightVLines) ? getHeight() : rowTop(m_view->getRowCount());
    if (update.top >= end)
        return;
    int32 count = int32(pass.columns.size());
    int32 right = 0;
    // Each line sits on the last pixel of its column: widths 50 and 70 give lines at x = 49 and
    // 119, and double lines add 50 and 120. An extending last column gets none, as its right edge
    // is the client's own.
    for (int32 position = 0; position < count; ++position) {
        if (position == count - 1 && pass.lastExtends)
            break;
        right += pass.columns[position].width;
        if (right > update.right)
            break;
        // An edge exactly at the update's left is kept, because the second of two double lines
        // falls on that pixel.
        if (right < update.left)
            continue;
        pass.port.setPen(UPen(m_colors[UMatrixDef::kLineColor1]));
        pass.port.moveTo(Point(right - 1, update.top));
        pass.port.lineTo(Point(right - 1, end));
        if (bits & UMatrixView::kDoubleLines) {
            pass.port.setPen(UPen(m_colors[UMatrixDef::kLineColor2]));
            pass.port.moveTo(Point(right, update.top));
            pass.port.lineTo(Point(right, end));
        }
    }
}

// Attachment, hovering and drag and drop

void UMatrixClient::adaptBackgroundToDialog()
{
    UWindow* window = getWindow();
    UScheme* scheme = getScheme();
    UColor dialogBack;
    if (!window || window->getWindowType() != UWindow::kModal || !scheme
        || !scheme->findNamedColor("listDialogBackColor", dialogBack))
        return;
    // A background the definition set stays.
    UColor& back = m_colors[UMatrixDef::kBackColor];
    if (back == scheme->getColor(UScheme::kListBack))
        back = dialogBack;
}

// The order matters: the dialog colour is settled first, then the definition has its calls, and
// only then is the background handed to the view, with whatever colour the slot holds by that
// time. firstAttached runs once per object, the other calls on each attachment.
bool UMatrixClient::attached(UView* parent)
{
    bool result = UView::attached(parent);
    adaptBackgroundToDialog();
    UMatrixDef* def = definition();
    if (!def)
        return result;
    if (!m_wasAttached) {
        m_wasAttached = true;
        def->firstAttached();
    }
    def->viewChanged();
    m_view->setBackground(UBrush(m_colors[UMatrixDef::kBackColor]));
    UWindow* window = getWindow();
    // The focus is taken only if no view in the window has it, so attaching a list does not steal
    // it.
    if (window && !window->getFocusView() && wantsFocus())
        window->setFocusView(this);
    def->attachChanged(true);
    return result;
}

bool UMatrixClient::removed(UView* parent)
{
    bool result = UView::removed(parent);
    if (UMatrixDef* def = definition())
        def->attachChanged(false);
    return result;
}

void UMatrixClient::onMove()
{
    // Moving the client, as scrolling does, ends an edit without taking the focus back, unless the
    // style keeps the control.
    if (!(style() & UScrollView::kKeepEditControl))
        endEdit(false);
    UView::onMove();
}

bool UMatrixClient::onMouseMove(UPoint& p)
{
    UMatrixDef* def = definition();
    if (!def || !m_view->isEnabled())
        return true;
    int32 column = -1;
    int32 row = -1;
    URect cell;
    // Outside the cells the definition is not told anything; it hears -1 for both only when the
    // mouse leaves the client.
    if (!hitTest(p, column, row, cell))
        return false;
    return def->mouseOver(column, row);
}

bool UMatrixClient::onMouseLeave(UPoint&)
{
    UMatrixDef* def = definition();
    if (def && m_view->isEnabled())
        def->mouseOver(-1, -1);
    return true;
}

void UMatrixClient::cellUnderMouse(int32& column, int32& row)
{
    UPoint mouse;
    getMousePos(mouse);
    URect cell;
    // A failed hitTest leaves 0 in both outputs, which would name the first cell, so they are
    // overwritten with -1.
    if (!hitTest(mouse, column, row, cell)) {
        column = -1;
        row = -1;
    }
}

bool UMatrixClient::onDragOver(CmObject* data)
{
    m_dropAccepted = false;
    UMatrixDef* def = definition();
    if (!def || !(style() & UMatrixView::kDropTarget))
        return false;
    int32 column = -1;
    int32 row = -1;
    cellUnderMouse(column, row);
    // The definition is also asked when the mouse is outside the cells, with -1 for both, and its
    // answer decides whether the drag is accepted.
    m_dropAccepted = def->dragOver(data, column, row);
    return m_dropAccepted;
}

int32 UMatrixClient::onDrop(CmObject* data)
{
    UMatrixDef* def = definition();
    if (!def || !(style() & UMatrixView::kDropTarget))
        return 0;
    int32 column = -1;
    int32 row = -1;
    cellUnderMouse(column, row);
    // A drop outside the cells still reaches the definition, with -1 for column and row.
    def->drop(data, column, row);
    return 2;
}

// Messages

int32 UMatrixClient::handleMessage(FMessage& message)
{
    UMatrixDef* def = definition();
    if (matrixMessageIs(message, "ResetEditControl")) {
        endEdit(true);
        return 1;
    }
    if (matrixMessageIs(message, "RequestFocus")) {
        takeFocus();
        return 1;
    }
    if (matrixMessageIs(message, "MenuSelect"))
        return def ? def->handleMessage(message) : 0;
    // Handled as Ctrl+Space, the same key that the "Toggle Selection" command produces.
    if (matrixMessageIs(message, "FocusHit"))
        return onKeyDown(UKeyCode(0, UKeyCode::kSpaceKey, UKeyCode::kCtrl)) ? 1 : 0;
    if (matrixMessageIs(message, "Interpret")) {
        CmObject* object = message.getObject("Action");
        if (!object || !object->isTypeOf("GAction", true))
            return 0;
        auto* action = static_cast<GAction*>(object);
        return action->getCategory() == "Navigate" && sendNavigationKey(action->getName()) ? 1 : 0;
    }
    if (matrixMessageIs(message, "ContextMenu")) {
        CmObject* where = message.getObject("Where");
        if (!def || !where || !where->isTypeOf("UPoint", true))
            return 0;
        UPoint point(*static_cast<UPoint*>(where));
        int32 column = -1;
        int32 row = -1;
        URect cell;
        // A point outside the cells leaves the message untouched and unhandled. For a hit, the
        // definition gets the point relative to the cell: (130, 45) in a cell starting at (120,
        // 40) is sent as (10, 5).
        if (!hitTest(point, column, row, cell))
            return 0;
        message.setInt("Column", column);
        message.setInt("Row", row);
        message.setObject("CellPoint", new UPoint(point.x - cell.left, point.y - cell.top), true);
        message.setObject("CellRect", new URect(cell), true);
        return def->handleMessage(message);
    }
    return UView::handleMessage(message) != 0 ? 1 : 0;
}

bool UMatrixClient::sendNavigationKey(const ConstString& name)
{
    struct NavigationKey {
        const char8* name;
        uint8 key;
        uint8 modifiers;
    };
    // "Back" and "Fore" move by row like "Up" and "Down". A name not listed returns false, so the
    // command is reported as unhandled.
    static constexpr NavigationKey kNavigationKeys[] = { { "Left", UKeyCode::kLeftKey, 0 },
        { "Right", UKeyCode::kRightKey, 0 }, { "Up", UKeyCode::kUpKey, 0 }, { "Down", UKeyCode::kDownKey, 0 },
        { "Back", UKeyCode::kUpKey, 0 }, { "Fore", UKeyCode::kDownKey, 0 },
        { "Toggle Selection", UKeyCode::kSpaceKey, UKeyCode::kCtrl } };
    for (const NavigationKey& entry : kNavigationKeys) {
        if (name == entry.name)
            return onKeyDown(UKeyCode(0, entry.key, entry.modifiers));
    }
    return false;
}

// Type-ahead source

bool UMatrixClient::getCurrentItem(int32& index, void*&, String& text)
{
    if (!m_view || m_view->getRowCount() == 0)
        return false;
    // With nothing selected the search starts from row 0. The text compared is that of column 0.
    index = std::max(m_view->getSelectedIndex(), 0);
    UMatrixDef* def = definition();
    return def && def->getCellText(index, text, 0);
}

bool UMatrixClient::getNextItem(int32& index, void*, String& text)
{
    if (!m_view || m_view->getRowCount() == 0)
        return false;
    // The index wraps round: in 5 rows, 4 is followed by 0. As long as there are rows this never
    // signals an end, so the caller has to notice when it is back at its start.
    index = index + 1 >= m_view->getRowCount() ? 0 : index + 1;
    UMatrixDef* def = definition();
    return def && def->getCellText(index, text, 0);
}

void UMatrixClient::selectItem(int32 index, void*, int32)
{
    if (!m_view || index < 0 || index >= m_view->getRowCount())
        return;
    // The old selection is cleared first, so the found row ends up as the only one selected. An
    // index outside the rows has already returned and leaves the selection unchanged.
    m_view->deselectAll();
    m_view->makeCellVisible(0, index);
    m_view->select(index);
}

} // namespace Quillmark
