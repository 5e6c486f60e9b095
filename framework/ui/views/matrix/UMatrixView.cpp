/*
 * Keeps the row count, row geometry, selection and columns of a table in step with the client that
 * draws the cells and the definition behind them. Sizes flow from the row scale and the column
 * widths through getContentRect into the client's frame, and the scroll bars are updated after it.
 * Column and scale changes arrive in notify, a new view size in onSize, a new row count in
 * setRowCount. The selection lives in the view's bit set, with the definition told of each change,
 * or under kDefinitionSelection in the definition alone. The client is null in a
 * default-constructed view until a subclass sets one up.
 */
#include "ui/views/matrix/UMatrixView.h"

#include "base/core/geometry/Rect.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UScale.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/lists/IColumnHeaderMaker.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/IMatrixCellEditorMaker.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixDef.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollClient.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <cstdlib>
#include <bit>

namespace Quillmark {

namespace {

// The row height when no scheme says otherwise.
constexpr int32 kMatrixDefaultRowHeight = 16;
// The height the client starts with before the first layout.
constexpr int32 kMatrixInitialClientHeight = 100;

int32 matrixSchemeMetric(UScheme* scheme, int32 index, int32 fallback)
{
    return scheme ? scheme->getMetric(index) : fallback;
}

} // namespace

// The order of the steps matters: the client's first width needs the attached columns,
// getContentRect uses the row scale without testing it, and the header maker is handed both the
// columns and the client.
UMatrixView::UMatrixView(const URect& frame, uint64 style, UMatrixDef* definition, UColumnList* columns,
    int32 titleHeight, int32 extraFlags)
    : UScrollView(frame, (style & kTitle) ? style | kMoveTitle : style, nullptr, titleHeight)
    , m_extraFlags(extraFlags)
{
    if (!columns) {
        columns = new UColumnList(UColumnList::kMove | UColumnList::kSize);
        columns->addColumn(kDefaultColumnWidth, String());
    }
    attachColumnList(columns);
    updateClientRect();
    m_rowScale = adoptRef(new UScale(1.0, 0.0, 1.0));
    m_rowScale->setDefaultSize(matrixSchemeMetric(getScheme(), UScheme::kListRowHeight, kMatrixDefaultRowHeight));
    // The wider of viewport and columns: in a viewport of 400 pixels, columns of 100 give a client
    // of 400 and columns of 600 one of 600.
    int32 width = std::max(getVisibleWidth(), m_columns->getTotalWidth());
    m_matrixClient
        = new UMatrixClient(URect(0, 0, width, kMatrixInitialClientHeight), this, (style & kKeySelection) != 0);
    setContentView(m_matrixClient);
    if (!(style & (kCellFocus | kSelect)))
        m_matrixClient->setWantsFocus(false);
    m_definition = adoptRef(definition);
    if (definition)
        definition->setMatrixView(this);
    if ((style & kCellFocus) && definition && definition->canFocusCell(0, 0)) {
        m_matrixClient->setFocusColumn(0);
        m_matrixClient->setFocusRow(0);
    }
    // The header comes before the framing because getContentRect subtracts the height of the title
    // view.
    makeHeader(style);
    reframeClient();
    updateScrollBars();
}

void UMatrixView::makeHeader(uint64 style)
{
    IColumnHeaderMaker* maker = columnHeaderMaker();
    if (!(style & kTitle) || !maker)
        return;
    OPtr<UView> header = maker->makeHeader(URect(0, 0, getWidth(), getTitleHeight()), m_columns, m_matrixClient);
    if (!header)
        return;
    // Attached on both sides, the header follows the view's width, which gives fitColumnsToHeader
    // room to hand to the last column.
    if (style & kExtLastColumn)
        header->setAttach(kAttachLeft | kAttachRight | kAttachTop);
    setTitleView(header.take());
}

UMatrixView::UMatrixView() = default;

UMatrixView::UMatrixView(const UMatrixView& other)
    : UScrollView(other)
    , m_rowScale(other.m_rowScale)
    , m_rowCount(other.m_rowCount)
    , m_tracking(other.m_tracking)
    , m_selectColumn(other.m_selectColumn)
    , m_definition(other.m_definition)
    , m_columns(other.m_columns)
    , m_selection(other.m_selection)
    , m_extraFlags(other.m_extraFlags)
    , m_matrixClient(other.m_matrixClient)
{
    // The column list is shared with the copied view, so the copy registers on its own account;
    // its destructor takes that registration back through detachColumnList.
    if (m_columns)
        m_columns->addDependent(this);
}

UMatrixView::~UMatrixView()
{
    // A definition shared by copied views names one view at a time. Only a back pointer to this
    // view is cleared, so that destroying one copy doesn't cut off another.
    if (m_definition && m_definition->getView() == this)
        m_definition->setMatrixView(nullptr);
    detachColumnList();
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<UView*>(this));
}

