// Selection and keyboard navigation of GTreeViewerBase.
#include "ui/tree/viewer/GTreeViewerBase.h"

#include "base/objects/containers/CmIterator.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/scheme/UScheme.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/objects/tree/GTreeIterator.h"
#include "base/runtime/messages/FMessage.h"
#include "platform/system/Assert.h"
#include "ui/application/controller/UController.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/selection/GTreeSelection.h"
#include "ui/tree/selection/QuietSelection.h"
#include "ui/tree/viewer/EditInput.h"
#include "ui/views/drawing/URubberBand.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/input/UKeySelector.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <memory>

namespace Quillmark {

namespace {

// The selection's raw entries, for membership tests over many rows.
bool isOpenWindow(UWindow* window)
{
    return window && window->isWindowOpen();
}

} // namespace

void GTreeViewerBase::selectRow(GTreeRowLocation& location, bool scroll, bool exclusive)
{
    UWindow* window = getWindow();
    bool wasCollecting = window && window->isCollectingUpdates();
    if (window && !wasCollecting)
        window->collectUpdates(kCollectUpdates);
    if (scroll && isOpenWindow(window))
        scrollToRow(location.row);
    URect label;
    getLabelRect(location, label);
    if (exclusive) {
        selectRowEntry(location, label, true);
    } else {
        m_currentEntry = location.entry;
        redraw();
    }
    if (window && !wasCollecting) {
        window->collectUpdates(0);
        window->redrawNow();
    }
    if ((getOptions() & kSendsEntrySelected) && location.entry)
        postEntrySelected(location.entry);
}

void GTreeViewerBase::setCurrentEntry(GTreeEntry* entry, bool first, bool scroll, bool select)
{
    if (!entry) {
        if (first && m_currentEntry && isOpenWindow(getWindow())) {
            GTreeEntry* old = m_currentEntry;
            m_currentEntry = nullptr;
            invalidateEntry(old);
        }
        m_currentEntry = nullptr;
        return;
    }
    GTreeRowLocation location;
    location.entry = entry;
    if (locateRow(location))
        selectRow(location, scroll, select);
}

void GTreeViewerBase::selectAll(bool select)
{
    GSelection* selection = getSelection();
    QM_ASSERT(selection, "a tree viewer always has a selection");
    {
        QuietSelection quiet(selection);
        selection->removeAll();
        if (select) {
            for (auto rows = newRowIterator(); rows && !rows->done(); rows->next())
                selection->add(rows->current());
        }
    }
    redraw();
}

void GTreeViewerBase::invertSelection()
{
    auto* selection = dynamic_cast<GTreeSelection*>(getSelection());
    QM_ASSERT(selection, "a tree viewer keeps a tree selection");
    {
        QuietSelection quiet(selection);
        for (auto rows = newRowIterator(); rows && !rows->done(); rows->next()) {
            GTreeEntry* entry = rows->current();
            // An entry without a data object stands for itself.
            if (selection->contains(entry))
                selection->remove(entry);
            else
                selection->add(entry);
        }
    }
    redraw();
}

void GTreeViewerBase::invalidateEntry(GTreeEntry* entry)
{
    GTreeRowLocation location;
    location.entry = entry;
    URect label;
    if (!locateRow(location)) {
        GTreeInformer::setSelectedDrawing(false);
        return;
    }
    if (!getLabelRect(location, label))
        return;
    label.inset(-1, -1);
    invalidate(label);
    UWindow* window = getWindow();
    if (window && !window->isCollectingUpdates())
        window->redrawNow();
}

void GTreeViewerBase::redrawRowAt(int32 row, bool selected)
{
    GTreeRowLocation location;
    location.row = row;
    URect label;
    if (!locateLabel(location, label))
        return;
    if (selected)
        selectRowEntry(location, label, !hasTreeOption(kMultiSelect));
    else
        deselectRowEntry(location, label);
}

void GTreeViewerBase::postEntrySelected(GTreeEntry* entry)
{
    UWindow* window = getWindow();
    if (!entry || !window)
        return;
    IPtr<FMessage> message = adoptRef(new FMessage("Entry Selected"));
    message->setObject("Viewer", this, false);
    message->setObject("Entry", entry, false);
    window->handleMessage(*message);
}

void GTreeViewerBase::sendDefaultAction(int32 tag)
{
    UWindow* window = getWindow();
    if (!window)
        return;
    OPtr<UValue> value = adoptRef(new UValue);
    value->setTag(tag);
    value->setValue(1);
    window->notify(value, UValue::kChanged);
}

bool GTreeViewerBase::selectFoundEntries(CmObjectFilter& query, bool collapseFirst)
{
    GTree* tree = getTree();
    OPtr<CmLinkedList> found = adoptRef(new CmLinkedList);
    if (!tree->collectEntries(query, *found) || found->isEmpty())
        return false;
    if (collapseFirst)
        tree->expandAll(false);
    GSelection* selection = getSelection();
    GTreeEntry* first = nullptr;
    {
        QuietSelection quiet(selection);
        selection->removeAll();
        for (auto items = found->newIterator(); !items->done(); items->next()) {
            auto* entry = static_cast<GTreeEntry*>(items->current());
            first = first ? first : entry;
            selection->add(entry);
            for (GTreeEntry* parent = entry->getParentEntry(); parent; parent = parent->getParentEntry())
                tree->setExpanded(parent, true);
        }
    }
    updateSize(true, true);
    m_currentEntry = first;
    scrollToRow(getRowOf(first));
    redraw();
    return true;
}

void GTreeViewerBase::selectObjects(CmContainer& list, bool reveal, bool replace)
{
    auto items = list.newIterator();
    if (list.count() == 1) {
        setCurrentEntry(static_cast<GTreeEntry*>(items->current()), false, reveal, true);
        return;
    }
    GSelection* selection = getSelection();
    if (!items->done())
        m_currentEntry = static_cast<GTreeEntry*>(items->current());
    {
        QuietSelection quiet(selection);
        if (replace)
            selection->removeAll();
        for (; !items->done(); items->next())
            selection->add(items->current());
    }
    URect band;
    URect visible;
    if (reveal && getSelectionRect(selection, band) && getVisibleRect(visible))
        makeRectVisible(URect(visible.left, band.top, visible.right, band.bottom), 0);
    redraw();
}

void GTreeViewerBase::getExpanderRect(const UPoint& point, URect& out)
{
    UScheme* scheme = getScheme();
    int32 boxWidth = scheme ? scheme->getMetric(UScheme::kExpansionBoxWidth) : 0;
    int32 boxHeight = scheme ? scheme->getMetric(UScheme::kExpansionBoxHeight) : 0;
    int32 left = point.x + (kIconWidth - boxWidth) / 2 - (m_indent - 1);
    int32 top = point.y + (m_rowHeight - boxHeight) / 2;
    out = URect(left, top, left + boxWidth, top + boxHeight);
}

bool GTreeViewerBase::hitsExpander(const UPoint& point, GTreeRowLocation& location)
{
    if (!location.entry || location.depth < 1 || hasTreeOption(kAlwaysExpanded))
        return false;
    if (!getTree()->hasChildren(location.entry, !hasTreeOption(kShowLeaves)))
        return false;
    URect box;
    getExpanderRect(UPoint(getIndentX(location.depth), getRowTop(location.row)), box);
    box.inset(-2);
    int32 shift = getTitleColumnLeft();
    box.left += shift;
    box.right += shift;
    return box.pointInside(point);
}

bool GTreeViewerBase::isOnExpander(const UPoint& point)
{
    GTreeRowLocation location;
    location.row = getRowAt(point.y);
    return location.row >= 0 && locateRow(location) && hitsExpander(point, location);
}

bool GTreeViewerBase::clickExpander(const UPoint& point, GTreeRowLocation& location)
{
    if (!hitsExpander(point, location))
        return false;
    if (m_informer->expansionClicked(location.entry))
        return true;
    GTreeEntry* entry = location.entry;
    bool expanded = entry->hasFlag(GTreeEntry::kEntryExpanded);
    if (expanded)
        collapseAroundCurrent(entry);
    bool fetching = !expanded && entry->countChildren(false) == 0;
    UController* controller = UController::instance();
    if (fetching && controller)
        controller->setWaitCursor(true);
    getTree()->setExpanded(entry, !expanded);
    updateSize(true, true);
    redraw();
    if (fetching && controller)
        controller->setWaitCursor(false);
    return true;
}

// A collapsing entry that holds the current entry takes over current, open and selected.
void GTreeViewerBase::collapseAroundCurrent(GTreeEntry* entry)
{
    bool holdsCurrent = false;
    for (GTreeEntry* up = m_currentEntry ? m_currentEntry->getParentEntry() : nullptr; up; up = up->getParentEntry())
        holdsCurrent = holdsCurrent || up == entry;
    if (!holdsCurrent)
        return;
    setOpenEntry(entry);
    GSelection* selection = getSelection();
    {
        QuietSelection quiet(selection);
        selection->removeAll();
        m_currentEntry = entry;
        selection->add(entry);
    }
    changed(1);
}

void GTreeViewerBase::setOpenEntry(GTreeEntry* entry)
{
    GTree* tree = getTree();
    for (GTreeIterator all(*tree, GTreeIterator::kIterDescend); !all.done(); all.next()) {
        if (all.current()->hasFlag(GTreeEntry::kEntryOpen))
            tree->setOpen(all.current(), false);
    }
    tree->setOpen(entry, true);
}

bool GTreeViewerBase::clickExpanderAt(const UPoint& point)
{
    GTreeRowLocation location;
    location.row = getRowAt(point.y);
    return location.row >= 0 && locateRow(location) && clickExpander(point, location);
}

bool GTreeViewerBase::toggleRow(GTreeRowLocation& location, const URect& label, bool dragDetected)
{
    m_currentEntry = location.entry;
    if (getSelection()->contains(location.entry)) {
        if (!dragDetected)
            deselectRowEntry(location, label);
    } else {
        selectRowEntry(location, label, false);
        if (getOptions() & kSendsEntrySelected)
            postEntrySelected(location.entry);
    }
    redraw();
    return true;
}

std::vector<bool> GTreeViewerBase::selectedRows()
{
    std::vector<bool> selected;
    std::vector<int32> marked;
    markSelectedRows(selected, marked);
    return selected;
}

void GTreeViewerBase::markSelectedRows(std::vector<bool>& selected, std::vector<int32>& marked)
{
    const RowTable* table = rowTable();
    size_t rows = table ? table->entries.size() : 0;
    if (selected.size() != rows) {
        selected.assign(rows, false);
    } else {
        for (int32 row : marked)
            selected[size_t(row)] = false;
    }
    marked.clear();
    if (!table)
        return;
    for (auto items = getSelection()->newEntryIterator(); !items->done(); items->next()) {
        auto found = table->rows.find(static_cast<GTreeEntry*>(items->current()));
        if (found == table->rows.end())
            continue;
        selected[size_t(found->second)] = true;
        marked.push_back(found->second);
    }
}

void GTreeViewerBase::spanRows(const GTreeRowLocation& start, int32 to, const std::vector<bool>& kept)
{
    bool anyDepth = (m_informer->getFlags() & GTreeInformer::kMixedParents) != 0;
    int32 low = std::min(start.row, to);
    int32 high = std::max(start.row, to);
    GSelection* selection = getSelection();
    std::vector<bool> selected;
    std::vector<int32> marked;
    markSelectedRows(selected, marked);
    int32 count = selection->count();
    QuietSelection quiet(selection);
    // The table is asked again each row: selecting may fetch children and rebuild it.
    for (int32 row = 0; const RowTable* table = rowTable(); ++row) {
        if (row >= int32(table->entries.size()))
            break;
        if (selected.size() != table->entries.size())
            markSelectedRows(selected, marked);
        GTreeRowLocation location;
        location.row = row;
        location.entry = table->entries[size_t(row)];
        location.depth = table->depths[size_t(row)];
        bool inside = row >= low && row <= high && (anyDepth || location.depth == start.depth);
        if (inside == selected[size_t(row)] || (!inside && row < int32(kept.size()) && kept[size_t(row)]))
            continue;
        URect label;
        getLabelRect(location, label);
        if (inside)
            selectRowEntry(location, label, false);
        else
            deselectRowEntry(location, label);
        selected[size_t(row)] = inside;
        if (inside)
            marked.push_back(row);
        count += inside ? 1 : -1;
        // The subclass may have replaced the selection.
        if (count != selection->count()) {
            markSelectedRows(selected, marked);
            count = selection->count();
        }
    }
}

void GTreeViewerBase::passOverRow(const GTreeRowLocation& start, GTreeRowLocation& current, bool first, int32 modifiers,
    std::vector<bool>& kept)
{
    URect label;
    getLabelRect(current, label);
    if (!hasTreeOption(kMultiSelect)) {
        selectRowEntry(current, label, true);
        return;
    }
    if (!first) {
        spanRows(start, current.row, kept);
        return;
    }
    if (modifiers & UKeyCode::kShift) {
        auto entries = getSelection()->newEntryIterator();
        GTreeRowLocation anchor = current;
        if (!entries->done())
            anchor.row = getRowOf(static_cast<GTreeEntry*>(entries->current()));
        spanRows(anchor.row < 0 ? current : anchor, current.row, {});
    } else {
        selectRowEntry(current, label, true);
        if (getOptions() & kSendsEntrySelected)
            postEntrySelected(current.entry);
    }
    // What the press selected stays while the pointer moves on.
    kept = selectedRows();
}

void GTreeViewerBase::followPointer(const UPoint& pointer, URubberBand* band)
{
    URect visible;
    getVisibleRect(visible);
    if (!visible.pointInside(pointer)) {
        if (band)
            band->hide();
        makeRectVisible(URect(pointer.x, pointer.y, pointer.x + 1, pointer.y + 1), 0);
        if (band)
            band->show();
    }
    if (band)
        band->track(pointer);
}

bool GTreeViewerBase::trackSelection(const UPoint& point, bool dragDetected)
{
    GTreeRowLocation start;
    start.row = getRowAt(point.y);
    URect label;
    if (start.row < 0 || !locateLabel(start, label))
        return true;
    if (m_columns)
        m_editedColumn = m_columns->numberAt(point.x);
    int32 modifiers = EditInput::modifierState();
    bool multi = hasTreeOption(kMultiSelect);
    if (multi && (modifiers & (UKeyCode::kCtrl | UKeyCode::kMeta)))
        return toggleRow(start, label, dragDetected);
    QM_ASSERT(dynamic_cast<GTreeSelection*>(getSelection()), "tracking needs a tree selection");

    OPtr<URubberBand> band;
    if (hasTreeOption(kRubberSelect)) {
        band = adoptRef(new URubberBand(this, URect(point.x, point.y, point.x, point.y), point, URubberBand::kMarquee));
        band->show();
    }
    s_stopTracking = false;
    std::vector<bool> kept;
    GTreeRowLocation current = start;
    int32 lastRow = -1;
    int32 column = m_editedColumn;
    UPoint pointer = point;
    for (bool first = true;; first = false) {
        if (current.row != lastRow) {
            if (band)
                band->hide();
            passOverRow(start, current, first, modifiers, kept);
            lastRow = current.row;
        }
        if (current.entry && current.entry != m_currentEntry && getSelection()->contains(current.entry)) {
            GTreeEntry* old = m_currentEntry;
            m_currentEntry = nullptr;
            invalidateEntry(old);
            m_currentEntry = current.entry;
            redrawRow(current);
        } else if (column != m_editedColumn && current.entry && current.entry == m_currentEntry) {
            if (band)
                band->hide();
            redrawRow(current);
        }
        m_editedColumn = column;
        if (EditInput::isEscapeDown()) {
            if (band)
                band->hide();
            return true;
        }
        if (getMouseButtons() == 0 || hasTreeOption(kSinglePassTracking) || s_stopTracking)
            break;
        if (getMousePos(pointer))
            followPointer(pointer, band.get());
        current = GTreeRowLocation();
        current.row = std::max(0, std::min(getRowAt(pointer.y), getRowCount() - 1));
        locateRow(current);
        if (m_columns)
            column = m_columns->numberAt(pointer.x);
        EditInput::pollInput();
        modifiers = EditInput::modifierState();
    }
    if (band)
        band->hide();
    return current.row != start.row;
}

bool GTreeViewerBase::selectFirstRow()
{
    GTreeRowLocation location;
    location.row = 0;
    if (locateRow(location))
        selectRow(location, true, true);
    return true;
}

// The iterator's last entry, without walking the rows before it; null without rows.
GTreeEntry* GTreeViewerBase::lastRowEntry()
{
    std::unique_ptr<GTreeIterator> rows = newRowIterator();
    if (!rows || rows->done())
        return nullptr;
    rows->last();
    GTreeEntry* last = rows->current();
    return hasTreeOption(kHideRoot) && last == getTree()->getRoot() ? nullptr : last;
}

bool GTreeViewerBase::onKeyDown(const UKeyCode& key)
{
    if (m_keySelector && m_keySelector->handleKey(key))
        return true;
    uint8 code = key.virtualKey;
    bool plain = key.modifiers == 0;
    if (plain && (code == UKeyCode::kLeftKey || code == UKeyCode::kRightKey)) {
        if (!m_currentEntry)
            return selectFirstRow();
        horizontalArrow(code == UKeyCode::kLeftKey);
        return true;
    }
    if (plain && (key.character == u'+' || key.character == u'-')) {
        expandCurrent(key.character == u'+');
        return true;
    }
    if (plain && (code == UKeyCode::kHomeKey || code == UKeyCode::kEndKey)) {
        GTreeRowLocation location;
        location.row = 0;
        if (code == UKeyCode::kEndKey)
            location.entry = lastRowEntry();
        if ((code == UKeyCode::kHomeKey || location.entry) && locateRow(location) && location.entry != m_currentEntry)
            selectRow(location, true, true);
        return true;
    }
    if (plain && (code == UKeyCode::kReturnKey || code == UKeyCode::kEnterKey)) {
        if (hasTreeOption(kDefaultActionOnReturn)) {
            sendDefaultAction(1);
            return false;
        }
        return code == UKeyCode::kReturnKey && m_currentEntry && activateCurrent();
    }
    if (code == UKeyCode::kEscapeKey) {
        auto* popup = dynamic_cast<UPopupWindow*>(getWindow());
        if (!popup)
            return false;
        popup->close();
        return true;
    }
    if (code == UKeyCode::kUpKey || code == UKeyCode::kDownKey || code == UKeyCode::kPageUpKey
        || code == UKeyCode::kPageDownKey)
        return navigate(key);
    if (!m_currentEntry)
        return false;
    return m_informer->handleKey(m_currentEntry, this, key);
}

bool GTreeViewerBase::onMouseMove(UPoint& point)
{
    GViewer::onMouseMove(point);
    if (!hasTreeOption(kReportsHover))
        return !m_editControl;
    int32 row = getRowAt(point.y);
    GTreeRowLocation location;
    location.row = row;
    if (!locateRow(location))
        location.entry = nullptr;
    int32 column = -1;
    if (m_columns)
        column = m_columns->visibleIndexAt(point.x);
    m_informer->entryHovered(location.entry, row, column);
    return !m_editControl;
}

bool GTreeViewerBase::onMouseEnter(UPoint& point)
{
    GViewer::onMouseEnter(point);
    return !m_editControl;
}

bool GTreeViewerBase::onMouseLeave(UPoint& point)
{
    GViewer::onMouseLeave(point);
    if (hasTreeOption(kReportsHover))
        m_informer->entryHovered(nullptr, -1, -1);
    return true;
}

void GTreeViewerBase::onFocus()
{
    GViewer::onFocus();
    if (hasTreeOption(kNoFocusFrame) || isCollectingUpdates() || !m_currentEntry)
        return;
    redrawEntryRow(m_currentEntry, -1);
}

void GTreeViewerBase::onFocusLost()
{
    GViewer::onFocusLost();
    if (hasTreeOption(kNoFocusFrame) || !isVisible() || !m_currentEntry)
        return;
    GTreeEntry* current = m_currentEntry;
    m_currentEntry = nullptr;
    redrawEntryRow(current, -1);
    m_currentEntry = current;
}

bool GTreeViewerBase::navigate(const UKeyCode& key)
{
    uint8 modifiers = key.modifiers;
    if (modifiers & ~(UKeyCode::kShift | UKeyCode::kCtrl))
        return false;
    if (modifiers && !hasTreeOption(kMultiSelect))
        return true;
    setEditControl(nullptr);
    if (!m_currentEntry)
        return selectFirstRow();
    bool down = key.virtualKey == UKeyCode::kDownKey || key.virtualKey == UKeyCode::kPageDownKey;
    bool page = key.virtualKey == UKeyCode::kPageUpKey || key.virtualKey == UKeyCode::kPageDownKey;
    if (modifiers & UKeyCode::kShift)
        moveRangeEnd(down, page);
    else if (modifiers & UKeyCode::kCtrl)
        moveCurrentOnly(down);
    else
        moveSelection(key);
    return true;
}

// The range runs from the selection's oldest entry (the anchor) to its newest (the far end).
void GTreeViewerBase::moveRangeEnd(bool down, bool page)
{
    GSelection* selection = getSelection();
    std::unique_ptr<CmIterator> entries = selection->newEntryIterator();
    GTreeEntry* anchor = nullptr;
    GTreeEntry* end = nullptr;
    for (; !entries->done(); entries->next()) {
        auto* entry = static_cast<GTreeEntry*>(entries->current());
        if (!anchor)
            anchor = entry;
        end = entry;
    }
    GTreeRowLocation far;
    far.entry = end ? end : m_currentEntry;
    if (!locateRow(far))
        return;
    if (page) {
        m_currentEntry = far.entry;
        redrawRow(far);
        scrollRowIntoView(far.row);
        return;
    }
    int32 anchorRow = anchor ? getRowOf(anchor) : far.row;
    GTreeRowLocation next;
    next.row = far.row + (down ? 1 : -1);
    if (next.row < 0 || !locateRow(next))
        return;
    bool backward = down ? far.row < anchorRow : far.row > anchorRow;
    URect label;
    if (backward) {
        getLabelRect(far, label);
        deselectRowEntry(far, label);
        m_currentEntry = next.entry;
        redrawRow(next);
    } else {
        GTreeEntry* old = m_currentEntry;
        m_currentEntry = nullptr;
        invalidateEntry(old);
        // The subclass sees the old current entry while it adds the row.
        m_currentEntry = old;
        getLabelRect(next, label);
        selectRowEntry(next, label, false);
        m_currentEntry = next.entry;
        redrawRow(next);
    }
    scrollRowIntoView(next.row);
}

void GTreeViewerBase::moveCurrentOnly(bool down)
{
    int32 row = getRowOf(m_currentEntry) + (down ? 1 : -1);
    row = std::clamp(row, 0, getRowCount() - 1);
    GTreeRowLocation location;
    location.row = row;
    if (locateRow(location))
        setCurrentEntry(location.entry, false, false, false);
}

void GTreeViewerBase::moveSelection(const UKeyCode& key)
{
    int32 page = std::max(1, [this] {
        URect visible;
        getVisibleRect(visible);
        return height(visible) / getRowHeight();
    }());
    int32 row = getRowOf(m_currentEntry);
    int32 last = getRowCount() - 1;
    switch (key.virtualKey) {
    case UKeyCode::kUpKey:
        row = std::max(0, row - 1);
        break;
    case UKeyCode::kDownKey:
        if (row >= last)
            return;
        ++row;
        break;
    case UKeyCode::kPageUpKey:
        row = std::max(0, row - page);
        break;
    default:
        row = std::min(last, row + page);
        break;
    }
    GTreeRowLocation location;
    location.row = row;
    if (locateRow(location))
        selectRow(location, true, true);
}

} // namespace Quillmark
