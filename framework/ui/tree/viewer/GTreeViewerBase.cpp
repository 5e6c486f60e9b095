/*
 * Keeps what a concrete tree view builds on: the informer and its tree, an optional column list,
 * the selection, the current entry and a cached table of visible rows. Lookups of an entry or row
 * go through locateRow, which reads that table and fills in entry, row and depth; the geometry and
 * scrolling methods then turn these into rectangles. Changes of the tree or the columns arrive in
 * notify, which forgets entries that left the tree and refits the frame through the parent view.
 * The viewer registers with informer, tree and columns when it is built, and the destructor undoes
 * this.
 */
#include "ui/tree/viewer/GTreeViewerBase.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/core/string/String.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/objects/tree/GTreeIterator.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/system/Assert.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/selection/GTreeSelection.h"
#include "ui/views/input/UKeySelector.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The column list of a tree viewer is built with these flags.
constexpr uint16 kTreeColumnFlags = 3;

struct OptionWord {
    const char16* word;
    uint32 flag;
};

// In the parsed flags the kShowLeaves bit records that "hideLeaves" was given, the reverse of its
// sense in m_treeOptions, where a set bit shows the leaves.
constexpr OptionWord kOptionWords[] = {
    { u"transparent", GTreeViewerBase::kTransparent },
    { u"hideLeaves", GTreeViewerBase::kShowLeaves },
    { u"hideRoot", GTreeViewerBase::kHideRoot },
    { u"multiSelect", GTreeViewerBase::kMultiSelect },
    { u"rubberSelect", GTreeViewerBase::kRubberSelect },
};

// How far up scrollToRow and scrollToColumn look for the scroll view.
constexpr int32 kScrollSearchDepth = 3;

// The nearest scroll view among view's ancestors and how many steps up it is (1 = parent).
UScrollView* enclosingScrollView(UView* view, int32 maxSteps, int32& steps)
{
    // On success steps is the distance of the scroll view found; after a failed search it has no
    // use, so callers test the returned pointer first.
    steps = 1;
    for (UView* ancestor = view->getParent(); ancestor && steps <= maxSteps; ancestor = ancestor->getParent(), ++steps) {
        if (ancestor->isTypeOf("UScrollView", true))
            return static_cast<UScrollView*>(ancestor);
    }
    return nullptr;
}

// Hands the scroll view's queued vertical or horizontal position changes to its watchers.
void deliverScrollUpdates(UScrollView* scroller, bool vertical)
{
    // A null scroller is accepted, so the result of enclosingScrollView can be passed on without a
    // test.
    UValue* value = scroller ? (vertical ? scroller->getVScrollValue() : scroller->getHScrollValue()) : nullptr;
    UpdateHandler* updates = UpdateHandler::instance(false);
    if (value && updates)
        updates->triggerDeferedUpdates(static_cast<FObject*>(value));
}

} // namespace

// The informer must already have a tree, because getTree() asks the informer for it. Virtual calls
// made here, such as createSelection, reach this class's version, not an override in a subclass.
GTreeViewerBase::GTreeViewerBase(const URect& frame, GTreeInformer* informer, bool setupColumns)
    : GViewer(frame, nullptr, 0)
    , m_informer(informer)
{
    QM_ASSERT(informer && informer->getTree(), "a tree viewer needs an informer with a tree");
    informer->addViewer(this);
    getTree()->addDependent(this);
    setWantsFocus(true);
    setSelection(createSelection());
    m_columns = adoptRef(new UColumnList(kTreeColumnFlags));
    // When the informer sets up no columns the list is dropped, and a null m_columns from then on
    // means a view with a single column that has no column geometry.
    if (informer->setupColumns(nullptr, m_columns, setupColumns))
        m_columns->addDependent(this);
    else
        m_columns = nullptr;
}