// Rows and geometry

// Columns

void UMatrixView::attachColumnList(UColumnList* columns)
{
    // Takes the caller's reference without adding one. A list attached earlier must go through
    // detachColumnList first, or it would keep this view among its dependents.
    m_columns = adoptRef(columns);
    m_columns->addDependent(this);
}

void UMatrixView::detachColumnList()
{
    // Unregisters while the reference is still held, since letting go of it may destroy the list.
    if (m_columns)
        m_columns->removeDependent(this);
    m_columns = nullptr;
}

void UMatrixView::setColumnList(UColumnList* columns)
{
    if (!columns)
        return;
    detachColumnList();
    attachColumnList(columns);
    // Attaching a list announces nothing by itself, so notify is called directly. The list is
    // already m_columns at this point, which sends the call down the column path, where the client
    // is reframed.
    notify(columns, 1);
    if (IColumnHeaderMaker* maker = columnHeaderMaker(); maker && getTitleView())
        maker->setHeaderColumns(getTitleView(), columns);
}

int32 UMatrixView::getColumnCount()
{
    return m_columns ? m_columns->getColumnCount() : 0;
}

void UMatrixView::getVisibleColumns(std::vector<ColumnExtent>& out)
{
    out.clear();
    if (!m_columns)
        return;
    for (int32 index = 0, count = m_columns->countVisible(); index < count; ++index) {
        UColumn* column = m_columns->getVisibleColumn(index);
        // The number belongs to the column, while the place in out is its position from the left;
        // callers must not take one for the other.
        out.push_back(ColumnExtent { column->getNumber(), column->getWidth() });
    }
}

int32 UMatrixView::getVisibleWidth()
{
    // The style bit decides, not whether a bar is showing, so the result stays the same when the
    // bar comes or goes. A view 300 wide with a bar metric of 16 gives 284; without a scheme
    // nothing is taken off.
    return getWidth() - ((getStyle() & kVScroll) ? matrixSchemeMetric(getScheme(), UScheme::kScrollBarWidth, 0) : 0);
}

bool UMatrixView::lastColumnExtends()
{
    std::vector<ColumnExtent> columns;
    getVisibleColumns(columns);
    return (getStyle() & kExtLastColumn) || columns.size() == 1;
}

void UMatrixView::getContentRect(URect& out)
{
    std::vector<ColumnExtent> columns;
    getVisibleColumns(columns);
    int32 total = 0;
    for (const ColumnExtent& column : columns)
        total += column.width;
    URect current = m_matrixClient ? m_matrixClient->getFrame() : URect();
    int32 rowsBottom = 0;
    // The position of the row after the last one is the bottom edge of all rows.
    m_rowScale->getItemPosition(m_rowCount, rowsBottom);
    int32 visibleHeight = getHeight() - getRowHeight();
    if (getHScrollBar())
        visibleHeight -= height(getHScrollBar()->getFrame());
    if (getTitleView())
        visibleHeight -= height(getTitleView()->getFrame());
    // Left and top stay as they are, so reframing keeps the scroll position. The size never falls
    // below the viewport's: with a view height of 200, rows of 16, a horizontal bar of 16 and a
    // title of 20, the least height is 148, so five rows (80) still give 148 and twenty (320) give
    // 320.
    out = URect(current.left, current.top, current.left + std::max(total, getVisibleWidth()),
        current.top + std::max(rowsBottom, visibleHeight));
}

