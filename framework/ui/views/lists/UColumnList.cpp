/*
 * Keeps columns in display order and answers questions about them by walking that order. A
 * column's place in m_columns is its position, while its number is an identity that moving and
 * hiding leave alone; removeColumn closes the gap it leaves in the numbers. Edges and hits under x
 * come from width sums that skip hidden columns. Several edits set change bits in m_flags before
 * the dependents are told, and updateDone clears those bits. An arrangement is kept as a
 * preference entry matched by number, while whole lists travel as attributes or as a stream record
 * whose read and write order must agree.
 */
#include "ui/views/lists/UColumnList.h"

#include "base/objects/containers/CmArray.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "base/preferences/FDefaultPool.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Quillmark {

namespace {

// Recorded in metaClassRecord. readFromStream takes version 0 as a layout with 32-bit flags and no
// sorting column, and any other version as the layout writeToStream produces.
constexpr uint16 kColumnListStreamVersion = 1;
// Added to a title's width when a column takes its width from its title.
constexpr int32 kTitleWidthPadding = 11;
// The least a column record takes in a stream: its class tag or back reference.
constexpr int64 kMinColumnRecordSize = 4;

FUnknown* createColumnList() { return static_cast<FObject*>(new UColumnList); }

// The cast is unchecked, so m_columns must hold nothing but UColumn objects; both readers ask for
// that class by name.
UColumn* columnOf(CmObject* item) { return static_cast<UColumn*>(item); }

// Widths come from stored lists as they were written, so their sums stop at the ends of the
// range instead of overflowing.
int32 widthSum(int32 sum, int32 width)
{
    int32 result;
    if (!__builtin_add_overflow(sum, width, &result))
        return result;
    // An overflow can only go the way of width's sign: 2147483600 plus 100 gives 2147483647, and a
    // negative width that overflows gives the minimum.
    return width > 0 ? std::numeric_limits<int32>::max() : std::numeric_limits<int32>::min();
}

// The items in order, for walking them.
std::vector<CmObject*> columnItems(const CmContainer& container)
{
    // A snapshot of plain pointers that takes no references, so the items must stay alive
    // elsewhere while it is walked.
    std::vector<CmObject*> items;
    items.reserve(size_t(container.count()));
    for (auto it = container.newIterator(); !it->done();)
        items.push_back(it->next());
    return items;
}

// Without a scheme a default UFont does the measuring. A title 60 wide gives a column of 71.
int32 columnTitleWidth(const String& title)
{
    IViewApplication* application = viewApplication();
    UScheme* scheme = UScheme::resolve(application ? application->getCurrentScheme() : nullptr);
    UFont font = scheme ? scheme->getFont(UScheme::kColumnFont) : UFont();
    return font.getStringWidth(title.wideText()) + kTitleWidthPadding;
}

} // namespace

MetaClass UColumnList::metaClassRecord { "UColumnList", createColumnList, nullptr, &CmObject::metaClassRecord,
    0, kColumnListStreamVersion };

UColumnList::UColumnList()
{
    // An owning list releases a column when it is removed, which is why moveColumn has to suspend
    // this for a moment.
    m_columns.setOwnership(CmContainer::kOwned);
}

UColumnList::UColumnList(uint16 flags)
    : m_flags(flags)
{
    m_columns.setOwnership(CmContainer::kOwned);
}

UColumnList::UColumnList(const UColumnList& other)
    : CmObject(other)
    , m_flags(other.m_flags)
    , m_sortingColumn(other.m_sortingColumn)
{
    // Set before the columns go in, so that the list owns what it holds from the first one on.
    m_columns.setOwnership(CmContainer::kOwned);
    m_columns.addAll(other.m_columns);
}

UColumnList& UColumnList::operator=(const UColumnList& other)
{
    // Assigning a list to itself must stop here, because removeAll would empty the source before
    // it is copied.
    if (this == &other)
        return *this;
    m_columns.removeAll();
    m_columns.addAll(other.m_columns);
    m_flags = other.m_flags;
    m_sortingColumn = other.m_sortingColumn;
    m_widthProvider = other.m_widthProvider;
    m_autosaveName = other.m_autosaveName;
    return *this;
}