// The copy shares informer, tree and column list with the original but registers itself with each
// of them. It gets a new selection without the original's selected entries, though it keeps the
// current entry. The row table and the measured title widths are not taken over and fill again on
// first use.
GTreeViewerBase::GTreeViewerBase(const GTreeViewerBase& other)
    : GViewer(other)
    , m_indent(other.m_indent)
    , m_rowHeight(other.m_rowHeight)
    , m_leftMargin(other.m_leftMargin)
    , m_topMargin(other.m_topMargin)
    , m_moveModifier(other.m_moveModifier)
    , m_copyModifier(other.m_copyModifier)
    , m_informer(other.m_informer)
    , m_treeOptions(other.m_treeOptions)
    , m_columns(other.m_columns)
    , m_currentEntry(other.m_currentEntry)
{
    m_informer->addViewer(this);
    getTree()->addDependent(this);
    setSelection(createSelection());
    if (m_columns)
        m_columns->addDependent(this);
    // A key selector is bound to the viewer it was made for, so the copy needs its own.
    if (other.m_keySelector)
        m_keySelector = adoptRef(new UKeySelector(this));
}

GTreeViewerBase::~GTreeViewerBase()
{
    // The edit control is closed first, while the informer, tree and columns are still connected
    // to this viewer.
    closeEditControl(true);
    FMessenger::instance()->cancelMessages(this);
    getTree()->removeDependent(this);
    m_informer->removeViewer(this);
    if (m_columns)
        m_columns->removeDependent(this);
}

// Only adds to flags and clears none; null text leaves them alone. The words are looked up as
// substrings, so order and separators do not matter: "hideRoot multiSelect" adds kHideRoot and
// kMultiSelect.
void GTreeViewerBase::parseTreeViewerOptions(const char16* text, uint32& flags)
{
    if (!text)
        return;
    String options(text);
    for (const OptionWord& option : kOptionWords) {
        if (options.contains(String(option.word)))
            flags |= option.flag;
    }
}

GTree* GTreeViewerBase::getTree() const
{
    return m_informer->getTree();
}

void GTreeViewerBase::notify(CmObject* changed, int32 message)
{
    // The edit control comes first: a message it takes is not passed on to the columns, the tree
    // or the base class.
    if (followEditControl(changed, message))
        return;
    if (m_columns && changed == m_columns.get())
        followColumns();
    else if (changed == getTree())
        followTree();
    else
        GViewer::notify(changed, message);
}

void GTreeViewerBase::setColumnList(UColumnList* list)
{
    if (list == m_columns)
        return;
    // The viewer leaves the old list before the assignment, which may release the last reference
    // to it.
    if (m_columns)
        m_columns->removeDependent(this);
    m_columns = list;
    if (list)
        list->addDependent(this);
    // Without an open window the list is only stored; attached() works out the size later.
    if (!isWindowOpen())
        return;
    updateSize(true, true);
    redraw();
}

void GTreeViewerBase::followColumns()
{
    if (m_columns->hasFlags(UColumnList::kSortingColumnChanged)) {
        int32 column = m_columns->getSortingColumn();
        bool descending = m_columns->hasFlags(UColumnList::kDescending);
        // The sign of the sort key carries the direction, and the shift by one keeps column 0
        // apart from its descending form. Column 2 gives 3 ascending and ~2 = -3 descending;
        // column 0 gives 1 and -1.
        getTree()->getRoot()->setSortKey(int16(descending ? ~column : column + 1));
        getTree()->sortAll();
    } else {
        // New column widths change only the total width, so the content is not measured again and
        // the height stays as it is.
        updateSize(false, false);
    }
    invalidate();
}