bool UMatrixView::hasContent(URect& out)
{
    getContentRect(out);
    return !out.isEmpty();
}

void UMatrixView::reframeClient()
{
    if (!m_matrixClient)
        return;
    URect frame;
    getContentRect(frame);
    m_matrixClient->setSize(frame, true);
}

void UMatrixView::refreshLayout()
{
    // The client is framed on both sides of updateScrollBars: the height of the horizontal bar
    // enters getContentRect, so a bar that appears or goes in between changes the frame.
    reframeClient();
    updateScrollBars();
    reframeClient();
    if (getClient())
        getClient()->invalidate();
}

void UMatrixView::updateContentSize()
{
    reframeClient();
    invalidate();
}

void UMatrixView::setRowHeight(int32 pixels)
{
    m_rowScale->setDefaultSize(pixels);
    reframeClient();
    updateScrollBars();
    if (m_matrixClient)
        m_matrixClient->invalidate();
}

int32 UMatrixView::getRowHeight()
{
    return m_rowScale->getDefaultSize();
}

void UMatrixView::setRowScale(UScale* scale)
{
    // Only swaps the scale. The client's frame follows at the next reframing, for example through
    // updateContentSize.
    m_rowScale = scale;
}

int32 UMatrixView::rowToSelectAfter(int32 count)
{
    // Must run while m_rowCount still holds the old count. It isn't a pure query: under
    // kDefinitionSelection a client without a focus row gets the first selected row as its focus.
    bool selectAlways = (getStyle() & kSelectAlways) != 0;
    if (getStyle() & kDefinitionSelection) {
        if (m_matrixClient && m_matrixClient->getFocusRow() < 0 && m_definition) {
            for (int32 row = 0; row < count; ++row) {
                if (m_definition->isSelected(row)) {
                    m_matrixClient->setFocusRow(row);
                    return -1;
                }
            }
        }
        return selectAlways && m_rowCount == 0 ? 0 : -1;
    }
    if (!selectAlways)
        return -1;
    if (m_rowCount == 0)
        return 0;
    // When the first selected row falls off the end, the new last row replaces it: going from 10
    // rows to 5 with row 7 selected gives 4. With row 2 selected the result is -1, as that row
    // survives.
    if (count < m_rowCount && getSelectedIndex() >= count)
        return count - 1;
    return -1;
}

void UMatrixView::setRowCount(int32 count)
{
    if (count < 0 || count == m_rowCount)
        return;
    // Asked before the count changes, because the choice compares the old count with the new one.
    // The count and the bit set are then updated before select, which rejects rows outside
    // m_rowCount.
    int32 chosen = count >= 1 ? rowToSelectAfter(count) : -1;
    m_rowCount = count;
    m_selection.setSize(count);
    if (chosen >= 0) {
        // select moves the focus only when there is none, so it is cleared here to make it land on
        // the chosen row.
        if (m_matrixClient)
            m_matrixClient->setFocusRow(-1);
        select(chosen);
    }
    refreshLayout();
    deferUpdate(UValue::kChanged);
}

// Selection

bool UMatrixView::isSelected(int32 row)
{
    if (row < 0)
        return false;
    if (getStyle() & kDefinitionSelection)
        return m_definition && m_definition->isSelected(row);
    return row < m_selection.getSize() && m_selection.isSet(row);
}

void UMatrixView::select(int32 row)
{
    if (row < 0 || row >= m_rowCount)
        return;
    // deselectAll also drops the focus row, so the focus moves to the new row further down.
    if (getStyle() & kExclusive)
        deselectAll();
    // Here the definition holds the selection: the bit set stays untouched, and neither a row
    // redraw nor a deferred change is issued by the view.
    if (getStyle() & kDefinitionSelection) {
        if (m_definition)
            m_definition->select(row);
        if (m_matrixClient && m_matrixClient->getFocusRow() < 0)
            m_matrixClient->setFocusRow(row);
        return;
    }
    // The first row of a new selection becomes the anchor. Under kExclusive the set has just been
    // emptied, so the anchor moves with each selection.
    if (m_selection.isEmpty() && m_matrixClient)
        m_matrixClient->setAnchorRow(row);
    m_selection.set(row);
    if (m_definition)
        m_definition->select(row);
    if (m_matrixClient) {
        if (m_matrixClient->getFocusRow() < 0)
            m_matrixClient->setFocusRow(row);
        m_matrixClient->invalidateRow(row);
    }
    deferUpdate(UValue::kChanged);
}