UColumnList::~UColumnList() = default;

// A column gets an ability only when the list has it and addFlags does not withhold it. A list
// made with kMove and kSize alone gives movable columns that are neither sortable nor hideable.
uint32 UColumnList::derivedColumnFlags(int32 addFlags) const
{
    uint32 flags = 0;
    if ((m_flags & kMove) && !(addFlags & kAddNotMovable))
        flags |= UColumn::kMovable;
    if ((m_flags & kSort) && !(addFlags & kAddNotSortable))
        flags |= UColumn::kSortable;
    if ((m_flags & kHideable) && !(addFlags & kAddNotHideable))
        flags |= UColumn::kHideable;
    return flags;
}

UColumn* UColumnList::addColumn(int32 width, const String& title, int32 minWidth, int32 addFlags,
    const String& tooltip)
{
    // A negative width with an empty title stays negative and is refused below, as is 0.
    if (width < 0 && !title.isEmpty())
        width = columnTitleWidth(title);
    if (width <= 0)
        return nullptr;
    bool translate = !(addFlags & kAddNotTranslated) && (m_flags & kTranslate);
    auto* column = new UColumn(width, title, minWidth, translate, tooltip);
    // Read before the column is added, so the first column gets 0 and the third gets 2.
    column->setNumber(m_columns.count());
    // Clears whatever the constructor set, so that these three bits come from the list's flags and
    // addFlags alone.
    column->setFlags(UColumn::kMovable | UColumn::kSortable | UColumn::kHideable, false);
    column->setFlags(derivedColumnFlags(addFlags), true);
    if (addFlags & kAddFixedWidth)
        column->setFlags(UColumn::kFixedWidth, true);
    if (addFlags & kAddStretch) {
        column->setFlags(UColumn::kStretch, true);
        m_flags |= kHasStretchColumn;
    }
    m_columns.add(column);
    return column;
}

// A negative width is refused here, not measured from the title as in addColumn. With numbers 0,
// 1, 2 in the list, inserting at position 1 gives the order 0, 3, 1, 2, so existing numbers keep
// their meaning.
UColumn* UColumnList::insertColumn(int32 position, int32 width, const String& title, int32 minWidth,
    int32 addFlags, const String& tooltip)
{
    if (width <= 0)
        return nullptr;
    bool translate = !(addFlags & kAddNotTranslated) && (m_flags & kTranslate);
    auto* column = new UColumn(width, title, minWidth, translate, tooltip);
    column->setNumber(m_columns.isEmpty() ? 0 : largestNumber() + 1);
    column->setFlags(UColumn::kMovable | UColumn::kSortable | UColumn::kHideable, false);
    column->setFlags(derivedColumnFlags(addFlags), true);
    // A position out of range goes to the nearer end: -1 inserts at the front, and one past the
    // count appends.
    position = std::clamp(position, 0, m_columns.count());
    m_columns.insertAt(position, column);
    return column;
}

UColumn* UColumnList::prependColumn(int32 width, const String& title, int32 minWidth, int32 addFlags,
    const String& tooltip)
{
    return insertColumn(0, width, title, minWidth, addFlags, tooltip);
}

bool UColumnList::removeColumn(int32 visibleIndex)
{
    if (visibleIndex < 0 || visibleIndex >= m_columns.count())
        return false;
    UColumn* removed = getVisibleColumn(visibleIndex);
    if (!removed)
        return false;
    int32 number = removed->getNumber();
    // Whether the removed column is the sorted one is judged before the renumbering, after
    // which the column just before the sorted one would carry the sorted number.
    const bool wasSorting = number == m_sortingColumn;
    // Removing number 0 from 0, 1, 2 turns 1 into 0 and 2 into 1. Numbers are compared, not
    // positions, since a moved column may stand anywhere.
    for (CmObject* item : columnItems(m_columns)) {
        if (columnOf(item)->getNumber() > number)
            columnOf(item)->setNumber(columnOf(item)->getNumber() - 1);
    }
    // The same column stays sorted and only its number has dropped: if 2 was sorted and 0 goes,
    // the sorting column becomes 1.
    if (number < m_sortingColumn) {
        --m_sortingColumn;
        m_flags |= kSortingColumnChanged;
        notifyChange();
    }
    // The list owns the column, so removed must not be used after this line. It also has to be
    // gone before updateSortingColumn runs, or it could be chosen again.
    m_columns.remove(removed);
    if (wasSorting)
        updateSortingColumn(true);
    return true;
}