// Checks the selected entries and the current entry against the tree, since either may have been
// removed. Each entry met on the walk is struck off the list of selected ones; whatever is left at
// the end is no longer in the tree.
void GTreeViewerBase::followTree()
{
    CmLinkedList selected;
    auto entries = getSelection()->newEntryIterator();
    for (; !entries->done(); entries->next())
        selected.add(entries->current());
    // Without a current entry there is nothing to look for, so this half of the search counts as
    // done from the start.
    bool currentMet = m_currentEntry == nullptr;
    GTreeIterator walk(*getTree(), GTreeIterator::kIterDescend);
    for (GTreeEntry* entry = walk.current(); entry; entry = walk.current()) {
        selected.detach(entry);
        currentMet = currentMet || entry == m_currentEntry;
        // Ends the walk as soon as everything sought has been met, which spares large trees a full
        // pass.
        if (currentMet && selected.count() == 0)
            break;
        walk.next();
    }
    if (!currentMet)
        m_currentEntry = nullptr;
    // One missing entry is enough to empty the whole selection; the entries still in the tree are
    // not kept selected.
    if (selected.count() > 0)
        getSelection()->removeAll();
    selected.removeAll();
    updateSize(true, true);
    invalidate();
}

bool GTreeViewerBase::attached(UView* parent)
{
    updateSize(true, true);
    adaptBackground();
    return GViewer::attached(parent);
}

GSelection* GTreeViewerBase::createSelection()
{
    return new GTreeSelection(this);
}

// Joins the labels of the selected entries. Entries without a visible row, for instance below a
// collapsed parent, add nothing, and a null selection gives an empty rectangle; the result is true
// in each case.
bool GTreeViewerBase::getSelectionRect(GSelection* selection, URect& out)
{
    out = URect();
    if (!selection)
        return true;
    for (auto entries = selection->newEntryIterator(); !entries->done(); entries->next()) {
        GTreeRowLocation location;
        location.entry = static_cast<GTreeEntry*>(entries->current());
        URect label;
        if (locateLabel(location, label))
            out.join(label);
    }
    return true;
}

// A non-null entry decides and row is ignored; row counts only when entry is null.
void GTreeViewerBase::redrawEntryRow(GTreeEntry* entry, int32 row)
{
    GTreeRowLocation location;
    location.entry = entry;
    location.row = row;
    if (locateRow(location))
        redrawRow(location);
}

bool GTreeViewerBase::titleOf(GTreeIterator& rows, String& text) const
{
    const char16* title = rows.current() ? getTree()->getTitle(rows.current()) : nullptr;
    text = String(title ? title : u"");
    return !text.isEmpty();
}

// first() goes back to the root, which has no row of its own with kHideRoot and must be stepped
// over, or index 0 would stand for an entry that is not shown.
void GTreeViewerBase::restartRows(GTreeIterator& rows) const
{
    rows.first();
    if (hasTreeOption(kHideRoot))
        rows.next();
}

// Starts a search by title at the current entry, or at the first row when there is none or it has
// no visible row. On success the iterator passes to the caller as context, to be stepped by
// getNextItem and deleted by selectItem. On failure it is deleted here and context is left
// untouched.
bool GTreeViewerBase::getCurrentItem(int32& index, void*& context, String& text)
{
    std::unique_ptr<GTreeIterator> rows = newRowIterator();
    if (!rows)
        return false;
    index = 0;
    while (m_currentEntry && !rows->done() && rows->current() != m_currentEntry) {
        rows->next();
        ++index;
    }
    if (rows->done()) {
        restartRows(*rows);
        index = 0;
    }
    if (!titleOf(*rows, text))
        return false;
    context = rows.release();
    return true;
}

// Expects the context that getCurrentItem handed out. After the last row it wraps to the first
// with index 0, so the caller has to notice when it has come full circle. False means that the row
// reached has no title; the iterator has moved all the same.
bool GTreeViewerBase::getNextItem(int32& index, void* context, String& text)
{
    auto* rows = static_cast<GTreeIterator*>(context);
    rows->next();
    ++index;
    if (rows->done()) {
        restartRows(*rows);
        index = 0;
    }
    return titleOf(*rows, text);
}

void GTreeViewerBase::selectItem(int32 index, void* context, int32)
{
    // Takes the iterator back before any test, so that it is also deleted when a negative index
    // ends the search without a choice.
    std::unique_ptr<GTreeIterator> rows(static_cast<GTreeIterator*>(context));
    if (index < 0 || !rows || !rows->current())
        return;
    GTreeRowLocation location;
    location.entry = rows->current();
    if (locateRow(location))
        selectRow(location, true, true);
}

