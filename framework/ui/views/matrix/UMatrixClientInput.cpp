/*
 * Turns mouse, keyboard and focus events of the matrix client into selection, focus-cell and edit
 * changes. A press or key is offered to the definition early on and goes on only while nobody has
 * consumed it; a true result ends the event. Clicks run from the hit test through row selection,
 * which may track a drag in its own loop, to double-click handling and finally editing. Keys split
 * into a selection path and a cell-focus path, depending on the style and extra flags. Both share
 * m_focusRow, m_focusColumn and m_anchorRow, where -1 means no row and the anchor is the fixed end
 * of a Shift or drag range.
 */
#include "ui/views/environment/IViewEventController.h"
#include "base/core/geometry/Rect.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/input/UKeySelector.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/window/UWindow.h"

#include "base/runtime/valueobjects/UScale.h"
#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The pause after the drag selection scrolled, in milliseconds.
constexpr int32 kMatrixDragScrollPause = 100;
// The button notification tag Escape sends to a closing window.
constexpr int32 kMatrixCancelTag = -1;

// Without an event controller this answers 0, so callers see a press with no modifiers.
int32 matrixModifiers()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getModifierState() : 0;
}

bool matrixIsNavigationKey(uint8 key)
{
    switch (key) {
    case UKeyCode::kTabKey:
    case UKeyCode::kEndKey:
    case UKeyCode::kHomeKey:
    case UKeyCode::kUpKey:
    case UKeyCode::kDownKey:
    case UKeyCode::kPageUpKey:
    case UKeyCode::kPageDownKey:
    case UKeyCode::kLeftKey:
    case UKeyCode::kRightKey:
        return true;
    default:
        return false;
    }
}

// The position of the focus column among the visible columns; the last when it is hidden.
int32 matrixFocusPosition(const std::vector<UMatrixView::ColumnExtent>& columns, int32 focusColumn)
{
    // The search stops one short of the end, so a column that is not found yields the last
    // position without a separate check. With visible columns 0, 2 and 5, column 2 gives 1 and a
    // hidden column 3 gives 2. An empty list gives 0, which is no valid index, so callers must
    // test the size before indexing.
    int32 position = 0;
    while (position < int32(columns.size()) - 1 && columns[position].number != focusColumn)
        ++position;
    return position;
}

} // namespace

// Mouse

bool UMatrixClient::onMouseDown(UPoint& p)
{
    UMatrixDef* def = definition();
    if (!m_view || !def)
        return UView::onMouseDown(p);
    // The base view goes first, then the definition. Both are asked before the enabled test, so
    // the definition hears of presses on a disabled view too.
    if (UView::onMouseDown(p) || def->mouseDown(p))
        return true;
    if (!m_view->isEnabled())
        return true;
    int32 column = -1;
    int32 row = -1;
    URect cell;
    if (hitTest(p, column, row, cell))
        return handleCellClick(p, column, row, cell);
    // The press hit no cell: a running edit ends, and the definition is told of cell (-1, -1) and
    // may still consume the press through editCell with row -1 and an empty rectangle.
    endEdit(false);
    def->currentCellChanged(-1, -1, false);
    if (def->editCell(URect(), column, -1, false))
        return true;
    if ((style() & UMatrixView::kEditMultiSelection) && !(style() & UMatrixView::kSelectAlways))
        m_view->deselectAll();
    return false;
}