void UMatrixView::deselect(int32 row)
{
    if (row < 0)
        return;
    if (getStyle() & kDefinitionSelection) {
        if (m_definition)
            m_definition->deselect(row);
        return;
    }
    if (row < m_selection.getSize())
        m_selection.clear(row);
    // Without a focus row the next select can place the focus again.
    if (m_matrixClient && m_matrixClient->getFocusRow() == row)
        m_matrixClient->setFocusRow(-1);
    if (m_definition)
        m_definition->deselect(row);
    if (m_matrixClient)
        m_matrixClient->invalidateRow(row);
    deferUpdate(UValue::kChanged);
}

// Calls may nest, as when selectAll reaches deselectAll through an exclusive select. Only the call
// that found the window not collecting ends it, so an inner call can't release the updates early.
// Without a window, change simply runs.
template<typename F>
void UMatrixView::collectingUpdates(F change)
{
    UWindow* window = getWindow();
    bool wasCollecting = window && window->isCollectingUpdates();
    if (window)
        window->collectUpdates(2);
    change();
    if (window && !wasCollecting)
        window->collectUpdates(0);
}

void UMatrixView::selectAll()
{
    collectingUpdates([this] {
        for (int32 row = 0; row < m_rowCount; ++row) {
            if (!isSelected(row))
                select(row);
        }
    });
}

void UMatrixView::deselectAll()
{
    collectingUpdates([this] {
        if (getStyle() & kDefinitionSelection) {
            for (int32 row = 0; row < m_rowCount; ++row) {
                if (isSelected(row))
                    deselect(row);
            }
        } else {
            // The rows are copied out first because deselect clears bits in the very set being
            // walked.
            std::vector<int32> selected;
            getSelectedRows(selected);
            for (int32 row : selected)
                deselect(row);
        }
    });
    if (!m_matrixClient)
        return;
    // The focus may still sit on an unselected row, or on any row under kDefinitionSelection,
    // where deselect leaves it alone. It is dropped here and its old row redrawn.
    int32 oldFocus = m_matrixClient->getFocusRow();
    m_matrixClient->setFocusRow(-1);
    m_matrixClient->invalidateRow(oldFocus);
}

void UMatrixView::getSelectedRows(std::vector<int32>& out) const
{
    out.clear();
    // Word by word, so that a large table with a small selection is walked quickly.
    for (uint32 word = 0; word < m_selection.getWordCount(); ++word) {
        // Each round takes the lowest set bit and then clears it. Word 1 holding binary 1010 gives
        // rows 33 and 35, so the result is in ascending order.
        for (uint32 bits = m_selection.getWord(word); bits != 0; bits &= bits - 1)
            out.push_back(int32(word * 32 + uint32(std::countr_zero(bits))));
    }
}

int32 UMatrixView::getSelectedIndex()
{
    if (!(getStyle() & kDefinitionSelection)) {
        int32 first = m_selection.getFirstSet();
        return first >= 0 ? first : -1;
    }
    // The definition is asked row by row, so the cost grows with the position of the first
    // selected row; without a definition the answer is -1.
    for (int32 row = 0; m_definition && row < m_rowCount; ++row) {
        if (m_definition->isSelected(row))
            return row;
    }
    return -1;
}

OPtr<UBitmap> UMatrixView::createDragImage()
{
    std::vector<int32> rows;
    getSelectedRows(rows);
    if (rows.empty() || !m_matrixClient || !m_definition)
        return nullptr;
    int32 rowHeight = getRowHeight();
    int32 count = std::min(int32(rows.size()), kDragImageRows);
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(getWidth(), rowHeight * count), 0));
    UOffscreen offscreen(bitmap.get(), m_matrixClient);
    UDrawPort port(m_matrixClient);
    if (UScheme* scheme = getScheme())
        port.setFont(scheme->getFont(UScheme::kListFont));
    // i is the place in the image and rows[i] the row in the table: with rows 3 and 7 selected and
    // a height of 16, row 7 is drawn from 16 to 32.
    for (int32 i = 0; i < count; ++i)
        m_definition->drawCell(port, URect(0, i * rowHeight, getWidth(), (i + 1) * rowHeight), 0, rows[i]);
    return bitmap;
}