// Keeps the option bit and the key selector in step. As the row table compares all option bits,
// the change also makes it rebuild on the next lookup.
void GTreeViewerBase::setTypeSelect(bool on)
{
    m_treeOptions = on ? (m_treeOptions | kTypeSelect) : (m_treeOptions & ~kTypeSelect);
    if (on && !m_keySelector)
        m_keySelector = adoptRef(new UKeySelector(this));
    else if (!on)
        m_keySelector = nullptr;
}

// Only stores the values; the frame takes them into account at the next updateSize.
void GTreeViewerBase::setMargins(int32 left, int32 top)
{
    m_leftMargin = left;
    m_topMargin = top;
}

void GTreeViewerBase::getMargins(int32& left, int32& top) const
{
    left = m_leftMargin;
    top = m_topMargin;
}

void GTreeViewerBase::expandAll(bool expand)
{
    getTree()->expandAll(expand);
    getTree()->changed(1);
}

bool GTreeViewerBase::canRenameEntries() const
{
    return (m_informer->getFlags() & GTreeInformer::kEditsTitles) == 0;
}

void GTreeViewerBase::setCanRenameEntries(bool can)
{
    int32 flags = m_informer->getFlags();
    m_informer->setFlags(can ? (flags & ~GTreeInformer::kEditsTitles) : (flags | GTreeInformer::kEditsTitles));
}

bool GTreeViewerBase::canDragEntries() const
{
    return (m_informer->getFlags() & GTreeInformer::kNoDragMove) == 0;
}

// The flag is kept in the informer, so the setting holds for each viewer that shares it, and its
// sense is reversed: a set bit forbids dragging.
void GTreeViewerBase::setCanDragEntries(bool can)
{
    int32 flags = m_informer->getFlags();
    m_informer->setFlags(can ? (flags & ~GTreeInformer::kNoDragMove) : (flags | GTreeInformer::kNoDragMove));
}

bool GTreeViewerBase::keepsSelectionOnClick() const
{
    return (m_informer->getFlags() & GTreeInformer::kClickSelectsAlone) == 0;
}

void GTreeViewerBase::setKeepsSelectionOnClick(bool keeps)
{
    int32 flags = m_informer->getFlags();
    m_informer->setFlags(keeps ? (flags & ~GTreeInformer::kClickSelectsAlone)
                               : (flags | GTreeInformer::kClickSelectsAlone));
}

// The informer's answer for the data object is final unless it is kAskEntryIcon, in which case it
// is asked about the entry itself. If that gives no icon, or there is no data object, folders
// still reserve the width and other entries get 0. Only the width matters here; the bitmap is not
// used.
int32 GTreeViewerBase::getIconWidth(GTreeEntry* entry)
{
    if (hasTreeOption(kNoIcons))
        return 0;
    UBitmap* icon = nullptr;
    if (CmObject* data = entry->getDataObject()) {
        int32 answer = m_informer->getObjectIcon(data, false, icon);
        if (answer != GTreeInformer::kAskEntryIcon)
            return answer == GTreeInformer::kIconGiven ? kIconWidth : 0;
        if (m_informer->getEntryIcon(entry, false, icon))
            return kIconWidth;
    }
    return entry->isFolder() ? kIconWidth : 0;
}

