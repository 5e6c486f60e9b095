#include "ui/tree/viewer/GTreeViewer.h"

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/objects/tree/GTreeIterator.h"
#include "platform/system/Assert.h"
#include "ui/application/controller/UController.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/tree/selection/QuietSelection.h"
#include "ui/tree/viewer/EditInput.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/lists/UColumn.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <vector>

namespace Quillmark {

namespace {

// Creation flags copied into the options: 0x2 to 0x400000 without 0x4.
constexpr uint32 kCopiedCreationFlags = 0x7FFFFA;
// The connecting lines run through the middle of the icon cell, this far right of a
// label's left edge, and a horizontal connector ends there.
constexpr int32 kLineOffset = 10;
// The cell-editor modes of the informer's beginEdit.
constexpr int32 kEditSingleClick = 0;
constexpr int32 kEditDoubleClick = 1;
constexpr int32 kEditOpen = 4;
// An entry subtree walk for the rebuilding entry.
constexpr int32 kSubtreeWalk = GTreeIterator::kIterDescend;
constexpr int32 kEntryIndexWalk = GTreeIterator::kIterDescend;

int32 evenBelow(int32 value)
{
    return value & ~1;
}

std::vector<CmObject*> entriesOf(GSelection* selection)
{
    std::vector<CmObject*> entries;
    for (auto items = selection->newEntryIterator(); !items->done(); items->next())
        entries.push_back(items->current());
    return entries;
}

} // namespace

GTreeViewer::GTreeViewer(const URect& frame, GTreeInformer* informer, uint32 creationFlags)
    : GTreeViewerBase(frame, informer, false)
{
    uint32 options = creationFlags & kCopiedCreationFlags;
    if ((creationFlags & kShowLeaves) == 0)
        options |= kShowLeaves;
    setTreeOptions(options);
    if (options & kTypeSelect)
        setTypeSelect(true);
    if (hasTreeOption(kColumnLines) && hasTreeOption(kRowLines))
        setMargins(0, 0);
    if (hasTreeOption(kAlwaysExpanded))
        getTree()->expandAll(true);
    else
        getTree()->setExpanded(getTree()->getRoot(), true);
}

GTreeEntry* GTreeViewer::getDropTarget()
{
    return getInformer()->getDropTarget();
}

std::unique_ptr<GTreeIterator> GTreeViewer::newRowIterator()
{
    auto rows = std::make_unique<GTreeIterator>(*getTree(), hasTreeOption(kShowLeaves) ? kRowsWithLeaves : kFolderRows);
    if (hasTreeOption(kHideRoot))
        rows->next();
    return rows;
}

int32 GTreeViewer::getRowCount()
{
    return countRows();
}

bool GTreeViewer::getLabelRect(GTreeRowLocation& location, URect& out)
{
    const char16* title = location.entry ? getTree()->getTitle(location.entry) : nullptr;
    return title && *title && computeLabelRect(location, out);
}

void GTreeViewer::getContentSize(URect& out, bool)
{
    UFont font = getInformer()->getFont();
    int32 widest = 0;
    int32 count = 0;
    GTreeIterator rows(*getTree(), hasTreeOption(kShowLeaves) ? kRowsWithLeaves : kFolderRows);
    for (; !rows.done(); rows.next(), ++count) {
        GTreeEntry* entry = rows.current();
        int32 x = getIndentX(rows.depth()) + getIconWidth(entry);
        const char16* title = getTree()->getTitle(entry);
        if (title && *title)
            x += font.getStringWidth(title) + kTitlePadding;
        widest = std::max(widest, x);
    }
    int32 shown = hasTreeOption(kHideRoot) ? count - 1 : count;
    out = URect(0, 0, widest, 2 * m_topMargin + m_rowHeight * shown);
    UColumnList* columns = getColumns();
    if (!columns || columns->getColumnCount() < 2)
        return;
    if (!hasTreeOption(kFixedColumnWidths))
        columns->setColumnWidth(getInformer()->getTitleColumn(), widest + m_leftMargin);
    out.right = columns->getTotalWidth();
}

void GTreeViewer::redrawRow(GTreeRowLocation& location)
{
    URect visible;
    getVisibleRect(visible);
    int32 top = getRowTop(location.row);
    invalidate(URect(visible.left, top, visible.right, top + m_rowHeight));
    if (UWindow* window = getWindow())
        window->redrawNow();
}

void GTreeViewer::setOpenEntry(GTreeEntry* entry)
{
    if (m_openEntry && m_openEntry != entry)
        getTree()->setOpen(m_openEntry, false);
    m_openEntry = entry;
    if (entry)
        getTree()->setOpen(entry, true);
}

bool GTreeViewer::showsOpenIcon(GTreeEntry* entry)
{
    if (hasTreeOption(kAlwaysExpanded))
        return false;
    if (hasTreeOption(kShowLeaves) && entry->isFolder())
        return entry->hasFlag(GTreeEntry::kEntryExpanded);
    return GTreeViewerBase::showsOpenIcon(entry);
}

void GTreeViewer::selectRowEntry(GTreeRowLocation& location, const URect& label, bool exclusive)
{
    GTreeEntry* entry = location.entry;
    GTreeEntry* current = getCurrentEntry();
    GSelection* selection = getSelection();
    bool mixed = (getInformer()->getFlags() & GTreeInformer::kMixedParents) != 0;
    if (current && !mixed && entry->getParentEntry() != current->getParentEntry())
        exclusive = true;
    if (!exclusive && current) {
        selection->add(entry);
        if (label.isEmpty() || !isWindowOpen())
            return;
        if (isCollectingUpdates() || hasTreeOption(kFullRowSelection)) {
            URect band = label;
            if (hasTreeOption(kFullRowSelection))
                band = URect(0, label.top, getWidth(), label.bottom);
            invalidate(band);
            return;
        }
        UDrawPort port(this);
        drawEntryLabel(port, label, entry, false, true);
        GTreeInformer::setSelectedDrawing(false);
        return;
    }
    if (entry == current && selection->contains(entry)) {
        if (selection->count() == 1)
            return;
        {
            QuietSelection quiet(selection);
            selection->removeAll();
            selection->add(entry);
        }
        redraw();
        return;
    }
    UWindow* window = getWindow();
    bool wasCollecting = window && window->isCollectingUpdates();
    if (window && !wasCollecting)
        window->collectUpdates(kCollectUpdates);
    {
        QuietSelection quiet(selection);
        selection->removeAll();
        if (entry->hasFlag(GTreeEntry::kEntryMayHaveChildren)) {
            UController* controller = UController::instance();
            if (controller)
                controller->setWaitCursor(true);
            setOpenEntry(entry);
            if (controller)
                controller->setWaitCursor(false);
        }
        setCurrentEntryLink(entry);
        selection->add(entry);
        redraw();
    }
    if (window && !wasCollecting) {
        window->collectUpdates(0);
        window->redrawNow();
    }
}

void GTreeViewer::deselectRowEntry(GTreeRowLocation& location, const URect& label)
{
    if (!getSelection()->remove(location.entry) || label.isEmpty())
        return;
    URect band = label;
    band.right += 1;
    if (hasTreeOption(kFullRowSelection))
        band = URect(0, label.top, getWidth(), label.bottom);
    if (hasTreeOption(kTransparent) || hasTreeOption(kFullRowSelection)) {
        invalidate(band);
        if (UWindow* window = getWindow())
            window->redrawNow();
        return;
    }
    {
        UDrawPort port(this);
        port.setBrush(getInformer()->getBrush());
        port.fillRect(band);
    }
    drawColumnSeparators(band);
    drawRowLines(band);
    UDrawPort port(this);
    drawEntryLabel(port, label, location.entry, false, true);
    GTreeInformer::setSelectedDrawing(false);
}

void GTreeViewer::setCurrentEntry(GTreeEntry* entry, bool collapseOldPath, bool reveal, bool select)
{
    GTreeEntry* old = getCurrentEntry();
    if (entry == old)
        return;
    GTree* tree = getTree();
    if (!entry) {
        if (m_openEntry == old)
            setOpenEntry(nullptr);
        setCurrentEntryLink(nullptr);
        return;
    }
    setOpenEntry(nullptr);
    if (collapseOldPath && old && !hasTreeOption(kAlwaysExpanded)) {
        for (GTreeEntry* up = old->getParentEntry(); up && up->getParentEntry(); up = up->getParentEntry())
            tree->setExpanded(up, false);
    }
    setCurrentEntryLink(entry);
    if (entry->hasFlag(GTreeEntry::kEntryMayHaveChildren))
        setOpenEntry(entry);
    std::vector<GTreeEntry*> ancestors;
    for (GTreeEntry* up = entry->getParentEntry(); up; up = up->getParentEntry())
        ancestors.push_back(up);
    if (!m_openEntry && !ancestors.empty())
        setOpenEntry(ancestors.front());
    for (auto up = ancestors.rbegin(); up != ancestors.rend(); ++up)
        tree->setExpanded(*up, true);
    GSelection* selection = getSelection();
    {
        QuietSelection quiet(selection);
        if (select) {
            selection->removeAll();
            selection->add(entry);
        }
        redraw();
        changed(1);
    }
    if (!reveal || !isWindowOpen())
        return;
    updateSize(true, true);
    scrollToRow(getRowOf(entry));
    redraw();
}

void GTreeViewer::showEntry(GTreeEntry* entry, bool keepOldPath)
{
    if (!entry || (entry == m_openEntry && !keepOldPath))
        return;
    GTree* tree = getTree();
    if (!keepOldPath && m_openEntry) {
        for (GTreeEntry* up = m_openEntry->getParentEntry(); up && up->getParentEntry(); up = up->getParentEntry())
            tree->setExpanded(up, false);
    }
    setOpenEntry(entry);
    setCurrentEntryLink(entry);
    std::vector<GTreeEntry*> ancestors;
    for (GTreeEntry* up = entry->getParentEntry(); up; up = up->getParentEntry())
        ancestors.push_back(up);
    for (auto up = ancestors.rbegin(); up != ancestors.rend(); ++up)
        tree->setExpanded(*up, true);
    GSelection* selection = getSelection();
    {
        QuietSelection quiet(selection);
        selection->removeAll();
        selection->add(entry);
    }
    changed(1);
    if (!isWindowOpen())
        return;
    updateSize(true, true);
    scrollToRow(getRowOf(entry));
    redraw();
}

void GTreeViewer::selectAll(bool select)
{
    if ((getInformer()->getFlags() & GTreeInformer::kMixedParents) || !select) {
        GTreeViewerBase::selectAll(select);
        return;
    }
    GSelection* selection = getSelection();
    auto items = selection->newEntryIterator();
    if (items->done())
        return;
    auto* oldest = static_cast<GTreeEntry*>(items->current());
    GTreeEntry* level = oldest->getDataObject() ? oldest->getParentEntry() : oldest;
    if (!level || (!oldest->getDataObject() && !oldest->hasChildEntries()))
        return;
    GTree* tree = getTree();
    if (level == oldest) {
        setCurrentEntryLink(nullptr);
        selection->removeAll();
        if (!level->hasFlag(GTreeEntry::kEntryExpanded)) {
            tree->setExpanded(level, true);
            updateSize(true, true);
        }
    }
    {
        QuietSelection quiet(selection);
        selection->removeAll();
        GTreeIterator children(*tree, level, hasTreeOption(kShowLeaves) ? kLevelWithLeaves : kFolderLevel);
        for (; !children.done(); children.next()) {
            selection->add(children.current());
            if (!getCurrentEntry())
                setCurrentEntryLink(children.current());
        }
    }
    redraw();
}

bool GTreeViewer::selectParent()
{
    GTreeEntry* current = getCurrentEntry();
    GTreeRowLocation location;
    location.entry = current ? current->getParentEntry() : nullptr;
    URect label;
    if (location.entry && locateLabel(location, label))
        selectRow(location, true, true);
    return true;
}

bool GTreeViewer::toggleCurrent()
{
    GTreeEntry* current = getCurrentEntry();
    if (hasTreeOption(kAlwaysExpanded) || !current || current == getTree()->getRoot())
        return false;
    bool expanded = current->hasFlag(GTreeEntry::kEntryExpanded);
    getTree()->setExpanded(current, !expanded);
    if (current->hasFlag(GTreeEntry::kEntryExpanded) == expanded)
        return false;
    updateSize(true, true);
    redraw();
    return true;
}

bool GTreeViewer::hasVisibleChild(GTreeEntry* entry)
{
    return getTree()->hasChildren(entry, !hasTreeOption(kShowLeaves));
}

void GTreeViewer::horizontalArrow(bool left)
{
    setEditControl(nullptr);
    GTreeEntry* current = getCurrentEntry();
    if (!current)
        return;
    bool expanded = current->hasFlag(GTreeEntry::kEntryExpanded);
    if (left) {
        if (!expanded || hasTreeOption(kAlwaysExpanded))
            selectParent();
        else
            toggleCurrent();
        return;
    }
    if (!expanded && hasVisibleChild(current))
        toggleCurrent();
    else
        onKeyDown(UKeyCode(0, UKeyCode::kDownKey, 0));
}

void GTreeViewer::expandCurrent(bool expand)
{
    setEditControl(nullptr);
    GTreeEntry* current = getCurrentEntry();
    if (!current)
        return;
    bool expanded = current->hasFlag(GTreeEntry::kEntryExpanded);
    if (expand ? !expanded && hasVisibleChild(current) : expanded && !hasTreeOption(kAlwaysExpanded))
        toggleCurrent();
}

bool GTreeViewer::activateCurrent()
{
    GTreeEntry* current = getCurrentEntry();
    GTreeInformer* informer = getInformer();
    if (current && (informer->getFlags() & GTreeInformer::kNoEditing) == 0) {
        GTreeRowLocation location;
        location.entry = current;
        URect label;
        if (locateLabel(location, label)) {
            URect cell = label;
            cell.left += getIconWidth(current);
            int32 title = informer->getTitleColumn();
            int32 left = 0;
            int32 right = 0;
            if (getColumns() && getColumns()->getColumnExtentByNumber(title, left, right)) {
                cell.left = left;
                cell.right = right;
            }
            setEditTarget(current, title, kCellEditor);
            if (informer->beginEdit(current, cell, title, this, kEditOpen))
                return true;
            if (!(informer->getFlags() & GTreeInformer::kEditsTitles) && beginRename(current, label))
                return true;
        }
    }
    return toggleCurrent();
}

int32 GTreeViewer::columnAt(int32 x)
{
    UColumnList* columns = getColumns();
    if (!columns)
        return 0;
    int32 number = columns->numberAt(x);
    if (number >= 0)
        return number;
    if (hasTreeOption(kSeparatorsPastMark))
        return 0;
    int32 visible = columns->countVisible();
    return visible > 0 ? columns->numberOfVisible(visible - 1) : 0;
}

bool GTreeViewer::pressWithModifiers(const UPoint& point, bool& dragNow)
{
    int32 modifiers = EditInput::modifierState();
    if (!hasTreeOption(kMultiSelect) || !(modifiers & (UKeyCode::kShift | UKeyCode::kCtrl)))
        return false;
    bool mayDrag = hasTreeOption(kCopyDragsAlways) || canDragEntries();
    dragNow = modifiers == m_copyModifier && mayDrag && EditInput::isDragStarted();
    if (getColumns() && !getInformer()->isSelectColumn(columnAt(point.x)))
        return false;
    trackSelection(point, dragNow);
    return !dragNow;
}

bool GTreeViewer::onMouseDown(UPoint& point)
{
    IPtr<GTreeViewer> keep(this);
    if (UView::onMouseDown(point))
        return true;
    setEditControl(nullptr);
    bool dragNow = false;
    if (pressWithModifiers(point, dragNow))
        return true;
    GTreeRowLocation location;
    location.row = getRowAt(point.y);
    URect label;
    if (location.row < 0 || !locateLabel(location, label)) {
        if (!hasTreeOption(kKeepsSelectionBelowRows)) {
            setCurrentEntry(nullptr, false, false, false);
            selectAll(false);
        }
        return false;
    }
    if (clickExpander(point, location))
        return true;
    return mouseDownOnRow(location, label, point, dragNow) != 0;
}

int32 GTreeViewer::mouseDownOnRow(GTreeRowLocation& location, const URect& label, const UPoint& point, bool dragNow)
{
    GTreeInformer* informer = getInformer();
    int32 flags = informer->getFlags();
    int32 column = columnAt(point.x);
    URect title = label;
    title.left += getIconWidth(location.entry);
    bool selectColumn = informer->isSelectColumn(column);
    if (selectColumn) {
        GSelection* selection = getSelection();
        bool selected = selection->contains(location.entry);
        bool onLabel = label.pointInside(point) || hasTreeOption(kDragFromRow);
        if (location.entry->hasFlag(GTreeEntry::kEntryEditable) && canDragEntries() && onLabel) {
            if (!selected)
                selectRowEntry(location, label, true);
            if (dragNow || EditInput::isDragStarted()) {
                startDrag();
                return 1;
            }
        }
        if (hasTreeOption(kRubberSelect) || !selected) {
            std::vector<CmObject*> before = entriesOf(selection);
            trackSelection(point, false);
            if (entriesOf(selection) != before)
                return 1;
        }
        if (hasTreeOption(kDefaultActionOnReturn) && EditInput::isDoubleClick()) {
            sendDefaultAction(1);
            return 1;
        }
        GTreeEntry* parent = location.entry->getParentEntry();
        if (parent && parent->hasFlag(GTreeEntry::kEntryFetched)) {
            location.entry = nullptr;
            if (!locateRow(location))
                return 1;
        }
        if (selected && title.pointInside(point) && (flags & GTreeInformer::kClickSelectsAlone)
            && selection->count() > 1) {
            selectRowEntry(location, label, true);
            return 1;
        }
        if (selected && title.pointInside(point) && !(flags & GTreeInformer::kEditsTitles)
            && beginRename(location.entry, label))
            return 1;
    }
    bool titleColumn = !getColumns() || column == informer->getTitleColumn();
    if (editCell(location, label, column, titleColumn) != 0)
        return 1;
    if (selectColumn && hasTreeOption(kMultiSelect))
        selectRowEntry(location, label, true);
    return 1;
}

// Step 8 of a press: the informer's cell editor, or a toggle of the current entry.
int32 GTreeViewer::editCell(GTreeRowLocation& location, const URect& label, int32 column, bool titleColumn)
{
    GTreeInformer* informer = getInformer();
    bool doubleClick = EditInput::isDoubleClick();
    bool onCurrent = location.entry == getCurrentEntry();
    if (informer->getFlags() & GTreeInformer::kNoEditing) {
        if (!doubleClick || !onCurrent || !titleColumn)
            return 0;
        toggleCurrent();
        return 1;
    }
    int32 mode = kEditSingleClick;
    if (titleColumn) {
        if (!doubleClick && !(informer->getFlags() & GTreeInformer::kEditsTitles))
            return 0;
        mode = doubleClick ? kEditDoubleClick : kEditSingleClick;
    }
    URect cell = label;
    cell.left += getIconWidth(location.entry);
    int32 left = 0;
    int32 right = 0;
    if (getColumns() && getColumns()->getColumnExtentByNumber(column, left, right)) {
        cell.left = left;
        cell.right = right;
    }
    setEditTarget(location.entry, column, kCellEditor);
    if (!informer->beginEdit(location.entry, cell, column, this, mode) && mode == kEditDoubleClick && onCurrent
        && titleColumn)
        toggleCurrent();
    return 1;
}

bool GTreeViewer::hasTooltip()
{
    return getColumns() && getColumns()->getColumnCount() >= 2 && hasTreeOption(kFixedColumnWidths);
}

String& GTreeViewer::getTooltip(String& out)
{
    out = String();
    UPoint pointer;
    UColumnList* columns = getColumns();
    if (!hasTooltip() || !getMousePos(pointer))
        return out;
    int32 title = getInformer()->getTitleColumn();
    int32 left = 0;
    int32 right = 0;
    if (columns->numberAt(pointer.x) != title || !columns->getColumnExtentByNumber(title, left, right))
        return out;
    GTreeRowLocation location;
    location.row = getRowAt(pointer.y);
    if (location.row < 0 || !locateRow(location))
        return out;
    const char16* text = getTree()->getTitle(location.entry);
    if (!text || !*text)
        return out;
    int32 needed = getIndentX(location.depth) + getIconWidth(location.entry)
        + UFont(getInformer()->getFont()).getStringWidth(text) + kTitlePadding;
    if (right - left < needed)
        out = String(text);
    return out;
}

void GTreeViewer::notify(CmObject* changed, int32 message)
{
    if (changed == getSelection()) {
        getInformer()->selectionChanged(this, message, nullptr);
        this->changed(1);
    } else if (changed == getTree()) {
        followTree(changed, message);
    } else if (changed && changed->isTypeOf("GTreeEntry", true)) {
        followEntry(static_cast<GTreeEntry*>(changed), message);
    } else {
        GTreeViewerBase::notify(changed, message);
    }
}

void GTreeViewer::followTree(CmObject* tree, int32 message)
{
    if (m_openEntry && getTree()->indexOfEntry(m_openEntry, kEntryIndexWalk) < 0)
        m_openEntry = nullptr;
    GTreeViewerBase::notify(tree, message);
    GTreeEntry* current = getCurrentEntry();
    GTreeEntry* hidden = current ? current->getParentEntry() : nullptr;
    if (!hidden || hidden->hasFlag(GTreeEntry::kEntryExpanded))
        return;
    for (GTreeEntry* up = hidden->getParentEntry(); up && !up->hasFlag(GTreeEntry::kEntryExpanded);
         up = up->getParentEntry())
        hidden = up;
    GTreeRowLocation location;
    location.entry = hidden;
    if (hidden != current && locateRow(location))
        selectRow(location, true, true);
}

void GTreeViewer::rebuilding(GTreeEntry* entry)
{
    setEditControl(nullptr);
    if (m_openEntry && entry->hasDescendant(m_openEntry, true)) {
        s_pendingEntry = entry;
        s_pendingTree = getTree();
        m_openEntry = nullptr;
    }
    GTreeEntry* current = getCurrentEntry();
    if (current && entry->hasDescendant(current, true))
        setCurrentEntryLink(nullptr);
    GSelection* selection = getSelection();
    if (selection->count() == 0)
        return;
    for (GTreeIterator subtree(*getTree(), entry, kSubtreeWalk); !subtree.done(); subtree.next())
        selection->remove(subtree.current());
}

void GTreeViewer::followEntry(GTreeEntry* entry, int32 message)
{
    if (entry->hasFlag(GTreeEntry::kEntryRebuilding)) {
        rebuilding(entry);
        return;
    }
    if (s_pendingEntry && s_pendingTree == getTree()) {
        GTreeEntry* pending = s_pendingEntry;
        s_pendingEntry = nullptr;
        s_pendingTree = nullptr;
        GSelection* selection = getSelection();
        QuietSelection quiet(selection);
        selection->removeAll();
        setCurrentEntryLink(pending);
        setOpenEntry(pending);
        selection->add(pending);
    }
    bool redrawing = (message & GTreeInformer::kRedraw) != 0;
    if (hasTreeOption(kHideRoot) && entry == getTree()->getRoot()) {
        updateSize(true, true);
        if (redrawing)
            redraw();
        return;
    }
    GTreeRowLocation location;
    location.entry = entry;
    if (!locateRow(location))
        return;
    bool rebuilt = entry->hasFlag(GTreeEntry::kEntryFetched) && (message & GTreeInformer::kStructure);
    if (rebuilt)
        updateSize(true, true);
    if (!redrawing)
        return;
    if (rebuilt || entry->hasFlag(GTreeEntry::kEntryMoved))
        redraw();
    else
        redrawRow(location);
}

bool GTreeViewer::isTitleColumn(UColumn* column)
{
    return !column || column->getNumber() == getInformer()->getTitleColumn();
}

bool GTreeViewer::draw(const URect& update)
{
    {
        UDrawPort port(this);
        if (!hasTreeOption(kTransparent)) {
            port.setBrush(getInformer()->getBrush());
            port.fillRect(update);
        }
    }
    drawColumnSeparators(update);
    drawRowLines(update);
    UDrawPort port(this);
    UColumnList* columns = getColumns();
    if (!columns || columns->getColumnCount() < 2) {
        drawTreeColumn(port, URect(0, 0, getWidth(), getHeight()), update, nullptr);
        return GTreeViewerBase::draw(update);
    }
    int32 sum = 0;
    for (int32 position = 0; position < columns->getColumnCount(); ++position) {
        UColumn* column = columns->getColumn(position);
        if (!column->isVisible())
            continue;
        if (sum > getWidth() || sum > update.right)
            break;
        URect cell(sum, 0, sum + column->getWidth() - (hasTreeOption(kColumnLines) ? 1 : 0), getHeight());
        sum += column->getWidth();
        if (cell.right >= update.left)
            drawTreeColumn(port, cell, update, column);
    }
    return GTreeViewerBase::draw(update);
}

// The walk starts at the first row that reaches into update; of the rows above it only its
// ancestors' connecting lines can reach down into update.
void GTreeViewer::drawTreeColumn(UDrawPort& port, const URect& column, const URect& update, UColumn* info)
{
    const RowTable* table = rowTable();
    if (!table || table->entries.empty())
        return;
    bool title = isTitleColumn(info);
    int32 shift = hasTreeOption(kHideRoot) ? 1 : 0;
    int32 count = int32(table->entries.size());
    int32 first = std::clamp((update.top - m_topMargin) / m_rowHeight - 1, 0, count - 1);
    if (title)
        drawAncestorLines(port, *table, first, column.left, update);
    for (int32 row = first; row < count; ++row) {
        int32 y = getRowTop(row);
        if (y - m_rowHeight > update.bottom)
            return;
        GTreeEntry* entry = table->entries[size_t(row)];
        int32 depth = table->depths[size_t(row)];
        int32 x = title ? column.left + getIndentX(depth) : column.left;
        if (title && (entry->isFolder() || y + m_rowHeight > update.top))
            drawConnectors(port, entry, depth, x, y, false, update);
        if (y + m_rowHeight > update.top)
            drawRowCell(port, entry, URect(x, y, column.right, y + m_rowHeight), info, row + shift);
    }
}

void GTreeViewer::drawAncestorLines(UDrawPort& port, const RowTable& table, int32 first, int32 left, const URect& update)
{
    std::vector<GTreeEntry*> ancestors;
    for (GTreeEntry* up = table.entries[size_t(first)]->getParentEntry(); up; up = up->getParentEntry())
        ancestors.push_back(up);
    for (auto up = ancestors.rbegin(); up != ancestors.rend(); ++up) {
        auto found = table.rows.find(*up);
        if (found != table.rows.end()) {
            int32 depth = table.depths[size_t(found->second)];
            drawConnectors(port, *up, depth, left + getIndentX(depth), getRowTop(found->second), false, update);
        } else if (*up == getTree()->getRoot()) {
            drawConnectors(port, *up, 0, left + getIndentX(0), m_topMargin - m_rowHeight, true, update);
        }
    }
}

// Steps 4 and 5 of a row: the connecting lines and the expansion box.
void GTreeViewer::drawConnectors(UDrawPort& port, GTreeEntry* entry, int32 depth, int32 x, int32 y, bool hiddenRoot,
    const URect& update)
{
    bool lines = !hasTreeOption(kNoConnectingLines);
    int32 half = m_rowHeight / 2;
    UPen pen(getInformer()->getColor(GTreeInformerColors::kLines));
    pen.setStyle(UPen::kDotted);
    if (lines && depth > 0 && y + m_rowHeight > update.top) {
        int32 middle = y + half;
        port.setPen(pen);
        port.moveTo(Point(x - (m_indent - kLineOffset) + (middle & 1), middle));
        port.lineTo(Point(x, middle));
    }
    if (!getTree()->hasChildren(entry, !hasTreeOption(kShowLeaves)))
        return;
    if (entry->getRowCache() < 0)
        entry->setRowCache(countVisibleDescendants(entry, true));
    int32 count = entry->getRowCache();
    if (lines && count > 0) {
        int32 top = evenBelow(std::max(hiddenRoot ? y : y + m_rowHeight, update.top));
        // Cut below the update rectangle: a dotted line is stroked over its whole length.
        int32 bottom = evenBelow(std::min(y + m_rowHeight * (count + 1) - half, update.bottom + 2));
        if (top < bottom) {
            port.setPen(pen);
            port.moveTo(Point(x + kLineOffset, top));
            port.lineTo(Point(x + kLineOffset, bottom));
        }
    }
    bool meets = y + m_rowHeight > update.top && y <= update.bottom;
    if (depth > 0 && !hasTreeOption(kAlwaysExpanded) && meets) {
        int32 top = hasTreeOption(kRowLines) ? y + 1 : y;
        drawExpander(port, UPoint(x, top), entry->hasFlag(GTreeEntry::kEntryExpanded));
    }
}

void GTreeViewer::drawRowCell(UDrawPort& port, GTreeEntry* entry, const URect& cell, UColumn* info, int32 row)
{
    URect shown = cell;
    if (hasTreeOption(kRowLines))
        shown.top += 1;
    Rect clip;
    port.getClipRect(clip);
    Rect cut;
    if (!Rect::getIntersection(shown, clip, cut))
        return;
    port.setClipRect(cut);
    if (isTitleColumn(info)) {
        drawEntryLabel(port, shown, entry, false, true);
        GTreeInformer::setSelectedDrawing(false);
    } else {
        getInformer()->drawCell(entry, port, shown, info->getNumber(), row);
    }
    port.setClipRect(clip);
}

} // namespace Quillmark