// The order matters: the selection state is read before anything changes it, selection comes
// before the double-click tests, and editing comes last so that it can depend on whether the row
// was selected before this click.
bool UMatrixClient::handleCellClick(UPoint& p, int32 column, int32 row, const URect& cell)
{
    UMatrixDef* def = definition();
    // The definition may end the view's life: what follows runs on held references.
    IPtr<UMatrixView> keepView = m_view;
    IPtr<UMatrixDef> keepDefinition = def;
    if (def->rowClicked(row))
        return true;
    def->currentCellChanged(row, column, true);
    endEdit(false);
    // Taken before selectOnClick runs, because afterwards the clicked row is usually selected and
    // the kEditSelectedOnly test below would lose its meaning.
    bool wasSelected = m_view->isSelected(row);
    bool collapse = false;
    int32 selectColumn = m_view->getSelectColumn();
    // A select column of -1 lets a click in any column select; otherwise clicks in other columns
    // fall through to the focus branch.
    if ((style() & UMatrixView::kSelect) && (selectColumn == -1 || selectColumn == column)) {
        IViewEventController* controller = viewEventController();
        bool rightButton = controller && controller->getMouseButtonState() == IViewEventController::kSecondaryButton;
        // A press on an already selected row keeps the whole selection when it may be the start of
        // a multiple edit, or when it is made with the secondary button. With rows 2 to 4
        // selected, a secondary press on row 3 leaves all three selected.
        bool keepSelection = wasSelected && ((style() & UMatrixView::kEditMultiSelection) || rightButton);
        if (selectOnClick(row, keepSelection, collapse))
            return true;
    } else if (hasCellFocus() && (row != m_focusRow || column != m_focusColumn)) {
        // A refused cell ends the click before the focus members change, so the old focus stays as
        // it was.
        if (!def->canFocusCell(column, row))
            return true;
        int32 oldRow = m_focusRow;
        m_focusRow = row;
        m_focusColumn = column;
        // Both rows need repainting: the old one to lose the focus marking, the new one to gain
        // it.
        invalidateRow(oldRow);
        invalidateRow(row);
    }
    // Fetched again rather than reused, because drag tracking may have processed events in
    // between.
    IViewEventController* controller = viewEventController();
    if (controller && controller->isDoubleClick() && def->rowActivated())
        return true;
    if ((style() & UMatrixView::kClose) && controller && controller->isDoubleClick()) {
        closeOwningWindow(getWindow());
        return true;
    }
    // Only the selection path can still differ here; the focus branch has already stored the
    // column and invalidated the row.
    if (column != m_focusColumn)
        invalidateRow(row);
    m_focusRow = row;
    m_focusColumn = column;
    int32 flags = extraFlags();
    // With kEditSelectedOnly the first click on row 4 only selects it and the second one edits.
    // kEditFirstColumnAlways exempts column 0, which edits on the first click.
    bool mayEdit = wasSelected || !(flags & UMatrixView::kEditSelectedOnly)
        || (column == 0 && (flags & UMatrixView::kEditFirstColumnAlways));
    if (mayEdit && def->editCell(cell, column, row, false)) {
        // The base view had this press once already, but before the definition started its editor,
        // so it is passed on a second time.
        UView::onMouseDown(p);
        return true;
    }
    // Postponed until no edit has started, so that an edit can still apply to all selected rows.
    // With rows 2 to 4 selected, a click on row 3 that edits nothing leaves only row 3.
    if (collapse) {
        m_view->deselectAll();
        m_view->select(row);
    }
    return false;
}

// The row selection of a click; true when the click ends here.
bool UMatrixClient::selectOnClick(int32 row, bool keepSelection, bool& collapse)
{
    // Three ways lead on from here: toggling, Ctrl-click, and drag tracking. With
    // kSingleClickSelection and neither Shift nor Ctrl held, none of them is used and the row is
    // simply selected without a drag.
    uint64 bits = style();
    int32 modifiers = matrixModifiers();
    bool shift = (modifiers & UKeyCode::kShift) != 0;
    bool control = (modifiers & UKeyCode::kCtrl) != 0;
    // Only noted here, not carried out; the caller reduces the selection once it knows that no
    // edit began. A single selected row needs no reduction, hence the count of two.
    if (keepSelection && (bits & (UMatrixView::kEditMultiSelection | UMatrixView::kSingleClickSelection)))
        collapse = m_view->getSelection().countSet() >= 2;
    bool exclusive = (bits & UMatrixView::kExclusive) != 0;
    int32 lastRow = row;
    if (!(bits & UMatrixView::kSingleClickSelection) || shift || control) {
        if (extraFlags() & UMatrixView::kToggleSelection) {
            if (m_view->isSelected(row)) {
                m_view->deselect(row);
            } else {
                // Ctrl lifts kToggleExclusive, so further rows can be added, but it does not lift
                // kExclusive.
                if (exclusive || (!control && (extraFlags() & UMatrixView::kToggleExclusive)))
                    m_view->deselectAll();
                m_view->select(row);
            }
        } else if (control) {
            if (!m_view->isSelected(row)) {
                if (exclusive)
                    m_view->deselectAll();
                // Exclusive mode combined with kSelectAlways must keep one row selected, so Ctrl
                // on the selected row does nothing there.
                m_view->select(row);
            } else if (!(exclusive && (bits & UMatrixView::kSelectAlways))) {
                m_view->deselect(row);
            }
        } else {
            trackSelection(row, keepSelection, lastRow);
        }
    } else if (!keepSelection) {
        m_view->deselectAll();
        m_view->select(row);
    }
    // A drag that ended on another row, or a held modifier, was about selecting, so the caller
    // must not go on to activate or edit the cell.
    return lastRow != row || shift || control;
}