// Returns the visible rows in order, with their depths and a map from entry to row. The table is
// reused while tree, row generation and options are unchanged. The pointer refers to a member that
// a later call may refill, so do not hold on to its contents across changes to the tree. Null
// means that no row iterator was available.
const GTreeViewerBase::RowTable* GTreeViewerBase::rowTable()
{
    GTree* tree = getTree();
    RowTable& table = m_rowTable;
    if (table.valid && table.tree == tree && table.generation == tree->getRowGeneration()
        && table.options == m_treeOptions)
        return &table;
    std::unique_ptr<GTreeIterator> rows = newRowIterator();
    if (!rows)
        return nullptr;
    table.entries.clear();
    table.depths.clear();
    table.rows.clear();
    for (; !rows->done(); rows->next()) {
        table.rows.emplace(rows->current(), int32(table.entries.size()));
        table.entries.push_back(rows->current());
        table.depths.push_back(rows->depth());
    }
    // Fetching children while walking changes the generation: take it afterwards.
    table.tree = tree;
    table.generation = tree->getRowGeneration();
    table.options = m_treeOptions;
    table.valid = true;
    // Limits the width cache, which would otherwise keep the keys of removed entries: with 100
    // rows, the 201st stored width leads to a clean start at the next rebuild.
    if (m_titleWidths.size() > 2 * table.entries.size())
        m_titleWidths.clear();
    return &table;
}

int32 GTreeViewerBase::countRows()
{
    const RowTable* table = rowTable();
    return table ? int32(table->entries.size()) : 0;
}

// Completes a location from either its entry or its row; the entry wins when both are set. On
// failure the location stays as it was, so callers must not use its depth or row then.
bool GTreeViewerBase::locateRow(GTreeRowLocation& location)
{
    const RowTable* table = rowTable();
    if (!table)
        return false;
    int32 row = location.row;
    if (location.entry) {
        auto found = table->rows.find(location.entry);
        if (found == table->rows.end())
            return false;
        row = found->second;
    } else if (row < 0 || row >= int32(table->entries.size())) {
        return false;
    }
    location.row = row;
    location.entry = table->entries[size_t(row)];
    location.depth = table->depths[size_t(row)];
    return true;
}

bool GTreeViewerBase::locateLabel(GTreeRowLocation& location, URect& out)
{
    return locateRow(location) && getLabelRect(location, out);
}

int32 GTreeViewerBase::getRowOf(GTreeEntry* entry)
{
    GTreeRowLocation location;
    location.entry = entry;
    // The null test is needed because locateRow would otherwise look up the location's row number
    // instead of reporting no entry.
    return entry && locateRow(location) ? location.row : -1;
}

// Below the last row the result is false with entry null and row -1, so both outputs are defined
// in either case.
bool GTreeViewerBase::entryAt(const UPoint& point, GTreeEntry*& entry, int32& row)
{
    GTreeRowLocation location;
    location.row = getRowAt(point.y);
    entry = nullptr;
    row = -1;
    if (location.row < 0 || !locateRow(location))
        return false;
    entry = location.entry;
    row = location.row;
    return true;
}

// Counts the rows below an expanded entry, recursing into folders; a collapsed entry has none.
// With leaves shown, an expanded folder holding two leaves, next to one more leaf, gives 1 + 2 + 1
// = 4. onlyQualifying does not leave out a child itself, it only stops the descent into folders
// without a qualifying child.
int32 GTreeViewerBase::countVisibleDescendants(GTreeEntry* entry, bool onlyQualifying)
{
    if (!entry->hasFlag(GTreeEntry::kEntryExpanded))
        return 0;
    bool leaves = hasTreeOption(kShowLeaves);
    GTreeIterator children(*getTree(), entry, leaves ? kChildrenWithLeaves : kFolderChildren);
    int32 count = 0;
    for (GTreeEntry* child = children.current(); child; child = children.current()) {
        ++count;
        if (child->isFolder() && (!onlyQualifying || hasQualifyingChild(child)))
            count += countVisibleDescendants(child, onlyQualifying);
        children.next();
    }
    return count;
}

// Looks at direct children only. A child qualifies when the informer accepts it and, with leaves
// hidden, it may have children of its own.
bool GTreeViewerBase::hasQualifyingChild(GTreeEntry* entry)
{
    bool leaves = hasTreeOption(kShowLeaves);
    GTreeIterator children(*getTree(), entry, GTreeIterator::kIterOneLevel);
    for (GTreeEntry* child = children.current(); child; child = children.current()) {
        if (m_informer->acceptEntry(child) && (leaves || child->hasFlag(GTreeEntry::kEntryMayHaveChildren)))
            return true;
        children.next();
    }
    return false;
}

