#include "ui/tree/viewer/GFolderViewer.h"

#include "base/core/string/String.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/objects/tree/GTreeIterator.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/controller/UController.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/tree/selection/QuietSelection.h"
#include "ui/tree/viewer/EditInput.h"
#include "ui/tree/viewer/GTreeViewer.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The beginEdit modes of a single click, a double click, Return and a Tab step.
constexpr int32 kCellClick = 0;
constexpr int32 kCellDoubleClick = 1;
constexpr int32 kCellStep = 2;
// The title cell's text starts this far right of the icon and indentation.
constexpr int32 kCellTextOffset = 3;

bool isMessage(const char8* name, const char8* expected)
{
    return name && String(name) == ConstString(expected);
}

// The selected objects of a rebuild, kept for the whole program.
CmLinkedList& savedSelection()
{
    static CmLinkedList list;
    return list;
}

void showWaitCursor(bool on)
{
    if (UController* controller = UController::instance())
        controller->setWaitCursor(on);
}

} // namespace

GFolderViewer::RebuildMemory GFolderViewer::s_rebuild;

GFolderViewer::GFolderViewer(const URect& frame, GTreeViewer* companion)
    : GTreeViewerBase(frame, companion->getInformer(), true)
    , m_companion(companion)
{
    companion->addDependent(this);
    setEditTarget(nullptr, -1, kCellEditor);
    setTreeOptions(getTreeOptions() | kMultiSelect);
    setOptions(getOptions() | kFlatSelectionBackground);
}

GFolderViewer::GFolderViewer(const URect& frame, GTreeInformer* informer)
    : GTreeViewerBase(frame, informer, true)
{
    setEditTarget(nullptr, -1, kCellEditor);
    setTreeOptions(getTreeOptions() | kMultiSelect);
    setOptions(getOptions() | kFlatSelectionBackground);
}

GFolderViewer::GFolderViewer(const GFolderViewer& other)
    : GTreeViewerBase(other)
    , m_companion(other.m_companion)
    , m_ownFolder(other.m_ownFolder)
{
    if (m_companion)
        m_companion->addDependent(this);
}

GFolderViewer::~GFolderViewer()
{
    if (m_companion)
        m_companion->removeDependent(this);
}

GTreeEntry* GFolderViewer::getFolder() const
{
    return m_companion ? m_companion->getOpenEntry() : m_ownFolder;
}

void GFolderViewer::setFolder(GTreeEntry* entry)
{
    getSelection()->removeAll();
    m_ownFolder = entry;
    invalidateRows();
    setCurrentEntryLink(nullptr);
    setEditTarget(nullptr, 0, kCellEditor);
    if (entry) {
        GTree* tree = getTree();
        tree->setOpen(entry, true);
        GTreeIterator rows(*tree, entry, kChildrenWithLeaves);
        setCurrentEntryLink(rows.done() ? nullptr : rows.current());
        bool columnsChanged = false;
        if (UColumnList* columns = getColumns()) {
            CmObject* object = entry->getDataObject() ? entry->getDataObject() : entry;
            columnsChanged = getInformer()->setupColumns(object, columns, true);
            if (columns->hasFlags(UColumnList::kSort))
                sortFolder(entry);
            if (columnsChanged)
                columns->changed(1);
        }
        if (isWindowOpen()) {
            updateSize(true, true);
            if (!columnsChanged)
                redraw();
        }
    }
    changed(1);
}

// The folder's sort key becomes the column list's; a changed key re-sorts its children.
void GFolderViewer::sortFolder(GTreeEntry* folder)
{
    UColumnList* columns = getColumns();
    int32 column = columns->getSortingColumn();
    auto key = int16(columns->hasFlags(UColumnList::kDescending) ? ~column : column + 1);
    if (folder->getSortKey() == key)
        return;
    folder->setSortKey(key);
    showWaitCursor(true);
    folder->sortChildren(getTree());
    showWaitCursor(false);
}