// Exactly the rows between from and to (in either order) end up selected; the anchor
// stays where it was.
void UMatrixClient::selectRange(int32 from, int32 to)
{
    // Rows outside the range are dropped first, then the missing ones are added; rows already
    // right are not touched. With 2 to 5 selected, a range from 4 to 7 deselects 2 and 3 and
    // selects 6 and 7.
    int32 low = std::min(from, to);
    int32 high = std::max(from, to);
    // Saved and put back at the end, so the range keeps its fixed end whatever the select and
    // deselect calls do to it.
    int32 anchor = m_anchorRow;
    std::vector<int32> selected;
    // The rows are collected beforehand, so deselecting does not disturb the list being walked.
    m_view->getSelectedRows(selected);
    for (int32 row : selected) {
        if (row < low || row > high)
            m_view->deselect(row);
    }
    for (int32 row = low; row <= high; ++row) {
        if (!m_view->isSelected(row))
            m_view->select(row);
    }
    m_anchorRow = anchor;
}

// Runs its own loop until the mouse button is released. The body runs before the button is tested,
// so even a very short click is applied once. Each pass applies the current row if it changed,
// redraws, and then reads the mouse for the next pass.
void UMatrixClient::trackSelection(int32 clickedRow, bool keepSelection, int32& lastRow)
{
    bool exclusive = (style() & UMatrixView::kExclusive) != 0;
    bool shift = (matrixModifiers() & UKeyCode::kShift) != 0;
    IViewEventController* controller = viewEventController();
    m_view->setTracking(true);
    int32 previous = -1;
    int32 row = clickedRow;
    bool first = true;
    bool more = true;
    while (more) {
        UWindow* window = getWindow();
        // If the window was already collecting updates, whoever started that also finishes it;
        // this loop then neither ends the collection nor redraws.
        bool wasCollecting = window && window->isCollectingUpdates();
        if (window)
            window->collectUpdates(2);
        bool scrolled = false;
        if (row != previous) {
            // The first row was under the mouse and needs no scrolling; later rows are brought
            // into view in the direction of the drag.
            if (!first) {
                URect cell;
                getCellRect(0, row, cell);
                UPoint target = row > previous ? UPoint(cell.right, cell.bottom + 2) : UPoint(cell.left, cell.top);
                scrolled = makePointVisible(target, 0);
            }
            // In exclusive mode the first pass clears everything, while later passes need only
            // release the row selected by the pass before.
            if (exclusive) {
                if (!m_view->isSelected(row)) {
                    if (first)
                        m_view->deselectAll();
                    else
                        m_view->deselect(previous);
                }
                m_view->select(row);
            } else if (!first) {
                // Rows between the previous and the current row take the state the range
                // from the anchor gives them; rows beyond keep theirs.
                int32 low = std::min(previous, row);
                int32 high = std::max(previous, row);
                // The mouse can skip rows between two passes, so the whole span is revisited. With
                // the anchor at 5, a jump from 8 to 3 covers rows 3 to 8: 3 to 5 lie in the new
                // range and are selected, 6 to 8 are released.
                int32 rangeLow = std::min(m_anchorRow, row);
                int32 rangeHigh = std::max(m_anchorRow, row);
                for (int32 r = low; r <= high; ++r) {
                    bool inRange = r >= rangeLow && r <= rangeHigh;
                    if (inRange && !m_view->isSelected(r))
                        m_view->select(r);
                    else if (!inRange && m_view->isSelected(r))
                        m_view->deselect(r);
                }
            } else if (shift && m_anchorRow >= 0) {
                // Shift on the first pass extends from the existing anchor; without an anchor the
                // press counts as a plain one.
                selectRange(m_anchorRow, row);
            } else if (!keepSelection) {
                m_view->deselectAll();
                m_view->select(row);
            }
            previous = row;
        }
        if (window && !wasCollecting) {
            window->collectUpdates(0);
            window->redrawNow();
        }
        // Slows the drag after a scroll, as otherwise the loop would run through the rows as fast
        // as it can draw.
        if (scrolled)
            m_view->throttleScroll(kMatrixDragScrollPause);
        UPoint mouse;
        int32 column = -1;
        int32 hitRow = -1;
        URect cell;
        // Away from any cell the row stays as it was, so the next pass changes nothing.
        if (getMousePos(mouse) && hitTest(mouse, column, hitRow, cell))
            row = hitRow;
        first = false;
        controller = viewEventController();
        // The controller is asked for anew each time, since processing events may change it. A
        // missing controller, a failed flush or a quitting application ends the drag as the button
        // release does.
        more = getMouseButtons() != 0 && controller && controller->flushDisplay() && !controller->isQuitting();
    }
    m_view->setTracking(false);
    lastRow = previous;
}