int32 GTreeViewerBase::getTitleColumnLeft() const
{
    if (!m_columns)
        return 0;
    int32 left = 0;
    int32 right = 0;
    int32 position = m_columns->visibleIndexOf(m_informer->getTitleColumn());
    return m_columns->getColumnExtent(position, left, right) ? left : 0;
}

// Needs a location already completed by locateRow, as depth sets the left edge and row the top.
// With rows of 16 pixels and a top margin of 2, row 3 spans 50 to 66.
bool GTreeViewerBase::computeLabelRect(const GTreeRowLocation& location, URect& out)
{
    if (!location.entry)
        return false;
    int32 left = getIndentX(location.depth) + getTitleColumnLeft();
    int32 width = getIconWidth(location.entry) + titleWidth(location.entry) + kTitlePadding;
    int32 top = getRowTop(location.row);
    out = URect(left, top, left + width, top + m_rowHeight);
    return true;
}

int32 GTreeViewerBase::titleWidth(GTreeEntry* entry)
{
    const UFont& font = m_informer->getFont();
    // Widths hold for one font only, so a change of face, size, style or mode discards them all.
    if (!(font.getFace() == m_measuredFont.getFace()) || font.getSize() != m_measuredFont.getSize()
        || font.getStyle() != m_measuredFont.getStyle() || font.getMode() != m_measuredFont.getMode()) {
        m_titleWidths.clear();
        m_measuredFont = font;
    }
    const char16* title = getTree()->getTitle(entry);
    ConstString text(title ? title : u"");
    MeasuredTitle& measured = m_titleWidths[entry];
    // The stored title is compared as well as the entry, so a renamed entry is measured again, and
    // so is a new entry that happens to have the address of a deleted one. A negative width marks
    // a title not measured yet.
    if (measured.width >= 0 && measured.title == text)
        return measured.width;
    measured.title = String(text);
    measured.width = m_measuredFont.getStringWidth(title);
    return measured.width;
}

// Fits the frame to its content but never makes it smaller than the parent, so that the view also
// covers the area beside and below the rows. Content of 300 by 160 in a parent of 400 by 120 gives
// 400 by 160. The top left corner stays in place, and without a parent nothing is resized.
void GTreeViewerBase::updateSize(bool recompute, bool rows)
{
    URect size = getFrame();
    if (!m_columns || recompute) {
        getContentSize(size, rows);
    } else {
        size.right = size.left + m_columns->getTotalWidth();
        if (rows)
            size.bottom = size.top + getRowCount() * m_rowHeight + 2 * m_topMargin;
    }
    UView* parent = getParent();
    if (!parent)
        return;
    URect parentSize;
    parent->getFrameSize(parentSize);
    const URect& at = getFrame();
    URect frame(at.left, at.top, at.left + std::max(width(size), width(parentSize)),
        at.top + std::max(height(size), height(parentSize)));
    parent->resizeSubview(this, frame, true);
}

bool GTreeViewerBase::scrollToRow(int32 row)
{
    int32 steps = 0;
    // Queued scroll changes must be delivered before the visible rectangle is read, or the test
    // below would work with an outdated position.
    deliverScrollUpdates(enclosingScrollView(this, kScrollSearchDepth, steps), true);
    URect visible;
    int32 top = getRowTop(row);
    if (getVisibleRect(visible) && top >= visible.top && top + m_rowHeight <= visible.bottom)
        return true;
    makeRectVisible(URect(visible.left, top, visible.right, top + m_rowHeight), 0);
    return true;
}