void GFolderViewer::openFolder(GTreeEntry* entry)
{
    if (!m_companion || !entry)
        return;
    GTreeEntry* parent = entry->getParentEntry();
    if (parent && !parent->hasFlag(GTreeEntry::kEntryExpanded) && m_companion->getRowOf(parent) >= 0) {
        getTree()->setExpanded(parent, true);
        m_companion->updateSize(true, true);
        m_companion->redraw();
    }
    GTreeRowLocation location;
    location.entry = entry;
    URect label;
    if (!m_companion->locateLabel(location, label))
        return;
    m_companion->scrollToRow(location.row);
    m_companion->selectRowEntry(location, label, true);
}

void GFolderViewer::notify(CmObject* changed, int32 message)
{
    if (changed == getSelection()) {
        getInformer()->selectionChanged(this, message, nullptr);
        return;
    }
    if (m_companion && changed == m_companion.get()) {
        if (m_companion->getOpenEntry() != m_ownFolder)
            setFolder(m_companion->getOpenEntry());
        return;
    }
    if (!changed || !changed->isTypeOf("GTreeEntry", true)) {
        if (changed && changed == getColumns())
            followColumnList();
        else
            GTreeViewerBase::notify(changed, message);
        return;
    }
    auto* entry = static_cast<GTreeEntry*>(changed);
    if (entry->hasFlag(GTreeEntry::kEntryRebuilding)) {
        rebuilding(entry);
        return;
    }
    if (s_rebuild.folder) {
        rebuilt(message);
        return;
    }
    followEntry(entry, message);
}

void GFolderViewer::followColumnList()
{
    UColumnList* columns = getColumns();
    GTreeEntry* folder = getFolder();
    if (!columns->hasFlags(UColumnList::kSortingColumnChanged) || !folder) {
        GTreeViewerBase::notify(columns, 1);
        return;
    }
    if (columns->hasFlags(UColumnList::kSortingDirectionChanged)) {
        folder->reverseOrder();
    } else {
        int32 column = columns->getSortingColumn();
        showWaitCursor(true);
        folder->setSortKey(int16(columns->hasFlags(UColumnList::kDescending) ? ~column : column + 1));
        folder->sortChildren(getTree());
        showWaitCursor(false);
    }
    invalidateRows();
    redraw();
    if (m_companion)
        m_companion->redraw();
}

void GFolderViewer::rebuilding(GTreeEntry* entry)
{
    CmLinkedList& saved = savedSelection();
    saved.removeAll();
    getInformer()->saveSelection(getSelection(), saved);
    getSelection()->removeAll();
    setEditControl(nullptr);
    s_rebuild.folder = getFolder();
    GTreeEntry* current = getCurrentEntry();
    s_rebuild.token = current ? getInformer()->saveFocus(current) : 0;
    s_rebuild.row = s_rebuild.token == 0 && current ? getRowOf(current) : -1;
    if (current && entry->hasDescendant(current, true))
        setCurrentEntryLink(nullptr);
}

void GFolderViewer::rebuilt(int32 message)
{
    GTreeEntry* folder = s_rebuild.folder;
    s_rebuild.folder = nullptr;
    if (folder != getFolder()) {
        if (m_companion)
            m_companion->deferUpdate(1);
        return;
    }
    getSelection()->removeAll();
    invalidateRows();
    updateSize(true, true);
    GTreeEntry* focus = s_rebuild.token != 0 ? getInformer()->restoreFocus(folder, s_rebuild.token) : nullptr;
    if (!focus && s_rebuild.row >= 0) {
        GTreeRowLocation location;
        location.row = s_rebuild.row;
        if (locateRow(location))
            focus = location.entry;
    }
    setCurrentEntryLink(focus);
    CmLinkedList& saved = savedSelection();
    if (saved.count() > 0)
        getInformer()->restoreSelection(folder, getSelection(), saved);
    saved.removeAll();
    if (getSelection()->isEmpty() && focus)
        getSelection()->add(focus);
    if (focus)
        scrollToRow(getRowOf(focus));
    if (message & GTreeInformer::kRedraw)
        redraw();
}