// Leaves the other numbers and the sorting column as they are, unlike removeColumn; a null column
// answers false.
bool UColumnList::removeColumnObject(UColumn* column) { return column && m_columns.remove(column); }

UColumn* UColumnList::getColumn(int32 position) const { return columnOf(m_columns.at(position)); }

// Should two columns share a number, the first in display order is found.
UColumn* UColumnList::findColumn(int32 number) const
{
    for (CmObject* item : columnItems(m_columns)) {
        if (columnOf(item)->getNumber() == number)
            return columnOf(item);
    }
    return nullptr;
}

UColumn* UColumnList::findColumnByTitle(const String& title) const
{
    for (CmObject* item : columnItems(m_columns)) {
        if (columnOf(item)->getTitle().compare(title) == 0)
            return columnOf(item);
    }
    return nullptr;
}

// A negative index or one past the visible columns matches nothing and gives null, which
// numberOfVisible turns into -1.
UColumn* UColumnList::getVisibleColumn(int32 visibleIndex) const
{
    int32 index = 0;
    for (CmObject* item : columnItems(m_columns)) {
        if (!columnOf(item)->isVisible())
            continue;
        if (index++ == visibleIndex)
            return columnOf(item);
    }
    return nullptr;
}

int32 UColumnList::numberOfVisible(int32 visibleIndex) const
{
    UColumn* column = getVisibleColumn(visibleIndex);
    return column ? column->getNumber() : -1;
}

// A hidden column has no visible index, so its number gives -1 just as an unknown number does.
int32 UColumnList::visibleIndexOf(int32 number) const
{
    int32 index = 0;
    for (CmObject* item : columnItems(m_columns)) {
        if (!columnOf(item)->isVisible())
            continue;
        if (columnOf(item)->getNumber() == number)
            return index;
        ++index;
    }
    return -1;
}

// Position counts hidden columns too, but those before it add no width. With widths 50, 30
// (hidden) and 20, position 2 spans 50 to 70. When nothing is found, left and right stay
// untouched.
bool UColumnList::getColumnExtent(int32 position, int32& left, int32& right) const
{
    int32 x = 0;
    int32 index = 0;
    for (CmObject* item : columnItems(m_columns)) {
        if (index++ == position) {
            left = x;
            right = widthSum(x, columnOf(item)->getWidth());
            return true;
        }
        if (columnOf(item)->isVisible())
            x = widthSum(x, columnOf(item)->getWidth());
    }
    return false;
}

bool UColumnList::getColumnExtentByNumber(int32 number, int32& left, int32& right) const
{
    UColumn* column = findColumn(number);
    return column && getColumnExtent(m_columns.indexOfIdentical(column), left, right);
}

// A column covers its left edge but not its right one: with visible widths 50 and 30, x 49 gives
// 0, x 50 gives 1 and x 80 gives -1.
int32 UColumnList::visibleIndexAt(int32 x) const
{
    int32 sum = 0;
    int32 index = 0;
    for (CmObject* item : columnItems(m_columns)) {
        if (!columnOf(item)->isVisible())
            continue;
        sum = widthSum(sum, columnOf(item)->getWidth());
        if (sum > x)
            return index;
        ++index;
    }
    return -1;
}

// A miss passes through as -1, because no visible column has the index -1.
int32 UColumnList::numberAt(int32 x) const { return numberOfVisible(visibleIndexAt(x)); }

