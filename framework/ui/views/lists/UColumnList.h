#pragma once

#include "base/core/string/String.h"
#include "base/core/templates/BitSet.h"
#include "base/objects/containers/CmLinkedList.h"
#include "ui/views/lists/UColumn.h"

namespace Quillmark {

class IColumnWidthProvider;

// The column model of the list and table views: columns in display order, the column the
// rows are sorted by and its direction, and the user's arrangement stored in the
// preference pool under an autosave name. Each change sets a change bit and notifies the
// dependents (message 1); updateDone clears the change bits.
//
// Positions count every column in display order; visible indexes count the visible ones.
class UColumnList : public CmObject {
    QM_CMOBJECT_CLASS(UColumnList, CmObject)
public:
    enum Flags : uint16 {
        kMove = 0x1,
        kSize = 0x2,
        kTranslate = 0x4,
        kSort = 0x8,
        kHideable = 0x10,
        kDescending = 0x20,
        kSortingColumnChanged = 0x40,
        kSortingDirectionChanged = 0x80,
        kVisibilityChanged = 0x100,
        kWidthChanged = 0x200,
        kHasStretchColumn = 0x400,
        kChangeBits = 0x3C0,
    };
    // Flags of addColumn: each of the first three withholds the list's ability from the
    // column; kAddFixedWidth and kAddStretch mark it.
    enum AddFlags : int32 {
        kAddNotMovable = 0x1,
        kAddFixedWidth = 0x2,
        kAddNotTranslated = 0x4,
        kAddNotSortable = 0x8,
        kAddNotHideable = 0x10,
        kAddStretch = 0x400,
    };
    // The section of the preference pool that keeps the arrangements.
    static constexpr const char8* kSetupSection = "ColumnListSetup";

    // Movable and sizable columns, none yet.
    UColumnList();
    explicit UColumnList(uint16 flags);
    // Clones of the columns, the flags and the sorting column; no width provider or name.
    UColumnList(const UColumnList& other);
    // Clones of the columns, flags, sorting column, width provider and autosave name.
    UColumnList& operator=(const UColumnList& other);
    ~UColumnList() override;

    [[nodiscard]] CmObject* clone() const override { return new UColumnList(*this); }

    // A negative width with a title is the title's width in the scheme's column font plus
    // 11; null (nothing added) when the width is not positive. The number is the count.
    UColumn* addColumn(int32 width, const String& title, int32 minWidth = -1, int32 addFlags = 0,
        const String& tooltip = String());
    // Inserted before position with the number one above the largest; only the movable,
    // sortable and hideable bits come from the flags. Null for a width that is not positive.
    UColumn* insertColumn(int32 position, int32 width, const String& title, int32 minWidth = -1,
        int32 addFlags = 0, const String& tooltip = String());
    UColumn* prependColumn(int32 width, const String& title, int32 minWidth = -1, int32 addFlags = 0,
        const String& tooltip = String());
    // Removes the column at the visible index and renumbers the ones above it; false when
    // there is none.
    bool removeColumn(int32 visibleIndex);
    bool removeColumnObject(UColumn* column);
    void removeAll() { m_columns.removeAll(); }
    int32 getColumnCount() const { return m_columns.count(); }
    // The column at the position, or null.
    UColumn* getColumn(int32 position) const;
    const CmLinkedList& getColumns() const { return m_columns; }

    UColumn* findColumn(int32 number) const;
    UColumn* findColumnByTitle(const String& title) const;
    UColumn* getVisibleColumn(int32 visibleIndex) const;
    int32 numberOfVisible(int32 visibleIndex) const;
    int32 visibleIndexOf(int32 number) const;
    // Left and right edge of the column at the position among the visible widths.
    bool getColumnExtent(int32 position, int32& left, int32& right) const;
    bool getColumnExtentByNumber(int32 number, int32& left, int32& right) const;
    // The visible column under x (its visible index or its number); -1 at or past the total.
    int32 visibleIndexAt(int32 x) const;
    int32 numberAt(int32 x) const;
    int32 countVisible() const;
    int32 getTotalWidth() const;
    // The bit of every visible column's number; false (untouched) for an empty list.
    bool getVisibleColumns(BitSet& numbers) const;

    // Raised to the minimum; a change sets kWidthChanged and defers. False without column.
    bool setColumnWidth(int32 number, int32 width);
    void setMinWidth(int32 number, int32 minWidth);
    // A column that is not hideable stays shown.
    void showColumn(int32 number, bool show);
    // Shows the columns whose number is set (and every one that is not hideable).
    void setVisibleColumns(const BitSet& numbers);
    // False when a column between from and to (both included) is not movable.
    bool moveColumn(int32 from, int32 to);
    // The first visible sortable column becomes the sorting column (-1 when none).
    void updateSortingColumn(bool notify);

    uint16 getFlags() const { return m_flags; }
    bool hasFlags(uint16 flags) const { return (m_flags & flags) == flags; }
    void setFlags(uint16 flags, bool state);
    int32 getSortingColumn() const { return m_sortingColumn; }
    void setSortingColumn(int32 number) { m_sortingColumn = number; }
    IColumnWidthProvider* getWidthProvider() const { return m_widthProvider; }
    void setWidthProvider(IColumnWidthProvider* provider) { m_widthProvider = provider; }

    const String& getAutosaveName() const { return m_autosaveName; }
    // Stores the name and restores the arrangement stored under it.
    void setAutosaveName(const char8* name);
    // Order, widths and visibility under the autosave name; nothing without a name.
    void saveSetup();
    void restoreSetup();

    // Clears the change bits.
    void updateDone(int32 message) override;

    // The columns as the object list "Columns", "Flags" and "SortingCol".
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    // The columns as a container record, the flags and the sorting column. Reading refuses
    // a count of columns that the bytes left cannot hold, and fails on a short read.
    bool writeToStream(CmStreamContext& context) override;
    bool readFromStream(CmStreamContext& context) override;

private:
    void notifyChange() { changed(1); }
    uint32 derivedColumnFlags(int32 addFlags) const;
    int32 largestNumber() const;
    int32 firstVisibleSortable() const;
    bool readColumns(CmStreamContext& context);

    CmLinkedList m_columns;
    uint16 m_flags = kMove | kSize;
    int32 m_sortingColumn = 0;
    IColumnWidthProvider* m_widthProvider = nullptr;
    String m_autosaveName;
};

} // namespace Quillmark