void GFolderViewer::followEntry(GTreeEntry* entry, int32 message)
{
    bool redrawing = (message & GTreeInformer::kRedraw) != 0;
    bool structure = (message & GTreeInformer::kStructure) != 0;
    if (entry == getFolder()) {
        if (structure) {
            getSelection()->removeAll();
            setCurrentEntryLink(nullptr);
        }
        invalidateRows();
        updateSize(true, true);
        if (redrawing)
            redraw();
        return;
    }
    GTreeRowLocation location;
    location.entry = entry;
    if (!locateRow(location))
        return;
    bool fetched = entry->hasFlag(GTreeEntry::kEntryFetched) && structure;
    if (fetched)
        updateSize(true, true);
    if (!redrawing)
        return;
    if (fetched || entry->hasFlag(GTreeEntry::kEntryMoved))
        redraw();
    else
        redrawRow(location);
}

int32 GFolderViewer::handleMessage(FMessage& message)
{
    const char8* name = message.getName();
    bool perform = isMessage(name, "Interpret");
    if (perform || isMessage(name, "CanInterpret")) {
        CmObject* object = message.getObject("Action");
        if (!object || !object->isTypeOf("GAction", true))
            return 0;
        auto* action = static_cast<GAction*>(object);
        if (action->getCategory() == ConstString("Edit") && action->getName() == ConstString("Select All")) {
            if (!perform)
                return 0;
            selectAll(true);
            return 1;
        }
    }
    return GTreeViewerBase::handleMessage(message);
}

bool GFolderViewer::draw(const URect& update)
{
    if (!hasTreeOption(kTransparent)) {
        UDrawPort port(this);
        port.setBrush(getInformer()->getBrush());
        port.fillRect(update);
    }
    drawColumnSeparators(update);
    drawRowLines(update);
    const RowTable* table = rowTable();
    if (table) {
        UDrawPort port(this);
        int32 right = std::min(update.right, getWidth());
        int32 count = int32(table->entries.size());
        for (int32 row = std::max(0, update.top / m_rowHeight); row < count; ++row) {
            int32 top = getRowTop(row);
            if (top > update.bottom + m_rowHeight)
                break;
            drawFlatRow(port, table->entries[size_t(row)], top, right, false);
        }
    }
    return GTreeViewerBase::draw(update);
}

bool GFolderViewer::onMouseDown(UPoint& point)
{
    IPtr<GFolderViewer> keep(this);
    if (UView::onMouseDown(point))
        return true;
    setEditControl(nullptr);
    if (EditInput::modifierState() & (UKeyCode::kShift | UKeyCode::kCtrl)) {
        trackSelection(point, false);
        return true;
    }
    GSelection* selection = getSelection();
    if (selection->count() == 1 && getEditedRow() >= 0) {
        int32 remembered = getEditedRow();
        setEditedRow(-1);
        auto items = selection->newEntryIterator();
        if (getRowOf(static_cast<GTreeEntry*>(items->current())) != remembered)
            return true;
    }
    GTreeRowLocation location;
    location.row = getRowAt(point.y);
    URect label;
    if (!locateLabel(location, label))
        return false;
    return clickOnRow(location, label, point);
}