// Scrolls the column's left edge to the left of the view if the column is not fully visible. The
// result says whether the view is wide enough to show it whole; it is true when there is no such
// column.
bool GTreeViewerBase::scrollToColumn(int32 column)
{
    int32 left = 0;
    int32 right = 0;
    if (!m_columns || !m_columns->getColumnExtentByNumber(column, left, right))
        return true;
    URect visible;
    getVisibleRect(visible);
    if (left < visible.left || right > visible.right) {
        int32 steps = 0;
        if (UScrollView* scroller = enclosingScrollView(this, kScrollSearchDepth, steps)) {
            scroller->setHScrollValue(left);
            deliverScrollUpdates(scroller, false);
        }
    }
    return width(visible) >= right - left;
}

// Returns true only if something was scrolled: false when there is no scroll view, the row is
// already visible or the scroll value could not move.
bool GTreeViewerBase::scrollRowIntoView(int32 row)
{
    URect visible;
    getVisibleRect(visible);
    int32 top = getRowTop(row);
    URect band(visible.left, top, visible.right, top + m_rowHeight);
    int32 steps = 0;
    UScrollView* scroller = enclosingScrollView(this, INT32_MAX, steps);
    if (!scroller)
        return false;
    // Here the viewer sits inside a further view within the scroll view, so the row is converted
    // to the parent's coordinates and the parent does the scrolling.
    if (steps > 2) {
        band.moveTo(UPoint(band.left + getFrame().left, band.top + getFrame().top));
        return getParent()->makeRectVisible(band, 0);
    }
    UValue* value = scroller->getVScrollValue();
    if (!value || visible.rectInside(band))
        return false;
    int32 step = scroller->getVScrollUnit();
    int32 old = value->getValue();
    // With a scroll unit the value counts units, not pixels, so it is converted to pixels for the
    // sum and divided again afterwards.
    int32 position = step > 0 ? old * step : old;
    bool fromBottom = band.top < visible.top || height(band) > height(visible);
    // A row above the view is brought to its bottom edge and a row below to its top edge, which
    // moves by about a page. With unit 16, value 10 and 160 to 320 visible, the row at 320 gives
    // 160 + 160 = 320, so value 20; the row at 144 gives 160 + (160 - 320) = 0.
    position += fromBottom ? band.bottom - visible.bottom : band.top - visible.top;
    value->setValue(step > 0 ? position / step : position);
    if (value->getValue() == old)
        return false;
    if (UWindow* window = getWindow())
        window->redrawNow();
    return true;
}

void GTreeViewerBase::revealEntry(GTreeEntry* entry, bool withSubtree)
{
    GTreeRowLocation location;
    location.entry = entry;
    if (!locateRow(location))
        return;
    if (!withSubtree) {
        scrollToRow(location.row);
        return;
    }
    int32 steps = 0;
    deliverScrollUpdates(enclosingScrollView(this, kScrollSearchDepth, steps), true);
    URect label;
    if (!getLabelRect(location, label))
        return;
    // A negative row cache means not counted yet; the count is stored in the entry for later
    // calls.
    if (entry->getRowCache() < 0)
        entry->setRowCache(countVisibleDescendants(entry, false));
    // Extends the label down over the visible descendants: with 4 of them and rows of 16 pixels it
    // grows by 64.
    label.bottom += entry->getRowCache() * m_rowHeight;
    URect visible;
    if (!getVisibleRect(visible) || !visible.rectInside(label))
        makeRectVisible(label, 0);
}

void GTreeViewerBase::adaptBackground()
{
    UWindow* window = getWindow();
    UScheme* scheme = getScheme();
    UColor dialogBack;
    UColor listBack;
    if (!window || window->getWindowType() != UWindow::kModal || !scheme
        || !scheme->findNamedColor("listDialogBackColor", dialogBack) || !scheme->findNamedColor("listback", listBack))
        return;
    // Only a brush that still has the scheme's list colour is replaced, so a colour chosen
    // otherwise survives. The brush belongs to the informer, so other viewers that share it change
    // too.
    if (m_informer->getBrush().getColor() == listBack)
        m_informer->setBrush(UBrush(dialogBack));
}

} // namespace Quillmark