// Client and definition

int32 UMatrixView::getFocusRow() const
{
    return m_matrixClient ? m_matrixClient->getFocusRow() : -1;
}

int32 UMatrixView::getFocusColumn() const
{
    return m_matrixClient ? m_matrixClient->getFocusColumn() : -1;
}

void UMatrixView::setFocusColumn(int32 number)
{
    if (m_matrixClient)
        m_matrixClient->setFocusColumn(number);
}

void UMatrixView::setFocusAndAnchor(int32 row)
{
    if (!m_matrixClient)
        return;
    m_matrixClient->setFocusRow(row);
    m_matrixClient->setAnchorRow(row);
}

void UMatrixView::makeCellVisible(int32 columnPosition, int32 row)
{
    if (m_matrixClient)
        m_matrixClient->makeCellVisible(columnPosition, row);
}

void UMatrixView::invalidateRow(int32 row)
{
    if (row == -1 && getClient()) {
        getClient()->redraw();
        return;
    }
    if (row >= 0 && row < m_rowCount && m_matrixClient)
        m_matrixClient->invalidateRow(row);
}

void UMatrixView::setMatrixDef(UMatrixDef* definition)
{
    if (!definition || definition == m_definition)
        return;
    // The old definition forgets the view before its reference is dropped, which may destroy it.
    if (m_definition)
        m_definition->setMatrixView(nullptr);
    m_definition = adoptRef(definition);
    definition->setMatrixView(this);
}

UView* UMatrixView::getEditControl() const
{
    return m_matrixClient ? m_matrixClient->getEditControl() : nullptr;
}

void UMatrixView::setEditControl(UView* view, bool takeFocus)
{
    if (m_matrixClient)
        m_matrixClient->setEditControl(view, takeFocus, false);
}

void UMatrixView::editText(const URect& rect, const char16* text, CmObject* target, int32 tag, int32 alignment)
{
    IMatrixCellEditorMaker* maker = matrixCellEditorMaker();
    UScheme* scheme = getScheme();
    if (!maker || !m_matrixClient)
        return;
    UFont font = scheme ? scheme->getFont(UScheme::kListFont) : UFont();
    UColor back = m_matrixClient->colorAt(UMatrixDef::kBackColor);
    // The maker may return nothing, in which case the current edit control stays. Otherwise take
    // passes ownership on to the client.
    OPtr<UView> editor = maker->makeTextEditor(rect, text, font, back, alignment, target, tag);
    if (editor)
        m_matrixClient->setEditControl(editor.take(), true, false);
}

bool UMatrixView::getCellRect(int32 columnPosition, int32 row, URect& out)
{
    return m_matrixClient && m_matrixClient->getCellRect(columnPosition, row, out);
}

bool UMatrixView::hitTestCell(const UPoint& point, int32& column, int32& row)
{
    if (!m_matrixClient || !getClient())
        return false;
    UPoint p(point);
    // The matrix client lies inside the scroll client, so the point is converted in two steps,
    // outer before inner.
    getClient()->parentToClient(p);
    m_matrixClient->parentToClient(p);
    URect cell;
    return m_matrixClient->hitTest(p, column, row, cell);
}

// Overrides