bool GFolderViewer::clickOnRow(GTreeRowLocation& location, const URect& label, const UPoint& point)
{
    GTreeInformer* informer = getInformer();
    int32 flags = informer->getFlags();
    GTreeEntry* entry = location.entry;
    URect hot = label;
    if (!(flags & GTreeInformer::kEditsTitles))
        hot.right = hot.left + getIconWidth(entry);
    bool onHot = hot.pointInside(point) || hasTreeOption(kDragFromRow);
    bool wholeRow = hasTreeOption(kDragFromRow);
    if (entry->hasFlag(GTreeEntry::kEntryEditable) && canDragEntries() && onHot) {
        if (!getSelection()->contains(entry))
            selectRowEntry(location, label, true);
        if (EditInput::isDragStarted()) {
            startDrag();
            return true;
        }
    }
    if (trackSelection(point, false))
        return true;
    if (hasTreeOption(kDefaultActionOnReturn) && EditInput::isDoubleClick()) {
        sendDefaultAction(1);
        return true;
    }
    UColumnList* columns = getColumns();
    int32 title = informer->getTitleColumn();
    int32 column = columns && columns->numberAt(point.x) >= 0 ? columns->numberAt(point.x) : title;
    bool doubleClick = EditInput::isDoubleClick() && ((onHot && column == title) || wholeRow);
    bool selected = getSelection()->contains(entry);
    if (!(flags & GTreeInformer::kNoEditing) && entry->getDataObject() && (doubleClick || !wholeRow || selected)) {
        setEditTarget(entry, column, kCellEditor);
        if (informer->beginEdit(entry, cellRect(entry, label, column), column, this,
                doubleClick ? kCellDoubleClick : kCellClick)) {
            setEditedRow(location.row);
            return true;
        }
    }
    if (!(flags & GTreeInformer::kEditsTitles) && !onHot && label.pointInside(point) && (!wholeRow || selected)
        && beginRename(entry, label))
        return true;
    if (doubleClick && entry->hasFlag(GTreeEntry::kEntryMayHaveChildren))
        openFolder(entry);
    return true;
}

URect GFolderViewer::cellRect(GTreeEntry* entry, const URect& label, int32 column)
{
    URect cell = label;
    int32 left = 0;
    int32 right = 0;
    if (getColumns() && getColumns()->getColumnExtentByNumber(column, left, right)) {
        cell.left = left;
        cell.right = right;
    }
    if (column == getInformer()->getTitleColumn())
        cell.left = label.left + getIconWidth(entry) + kCellTextOffset;
    return cell;
}

bool GFolderViewer::beginCellEdit(GTreeEntry* entry, const URect& label, int32 column, int32 mode, bool rename)
{
    GTreeInformer* informer = getInformer();
    int32 flags = informer->getFlags();
    setEditTarget(entry, column, kCellEditor);
    if (!(flags & GTreeInformer::kNoEditing) && informer->beginEdit(entry, cellRect(entry, label, column), column, this, mode))
        return true;
    return rename && column == informer->getTitleColumn() && !(flags & GTreeInformer::kEditsTitles)
        && beginRename(entry, label);
}

bool GFolderViewer::onKeyDown(const UKeyCode& key)
{
    uint8 code = key.virtualKey;
    bool shift = (key.modifiers & UKeyCode::kShift) != 0;
    int32 direction = -1;
    if (code == UKeyCode::kTabKey)
        direction = shift ? kEditPrevious : kEditNext;
    else if (code == UKeyCode::kUpKey)
        direction = kEditUp;
    else if (code == UKeyCode::kDownKey)
        direction = kEditDown;
    else if (code == UKeyCode::kPageUpKey)
        direction = kEditPageUp;
    else if (code == UKeyCode::kPageDownKey)
        direction = kEditPageDown;
    if (direction >= 0 && getEditControl()) {
        setEditControl(nullptr);
        editNextCell(direction);
        return true;
    }
    if (code == UKeyCode::kTabKey)
        return false;
    return GTreeViewerBase::onKeyDown(key);
}

std::vector<int32> GFolderViewer::visibleColumns() const
{
    std::vector<int32> numbers;
    if (UColumnList* columns = getColumns()) {
        for (int32 index = 0; index < columns->countVisible(); ++index)
            numbers.push_back(columns->numberOfVisible(index));
    }
    if (numbers.empty())
        numbers.push_back(getInformer()->getTitleColumn());
    return numbers;
}