int32 UColumnList::countVisible() const
{
    int32 count = 0;
    for (CmObject* item : columnItems(m_columns))
        count += columnOf(item)->isVisible() ? 1 : 0;
    return count;
}

int32 UColumnList::getTotalWidth() const
{
    int32 total = 0;
    for (CmObject* item : columnItems(m_columns))
        total = widthSum(total, columnOf(item)->isVisible() ? columnOf(item)->getWidth() : 0);
    return total;
}

// The set is indexed by number, so two columns numbered 0 and 5 need 6 bits, not 2.
bool UColumnList::getVisibleColumns(BitSet& numbers) const
{
    if (m_columns.isEmpty())
        return false;
    // Numbers may lie above the count (columns inserted or removed): the set holds them all.
    numbers.setSize(std::max(m_columns.count(), largestNumber() + 1));
    numbers.clearAll();
    for (CmObject* item : columnItems(m_columns)) {
        if (columnOf(item)->isVisible())
            numbers.set(columnOf(item)->getNumber());
    }
    return true;
}

// Asking for 20 where the minimum is 40 sets 40. If the column is already 40 wide the answer is
// still true, but no bit is set and no update is deferred.
bool UColumnList::setColumnWidth(int32 number, int32 width)
{
    UColumn* column = findColumn(number);
    if (!column)
        return false;
    width = std::max(width, column->getMinWidth());
    if (width == column->getWidth())
        return true;
    column->setWidth(width);
    m_flags |= kWidthChanged;
    deferUpdate(1);
    return true;
}

// The width is touched, and the dependents told, only when it lies below the new minimum.
void UColumnList::setMinWidth(int32 number, int32 minWidth)
{
    UColumn* column = findColumn(number);
    if (!column)
        return;
    column->setMinWidth(minWidth);
    if (column->getWidth() >= minWidth)
        return;
    column->setWidth(minWidth);
    notifyChange();
}

void UColumnList::showColumn(int32 number, bool show)
{
    UColumn* column = findColumn(number);
    if (!column)
        return;
    // A request to hide a column that is not hideable becomes a request to show it, so it can
    // still bring back one that was hidden.
    if (!column->hasFlags(UColumn::kHideable))
        show = true;
    if (show == column->isVisible())
        return;
    column->setFlags(UColumn::kVisible, show);
    // Runs after the visible bit is cleared, so the hidden column cannot be picked again. It stays
    // silent because the notification below covers both changes.
    if (!show && number == m_sortingColumn)
        updateSortingColumn(false);
    m_flags |= kVisibilityChanged;
    notifyChange();
}

void UColumnList::setVisibleColumns(const BitSet& numbers)
{
    bool anyChanged = false;
    for (CmObject* item : columnItems(m_columns)) {
        UColumn* column = columnOf(item);
        bool show = numbers.isSet(column->getNumber()) || !column->hasFlags(UColumn::kHideable);
        if (show == column->isVisible())
            continue;
        column->setFlags(UColumn::kVisible, show);
        anyChanged = true;
    }
    // Checked once all columns have their final visibility; inside the loop a column about to be
    // hidden could be chosen.
    UColumn* sorting = findColumn(m_sortingColumn);
    if (sorting && !sorting->isVisible())
        updateSortingColumn(false);
    if (!anyChanged)
        return;
    m_flags |= kVisibilityChanged;
    notifyChange();
}

bool UColumnList::moveColumn(int32 from, int32 to)
{
    UColumn* column = getColumn(from);
    if (from == to || !column || !column->hasFlags(UColumn::kMovable) || m_columns.count() < 2)
        return false;
    int32 low = std::min(from, to);
    int32 high = std::min(std::max(from, to), m_columns.count() - 1);
    // Every column between the two places shifts by one, so each of them has to be movable, not
    // just the one being moved.
    for (int32 position = low; position <= high; ++position) {
        if (!getColumn(position)->hasFlags(UColumn::kMovable))
            return false;
    }
    // Unlinked without releasing, then linked again.
    m_columns.setOwnership(CmContainer::kNotOwned);
    m_columns.remove(column);
    // The column is already out, so to is the place it ends up at: moving A from 0 to 2 in A, B,
    // C, D leaves B, C, D and then gives B, C, A, D.
    m_columns.insertAt(std::clamp(to, 0, m_columns.count()), column);
    m_columns.setOwnership(CmContainer::kOwned);
    notifyChange();
    return true;
}