void UMatrixView::notify(CmObject* changed, int32 message)
{
    bool fromColumns = changed && changed == m_columns.get();
    // Anything but the columns or the row scale goes to the base class and the definition. So does
    // every change while there is no client to reframe.
    if ((changed != m_rowScale.get() && !fromColumns) || !m_matrixClient) {
        UScrollView::notify(changed, message);
        if (m_definition)
            m_definition->notify(changed, message);
        return;
    }
    // The definition hears of a column change only when the list flags a new sorting column or
    // width, and it hears before the client is resized.
    if (fromColumns && m_definition
        && (m_columns->getFlags() & (UColumnList::kSortingColumnChanged | UColumnList::kWidthChanged)))
        m_definition->notify(changed, message);
    collectingUpdates([this, changed, message] {
        URect frame;
        getContentRect(frame);
        if (!(frame == m_matrixClient->getFrame())) {
            m_matrixClient->setSize(frame, true);
            updateScrollBars();
        }
        // What lies behind a transparent table must be painted again too, so the visible part of
        // the view is invalidated instead of passing the change to the client.
        if (getStyle() & kTransparent) {
            URect visible;
            if (getVisibleRect(visible))
                invalidate(visible);
        } else {
            m_matrixClient->notify(changed, message);
        }
    });
}

void UMatrixView::setEnabled(bool enabled)
{
    UScrollView::setEnabled(enabled);
    if ((m_extraFlags & kEnableNotifiesDefinition) && m_definition)
        m_definition->viewChanged();
}

void UMatrixView::setName(const char16* name)
{
    UView* header = getTitleView();
    if ((getStyle() & kTitle) && m_columns && m_columns->getColumnCount() == 1) {
        m_columns->getColumn(0)->setTitle(String(name));
        if (header)
            header->invalidate();
    }
    UScrollView::setName(name);
}

// The stretch column takes up the difference between the visible width and the header's;
// else an extending last column makes the columns fill the header.
void UMatrixView::fitColumnsToHeader()
{
    UView* header = getTitleView();
    if (!header || !m_columns)
        return;
    URect visible;
    header->getVisibleRect(visible);
    int32 headerWidth = header->getWidth();
    UColumn* column = nullptr;
    int32 newWidth = 0;
    if (m_columns->hasFlags(UColumnList::kHasStretchColumn)) {
        column = firstStretchColumn();
        // The list may carry the flag while its stretch column is hidden. Nothing is fitted then,
        // and the last column doesn't step in.
        if (!column)
            return;
        int32 w = getVisibleWidth();
        int32 v = width(visible);
        // With a visible width of 400, a header of 380 in full view widens the column by 20; a
        // header of 450 of which 400 show narrows it by 50.
        newWidth = column->getWidth() + (v < w ? std::abs(v - w) : w - headerWidth);
    } else {
        int32 total = m_columns->getTotalWidth();
        // A partly hidden header is left alone, as is one the columns already fill.
        if (!lastColumnExtends() || width(visible) != headerWidth || total == headerWidth)
            return;
        column = m_columns->getVisibleColumn(m_columns->countVisible() - 1);
        if (!column || column->hasFlags(UColumn::kFixedWidth))
            return;
        // The last column takes the whole difference: a header of 500 over columns totalling 420
        // widens a last column of 100 to 180. The minimum width below limits how far it can
        // shrink.
        newWidth = column->getWidth() + headerWidth - total;
    }
    column->setWidth(std::max(newWidth, column->getMinWidth()));
    header->invalidate();
}

UColumn* UMatrixView::firstStretchColumn() const
{
    for (int32 index = 0, count = m_columns->countVisible(); index < count; ++index) {
        UColumn* column = m_columns->getVisibleColumn(index);
        if (column->hasFlags(UColumn::kStretch))
            return column;
    }
    return nullptr;
}

void UMatrixView::onSize(const URect& oldClient)
{
    // Comes first because the column widths it sets enter the content rectangle computed below.
    fitColumnsToHeader();
    if (!m_matrixClient) {
        UScrollView::onSize(oldClient);
        return;
    }
    URect frame;
    getContentRect(frame);
    if (width(frame) == m_matrixClient->getWidth() && height(frame) == m_matrixClient->getHeight()) {
        UScrollView::onSize(oldClient);
        return;
    }
    // The scroll view's own handling is bypassed here, since the client is framed and the scroll
    // bars are updated right after; an unchanged client size leaves both to the base class.
    UView::onSize(oldClient);
    m_matrixClient->setSize(frame, true);
    updateScrollBars();
    bool sizeChanged = width(oldClient) != getWidth() || height(oldClient) != getHeight();
    if (sizeChanged && isWindowOpen() && getClient())
        getClient()->redraw();
}

} // namespace Quillmark