void GFolderViewer::editNextCell(int32 direction)
{
    GTreeEntry* focus = getCurrentEntry();
    GTreeRowLocation location;
    location.entry = focus;
    URect label;
    if (!focus || !locateLabel(location, label))
        return;
    std::vector<int32> columns = visibleColumns();
    int32 count = int32(columns.size());
    int32 rows = getRowCount();
    int32 startRow = location.row;
    auto found = std::find(columns.begin(), columns.end(), getEditedColumn());
    int32 startColumn = found == columns.end() ? 0 : int32(found - columns.begin());
    int32 row = startRow;
    int32 column = startColumn;
    int32 originalColumn = getEditedColumn();
    if (direction == kEditPageUp || direction == kEditPageDown)
        return;
    while (true) {
        if (direction == kEditPrevious && --column < 0) {
            column = count - 1;
            row = row == 0 ? rows - 1 : row - 1;
        } else if (direction == kEditNext && ++column >= count) {
            column = 0;
            row = row == rows - 1 ? 0 : row + 1;
        } else if (direction == kEditUp) {
            row = row == 0 ? rows - 1 : row - 1;
        } else if (direction == kEditDown) {
            row = row == rows - 1 ? 0 : row + 1;
        }
        if (row == startRow && column == startColumn) {
            setEditTarget(getCurrentEntry(), originalColumn, kCellEditor);
            return;
        }
        GTreeRowLocation cell;
        cell.row = row;
        URect cellLabel;
        if (!locateLabel(cell, cellLabel))
            return;
        if (cell.entry != getCurrentEntry())
            selectRow(cell, true, true);
        if (!scrollToColumn(columns[size_t(column)]))
            return;
        if (beginCellEdit(cell.entry, cellLabel, columns[size_t(column)], kCellStep, true))
            return;
    }
}

bool GFolderViewer::activateCurrent()
{
    GTreeEntry* focus = getCurrentEntry();
    if (!getEditControl() && focus && !(getInformer()->getFlags() & GTreeInformer::kNoEditing)) {
        GTreeRowLocation location;
        location.entry = focus;
        URect label;
        int32 column = std::max(getEditedColumn(), 0);
        if (locateLabel(location, label) && beginCellEdit(focus, label, column, kCellClick, true))
            return true;
    }
    if (!focus || !focus->hasFlag(GTreeEntry::kEntryMayHaveChildren))
        return false;
    openFolder(focus);
    return true;
}

void GFolderViewer::horizontalArrow(bool left)
{
    UColumnList* columns = getColumns();
    if (getEditControl() || !columns || !getCurrentEntry())
        return;
    std::vector<int32> numbers = visibleColumns();
    int32 count = int32(numbers.size());
    auto found = std::find(numbers.begin(), numbers.end(), getEditedColumn());
    int32 index = found == numbers.end() ? 0 : int32(found - numbers.begin());
    int32 next = index + (left ? -1 : 1);
    bool wrapped = next < 0 || next >= count;
    next = next < 0 ? count - 1 : (next >= count ? 0 : next);
    setEditTarget(getCurrentEntry(), numbers[size_t(next)], kCellEditor);
    if (wrapped)
        GTreeViewerBase::onKeyDown(UKeyCode(0, left ? UKeyCode::kUpKey : UKeyCode::kDownKey, 0));
    if (next == index)
        return;
    GTreeRowLocation location;
    location.entry = getCurrentEntry();
    if (locateRow(location))
        redrawRow(location);
    scrollToColumn(numbers[size_t(next)]);
}

std::unique_ptr<GTreeIterator> GFolderViewer::newRowIterator()
{
    GTreeEntry* folder = getFolder();
    if (!folder)
        return nullptr;
    return std::make_unique<GTreeIterator>(*getTree(), folder, kChildrenWithLeaves);
}

int32 GFolderViewer::getRowCount()
{
    return getFolder() ? countRows() : 0;
}