// Keys

int32 UMatrixClient::visibleRowCount()
{
    URect visible;
    getVisibleRect(visible);
    int32 rowHeight = m_view->getRowHeight();
    // Only full rows count: a visible height of 95 with rows of 20 gives 4. The minimum of 1 keeps
    // the page keys moving in a very low view.
    return rowHeight > 0 ? std::max(height(visible) / rowHeight, 1) : 1;
}

// The row at the upper edge may be partly scrolled out; 0 stands in when no row lies there.
int32 UMatrixClient::topVisibleRow()
{
    URect visible;
    getVisibleRect(visible);
    bool inside = false;
    int32 row = rowAt(visible.top, inside);
    return inside ? row : 0;
}

bool UMatrixClient::onKeyDown(const UKeyCode& key)
{
    UMatrixDef* def = definition();
    if (!m_view || !def)
        return UView::onKeyDown(key);
    // The definition may override any key, and the key selector comes next, before the built-in
    // keys.
    if (def->keyDown(key) || (m_keySelector && m_keySelector->handleKey(key)))
        return true;
    uint8 virtualKey = key.virtualKey;
    if (virtualKey == UKeyCode::kReturnKey || virtualKey == UKeyCode::kEnterKey)
        return handleReturn(key);
    // The modifiers must equal Ctrl exactly; Ctrl and Shift together do not toggle.
    if (virtualKey == UKeyCode::kSpaceKey && key.modifiers == UKeyCode::kCtrl
        && (extraFlags() & UMatrixView::kToggleSelection))
        return handleToggleKey();
    if (virtualKey == UKeyCode::kEscapeKey && (style() & UMatrixView::kClose)) {
        // The button value exists just for this notification and is released when the block ends.
        // Escape counts as consumed even without a window.
        if (UWindow* window = getWindow()) {
            OPtr<UValue> button = adoptRef(new UValue);
            button->setTag(kMatrixCancelTag);
            window->notify(button, UValue::kChanged);
        }
        return true;
    }
    // Navigation keys with other modifiers skip this block and go to the view.
    bool plain = key.modifiers == 0 || key.modifiers == UKeyCode::kShift;
    if (plain && matrixIsNavigationKey(virtualKey)) {
        // An empty list has nowhere to move. Tab and the arrows allowed to leave are passed on,
        // the rest are swallowed. The later handlers rely on this test, since they clamp rows to a
        // range ending at the row count minus one.
        if (m_view->getRowCount() == 0) {
            if (virtualKey == UKeyCode::kTabKey)
                return false;
            if (virtualKey == UKeyCode::kLeftKey && (extraFlags() & UMatrixView::kLeaveLeft))
                return false;
            if (virtualKey == UKeyCode::kRightKey && (extraFlags() & UMatrixView::kLeaveRight))
                return false;
            return true;
        }
        // Selection takes precedence over cell focus; in toggle mode the keys move only the focus,
        // and Ctrl+Space changes the selection.
        if ((style() & UMatrixView::kSelect) && !(extraFlags() & UMatrixView::kToggleSelection))
            return handleSelectionKey(key);
        if (hasCellFocus())
            return handleFocusKey(key);
    }
    return m_view->onKeyDown(key);
}