int32 UColumnList::firstVisibleSortable() const
{
    for (CmObject* item : columnItems(m_columns)) {
        if (columnOf(item)->hasFlags(UColumn::kVisible | UColumn::kSortable))
            return columnOf(item)->getNumber();
    }
    return -1;
}

// The choice goes by display order, not by the lowest number. With notify false the change bit is
// still set, and telling the dependents is left to the caller.
void UColumnList::updateSortingColumn(bool notify)
{
    int32 sorting = firstVisibleSortable();
    if (sorting == m_sortingColumn)
        return;
    m_sortingColumn = sorting;
    m_flags |= kSortingColumnChanged;
    if (notify)
        notifyChange();
}

// Gives -1 for an empty list.
int32 UColumnList::largestNumber() const
{
    int32 largest = -1;
    for (CmObject* item : columnItems(m_columns))
        largest = std::max(largest, columnOf(item)->getNumber());
    return largest;
}

void UColumnList::setFlags(uint16 flags, bool state)
{
    if (state)
        m_flags |= flags;
    else
        m_flags &= uint16(~flags);
}

// Only the four change bits go: flags of 0x203 become 0x003, so kMove and kSize survive.
void UColumnList::updateDone(int32 message)
{
    m_flags &= uint16(~kChangeBits);
    CmObject::updateDone(message);
}

// A null name is stored as an empty one, which makes restoreSetup return at once and leaves the
// columns as they are.
void UColumnList::setAutosaveName(const char8* name)
{
    m_autosaveName.assign(name ? name : "");
    restoreSetup();
}

void UColumnList::saveSetup()
{
    if (m_autosaveName.isEmpty())
        return;
    OPtr<FAttributes> setup = adoptRef(new FAttributes);
    // The order of the entries is the display order; no position is stored, and the number ties an
    // entry to its column.
    for (CmObject* item : columnItems(m_columns)) {
        auto* entry = new FAttributes;
        entry->setInt64("width", columnOf(item)->getWidth());
        entry->setInt64("number", columnOf(item)->getNumber());
        entry->setInt64("visible", columnOf(item)->isVisible() ? 1 : 0);
        setup->addToSubList("columns", entry);
    }
    // The pool takes over the reference; without a section it stays the caller's.
    FAttributes* handed = setup.take();
    if (!FDefaultPool::global().setObject(kSetupSection, m_autosaveName.narrowText(), handed, 0))
        handed->release();
}

// Rebuilds the order by moving columns from pending back into m_columns, entry by entry. With
// columns 0, 1, 2 and stored entries for 2 and 0, the result is 2, 0, 1.
void UColumnList::restoreSetup()
{
    if (m_autosaveName.isEmpty())
        return;
    CmObject* stored = FDefaultPool::global().getObject(kSetupSection, m_autosaveName.narrowText(), "FAttributes", 0);
    if (!stored)
        return;
    auto& setup = static_cast<FAttributes&>(*stored);
    // Shares the columns, so they outlive the removeAll on the owning list below.
    CmArray pending(0, 10);
    pending.setOwnership(CmContainer::kShared);
    pending.addAll(m_columns);
    m_columns.removeAll();
    while (OPtr<FAttributes> entry = adoptRef(setup.getSubList("columns"))) {
        int32 number = 0;
        if (!entry->getInt32("number", number))
            continue;
        UColumn* column = nullptr;
        for (CmObject* item : columnItems(pending)) {
            if (columnOf(item)->getNumber() == number)
                column = columnOf(item);
        }
        // No match means that the column no longer exists or that an earlier entry has already
        // taken it; such an entry is skipped.
        if (!column)
            continue;
        int32 width = 0;
        if (entry->getInt32("width", width))
            column->setWidth(width);
        bool visible = false;
        if (entry->getBool("visible", visible))
            column->setFlags(UColumn::kVisible, visible);
        // The list releases what it owns and pending gives up its own share, so the list needs a
        // reference of its own.
        column->addRef();
        m_columns.add(column);
        pending.remove(column);
    }
    // Columns without a stored entry are kept, behind the restored ones and in their former order.
    for (CmObject* item : columnItems(pending)) {
        item->addRef();
        m_columns.add(item);
    }
}