void GFolderViewer::getContentSize(URect& out, bool)
{
    int32 height = getRowCount() * m_rowHeight + 2 * m_topMargin;
    UColumnList* columns = getColumns();
    if (columns && columns->getColumnCount() > 1) {
        out = URect(0, 0, columns->getTotalWidth(), height);
        return;
    }
    UFont font = getInformer()->getFont();
    int32 widest = 0;
    if (auto rows = newRowIterator()) {
        for (; !rows->done(); rows->next()) {
            GTreeEntry* entry = rows->current();
            int32 width = m_leftMargin + getIconWidth(entry);
            const char16* title = getTree()->getTitle(entry);
            if (title && *title)
                width += font.getStringWidth(title) + kTitlePadding;
            widest = std::max(widest, width);
        }
    }
    out = URect(0, 0, widest, height);
}

bool GFolderViewer::getLabelRect(GTreeRowLocation& location, URect& out)
{
    int32 top = getRowTop(location.row);
    int32 left = 0;
    int32 right = 0;
    UColumnList* columns = getColumns();
    if (columns && columns->getColumnExtentByNumber(getInformer()->getTitleColumn(), left, right)) {
        out = URect(m_leftMargin + left, top, right, top + m_rowHeight);
        return true;
    }
    int32 width = getIconWidth(location.entry);
    const char16* title = location.entry ? getTree()->getTitle(location.entry) : nullptr;
    if (title && *title)
        width += UFont(getInformer()->getFont()).getStringWidth(title);
    out = URect(m_leftMargin, top, m_leftMargin + width + kTitlePadding, top + m_rowHeight);
    return true;
}

bool GFolderViewer::getSelectionRect(GSelection* selection, URect& out)
{
    out = URect();
    for (auto items = selection->newEntryIterator(); !items->done(); items->next()) {
        int32 row = getRowOf(static_cast<GTreeEntry*>(items->current()));
        if (row < 0)
            continue;
        URect band(0, getRowTop(row), getWidth(), getRowTop(row) + m_rowHeight);
        out.join(band);
    }
    return true;
}

void GFolderViewer::redrawRow(GTreeRowLocation& location)
{
    URect visible;
    getVisibleRect(visible);
    int32 top = getRowTop(location.row);
    if (top > visible.bottom)
        return;
    invalidate(URect(visible.left, top, visible.right, top + m_rowHeight));
    if (UWindow* window = getWindow())
        window->redrawNow();
}

void GFolderViewer::invalidateEntry(GTreeEntry* entry)
{
    GTreeRowLocation location;
    location.entry = entry;
    if (locateRow(location))
        redrawRow(location);
}

GTreeEntry* GFolderViewer::getDropTarget()
{
    GTreeEntry* target = getInformer()->getDropTarget();
    if (target && target != getTree()->getRoot())
        return target;
    return getFolder();
}

bool GFolderViewer::selectParent()
{
    return m_companion ? m_companion->selectParent() : true;
}

void GFolderViewer::selectRowEntry(GTreeRowLocation& location, const URect&, bool exclusive)
{
    GTreeEntry* entry = location.entry;
    GSelection* selection = getSelection();
    if (!exclusive) {
        selection->add(entry);
    } else {
        GTreeEntry* focus = getCurrentEntry();
        if (focus && !selection->contains(focus)) {
            setCurrentEntryLink(nullptr);
            invalidateEntry(focus);
        }
        if (!(selection->count() == 1 && selection->contains(entry))) {
            {
                QuietSelection quiet(selection);
                selection->removeAll();
            }
            setCurrentEntryLink(entry);
            redraw();
            selection->add(entry);
        }
    }
    if (isAttached())
        redrawRow(location);
}

void GFolderViewer::deselectRowEntry(GTreeRowLocation& location, const URect&)
{
    if (getSelection()->remove(location.entry))
        redrawRow(location);
}

void GFolderViewer::onSize(const URect& oldClient)
{
    if (width(oldClient) != width(getClientRect()))
        invalidate();
    GTreeViewerBase::onSize(oldClient);
}

} // namespace Quillmark