bool UMatrixClient::handleReturn(const UKeyCode&)
{
    if (style() & UMatrixView::kClose) {
        closeOwningWindow(getWindow());
        return true;
    }
    if (!hasCellFocus())
        return false;
    URect cell;
    // The focus row can be -1, or lie past the end once the list has fewer rows, so it is checked
    // before the definition is asked to edit.
    if (m_focusRow < 0 || m_focusRow >= m_view->getRowCount() || !getCellRect(0, m_focusRow, cell))
        return false;
    return definition()->editCell(cell, m_focusColumn, m_focusRow, false);
}

// Consumes the key in every case, even when no row has the focus.
bool UMatrixClient::handleToggleKey()
{
    int32 row = m_focusRow;
    if (row < 0)
        return true;
    if (m_view->isSelected(row)) {
        m_view->deselect(row);
        return true;
    }
    if ((style() & UMatrixView::kExclusive) || (extraFlags() & UMatrixView::kToggleExclusive)) {
        std::vector<int32> selected;
        m_view->getSelectedRows(selected);
        for (int32 other : selected)
            m_view->deselect(other);
    }
    m_view->select(row);
    // Set again so that the focus is on this row whatever the selection calls did to it.
    m_focusRow = row;
    m_view->makeCellVisible(-1, row);
    return true;
}

// The row a selection key moves to, -1 when it moves to none.
int32 UMatrixClient::targetRowForKey(uint8 virtualKey)
{
    int32 rowCount = m_view->getRowCount();
    int32 lastRow = rowCount - 1;
    const BitSet& selection = m_view->getSelection();
    int32 first = m_view->getSelectedIndex();
    // When the definition holds the selection, the view's bit set does not describe it, so the
    // first selected row serves as both ends.
    int32 last = (style() & UMatrixView::kDefinitionSelection) ? first : selection.getLastSet();
    switch (virtualKey) {
    case UKeyCode::kEndKey:
        return m_view->isSelected(lastRow) ? -1 : lastRow;
    case UKeyCode::kHomeKey:
        return m_view->isSelected(0) ? -1 : 0;
    case UKeyCode::kUpKey:
        if (first < 0)
            return 0;
        // The end opposite the anchor is the one that moves. With 3 to 6 selected and the anchor
        // at 3, Up gives 5 and Down 7; with the anchor at 6, Up gives 2 and Down 4. Together with
        // Shift this grows or shrinks the range.
        if (first == m_anchorRow)
            return last > 0 ? last - 1 : -1;
        return first > 0 ? first - 1 : -1;
    case UKeyCode::kDownKey:
        if (first < 0)
            return 0;
        if (first == m_anchorRow)
            return last < lastRow ? last + 1 : -1;
        return first < lastRow ? first + 1 : -1;
    case UKeyCode::kPageUpKey:
        // With row 10 on top and 5 rows visible, Page Up gives 6 and Page Down 15, each limited to
        // the list.
        return std::max(topVisibleRow() - visibleRowCount() + 1, 0);
    case UKeyCode::kPageDownKey:
        return std::min(topVisibleRow() + visibleRowCount(), lastRow);
    default:
        return -1;
    }
}