bool UColumnList::storeAttributes(FAttributes& attributes)
{
    for (CmObject* item : columnItems(m_columns))
        attributes.appendToObjectList("Columns", item, false);
    attributes.setInt64("Flags", m_flags);
    attributes.setInt64("SortingCol", m_sortingColumn);
    return true;
}

bool UColumnList::restoreAttributes(FAttributes& attributes)
{
    m_columns.removeAll();
    // Reading must start at the first entry, wherever an earlier walk of the list stopped.
    attributes.rewindList("Columns");
    int32 count = attributes.getListCount("Columns");
    for (int32 i = 0; i < count; ++i) {
        OPtr<CmObject> item = adoptRef(attributes.nextFromObjectList("Columns", "UColumn"));
        // A clone: a column belongs to one list, and the tree may hold live columns.
        if (item)
            m_columns.add(item->clone());
    }
    // Starts from the current flags, so they stay in force when the attribute is missing.
    uint16 flags = m_flags;
    if (attributes.getUInt16("Flags", flags))
        m_flags = flags;
    attributes.getInt32("SortingCol", m_sortingColumn);
    return true;
}

// The chain stops at the first failed write. The sorting column is narrowed to 16 bits, the size
// readFromStream expects.
bool UColumnList::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    return stream && m_columns.writeToStream(context) && stream->writeInt16u(m_flags)
        && stream->writeInt16(int16(m_sortingColumn)) && context.checkError() == 0;
}

// Reads the record that m_columns wrote: mode, count, then the columns. The mode is read only to
// get past it, since the list keeps its own ownership. Columns read before a failure stay in the
// list.
bool UColumnList::readColumns(CmStreamContext& context)
{
    FStream* stream = context.stream();
    int16 mode = CmContainer::kNotOwned;
    int32 count = 0;
    if (!stream->readInt16(mode) || !stream->readInt32(count) || count < 0)
        return false;
    int64 left = stream->bytesLeft();
    // With 40 bytes left at most 10 columns can follow, so a count of 11 is refused before any is
    // read. A negative bytesLeft skips this test.
    if (left >= 0 && int64(count) > left / kMinColumnRecordSize)
        return false;
    for (int32 i = 0; i < count; ++i) {
        CmObject* column = context.readObject("UColumn", true);
        if (!column)
            return false;
        m_columns.add(column);
    }
    return true;
}

// The old columns are gone even when reading fails, while flags and sorting column are taken over
// only once their reads succeed.
bool UColumnList::readFromStream(CmStreamContext& context)
{
    int32 version = context.version();
    m_columns.removeAll();
    FStream* stream = context.stream();
    if (!stream || !readColumns(context))
        return false;
    bool ok = false;
    // This layout ends after the flags, so m_sortingColumn keeps the value it had; only the low 16
    // bits of the flags are used.
    if (version == 0) {
        int32 flags = 0;
        ok = stream->readInt32(flags);
        if (ok)
            m_flags = uint16(flags & 0xFFFF);
    } else {
        uint16 flags = 0;
        int16 sorting = 0;
        ok = stream->readInt16u(flags) && stream->readInt16(sorting);
        if (ok) {
            m_flags = flags;
            m_sortingColumn = sorting;
        }
    }
    // Set whatever the stream held, so a list stored without kTranslate comes back with it.
    m_flags |= kTranslate;
    return ok && context.checkError() == 0;
}

} // namespace Quillmark