bool UMatrixClient::handleSelectionKey(const UKeyCode& key)
{
    uint8 virtualKey = key.virtualKey;
    if (virtualKey == UKeyCode::kTabKey)
        return false;
    if (virtualKey == UKeyCode::kLeftKey || virtualKey == UKeyCode::kRightKey)
        return moveSelectionColumn(virtualKey == UKeyCode::kLeftKey);
    int32 target = targetRowForKey(virtualKey);
    // No movement is possible, for example Up on row 0, but the key is still consumed.
    if (target < 0)
        return true;
    UMatrixDef* def = definition();
    // The definition hears of the new row, and of a row about to be selected, before the selection
    // changes. Column -1 says that only the row moved.
    if (target != m_focusRow)
        def->currentCellChanged(target, -1, false);
    if (!m_view->isSelected(target))
        def->willSelect(target);
    bool shift = (key.modifiers & UKeyCode::kShift) != 0;
    bool exclusive = (style() & UMatrixView::kExclusive) != 0;
    if (exclusive || !shift) {
        m_view->deselectAll();
        m_view->select(target);
    } else if (m_anchorRow < 0) {
        m_view->deselectAll();
        m_view->select(target);
    } else {
        // With the anchor at 3 and the target 6, rows 3 to 6 end up selected and the anchor stays
        // at 3 for the next Shift key.
        selectRange(m_anchorRow, target);
    }
    int32 oldFocus = m_focusRow;
    m_focusRow = target;
    if (hasCellFocus()) {
        invalidateRow(oldFocus);
        invalidateRow(target);
    }
    m_view->makeCellVisible(0, target);
    return true;
}

// Left and Right in selection mode move the focus column; at the outer column the position
// stays, or the list is left with the matching extra flag.
bool UMatrixClient::moveSelectionColumn(bool left)
{
    std::vector<UMatrixView::ColumnExtent> columns;
    m_view->getVisibleColumns(columns);
    int32 position = matrixFocusPosition(columns, m_focusColumn);
    int32 target = left ? position - 1 : position + 1;
    if (target < 0 || target >= int32(columns.size())) {
        if (!(extraFlags() & (left ? UMatrixView::kLeaveLeft : UMatrixView::kLeaveRight)))
            return true;
        // Leaves the height of the focus row behind for the neighbouring list; returning false
        // lets the key travel on.
        rememberRowPosition();
        return false;
    }
    // The position counts visible columns, while m_focusColumn holds a column number. With visible
    // columns 0, 2 and 5, Right from column 2 moves from position 1 to 2 and stores 5.
    m_focusColumn = columns[target].number;
    definition()->canFocusCell(m_focusColumn, m_focusRow);
    invalidateRow(m_focusRow);
    m_view->makeCellVisible(target, m_focusRow);
    return true;
}

// Searches with local row and position only; the members change once a cell is accepted, so a
// failed search leaves the focus where it was.
bool UMatrixClient::handleFocusKey(const UKeyCode& key)
{
    int32 rowCount = m_view->getRowCount();
    std::vector<UMatrixView::ColumnExtent> columns;
    m_view->getVisibleColumns(columns);
    int32 columnCount = int32(columns.size());
    if (columnCount == 0)
        return false;
    int32 position = matrixFocusPosition(columns, m_focusColumn);
    // A missing focus of -1 is treated as row 0. The clamp needs at least one row, which onKeyDown
    // has made sure of.
    int32 row = std::clamp(m_focusRow, 0, rowCount - 1);
    int32 flags = extraFlags();
    int32 page = visibleRowCount();
    // Repeats the move while the definition refuses the cell, until it stops changing.
    for (;;) {
        int32 newRow = row;
        int32 newPosition = position;
        bool leaves = false;
        switch (key.virtualKey) {
        case UKeyCode::kEndKey:
            newRow = rowCount - 1;
            break;
        case UKeyCode::kHomeKey:
            newRow = 0;
            break;
        case UKeyCode::kUpKey:
            newRow = row - 1;
            break;
        case UKeyCode::kDownKey:
            newRow = row + 1;
            break;
        case UKeyCode::kPageUpKey:
            newRow = row - page;
            break;
        case UKeyCode::kPageDownKey:
            newRow = row + page;
            break;
        case UKeyCode::kLeftKey:
            if (position > 0)
                newPosition = position - 1;
            else if (flags & UMatrixView::kLeaveLeft)
                leaves = true;
            else if (columnCount >= 2 && row > 0) {
                // Left in the first column wraps to the last column of the row above: from row 4
                // to the end of row 3. With a single column there is no wrapping.
                newPosition = columnCount - 1;
                newRow = row - 1;
            }
            break;
        case UKeyCode::kRightKey:
            if (position < columnCount - 1)
                newPosition = position + 1;
            else if (flags & UMatrixView::kLeaveRight)
                leaves = true;
            else if (columnCount >= 2 && row < rowCount - 1) {
                newPosition = 0;
                newRow = row + 1;
            }
            break;
        default:
            return false;
        }
        if (leaves) {
            rememberRowPosition();
            return false;
        }
        newRow = std::clamp(newRow, 0, rowCount - 1);
        // This ends the search. If Down from row 8 reaches a refused last row 9, the next round is
        // clamped to 9 again and the key is given back unused.
        if (newRow == row && newPosition == position)
            return false;
        row = newRow;
        position = newPosition;
        if (definition()->canFocusCell(columns[position].number, row))
            break;
    }
    int32 oldRow = m_focusRow;
    m_focusRow = row;
    m_focusColumn = columns[position].number;
    m_view->makeCellVisible(position, row);
    invalidateRow(oldRow);
    invalidateRow(row);
    return true;
}

// Keyboard focus

void UMatrixClient::onFocus()
{
    // An edit still open ends before the definition hears of the new focus.
    endEdit(false);
    UMatrixDef* def = definition();
    if (!m_view || !def)
        return;
    def->focusChanged(true);
    if (hasCellFocus())
        invalidate();
    restoreRememberedRow();
}

// A list entered by the keyboard from a neighbour continues at the height the neighbour's
// focus row had.
void UMatrixClient::restoreRememberedRow()
{
    int32 remembered = getRememberedRowY();
    if (remembered < 0 || !(extraFlags() & (UMatrixView::kLeaveLeft | UMatrixView::kLeaveRight)))
        return;
    // The remembered height is in screen coordinates. The client origin supplies a fitting x, so
    // only y is replaced before converting back.
    UPoint point(0, 0);
    clientToScreen(point);
    point.y = remembered;
    screenToClient(point);
    // Cleared at once, so the height is used for one entry only.
    setRememberedRowY(-1);
    int32 rowCount = m_view->getRowCount();
    bool inside = false;
    int32 row = rowAt(point.y, inside);
    // Below the rows the last one is taken. Elsewhere outside them, a toggling list falls back to
    // row 0, and other lists keep their state.
    if (!inside && rowCount > 0 && point.y >= rowTop(rowCount))
        row = rowCount - 1;
    else if (!inside && (extraFlags() & UMatrixView::kToggleSelection) && rowCount > 0)
        row = 0;
    else if (!inside)
        return;
    m_focusRow = row;
    if ((style() & UMatrixView::kSelect) && !(extraFlags() & UMatrixView::kToggleSelection)) {
        if (!m_view->isSelected(row))
            definition()->willSelect(row);
        m_view->deselectAll();
        m_view->select(row);
        // Repeated after the selection calls, so the focus ends on this row even if they moved it.
        m_focusRow = row;
    }
    m_view->makeCellVisible(std::max(m_focusColumn, 0), row);
    invalidateRow(row);
}

void UMatrixClient::onFocusLost()
{
    if (UMatrixDef* def = definition())
        def->focusChanged(false);
    // While an edit control is open the client is not repainted here.
    if (hasCellFocus() && !m_editControl)
        invalidate();
}

} // namespace Quillmark
