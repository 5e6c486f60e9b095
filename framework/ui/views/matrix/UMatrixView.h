#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/templates/BitSet.h"
#include "ui/views/view/UScrollView.h"

#include <vector>

namespace Quillmark {

class UBitmap;
class UColumn;
class UColumnList;
class UMatrixClient;
class UMatrixDef;
class UScale;

// The framework's table and list view: a scroll view whose content, a UMatrixClient,
// draws equal-height rows of cells described by a UMatrixDef. The view keeps the row
// count, the row geometry, the row selection and the style and extra flags that steer
// drawing, selection, cell focus and keys. The columns come from a UColumnList; without
// one the view makes a list of one untitled column, number 0, 100 pixels wide.
class UMatrixView : public UScrollView {
    QM_CLASS(UMatrixView, UScrollView)
public:
    // Style bits, after the scroll view's: the keywords of the skin element "matrix".
    static constexpr uint64 kVLines = 0x80000;
    static constexpr uint64 kHLines = 0x100000;
    static constexpr uint64 kSelect = 0x200000;
    static constexpr uint64 kExclusive = 0x400000;
    static constexpr uint64 kSelectAlways = 0x800000;
    static constexpr uint64 kClose = 0x10000000;
    static constexpr uint64 kKeySelection = 0x20000000;
    static constexpr uint64 kEditMultiSelection = 0x40000000;
    static constexpr uint64 kExtLastColumn = 0x400000000;
    // Style bits only code sets.
    static constexpr uint64 kDefinitionSelection = 0x1000000;
    static constexpr uint64 kSingleClickSelection = 0x2000000;
    static constexpr uint64 kCellFocus = 0x4000000;
    static constexpr uint64 kDropTarget = 0x8000000;
    static constexpr uint64 kDoubleLines = 0x80000000;
    static constexpr uint64 kAlwaysShowFocusCell = 0x100000000;
    static constexpr uint64 kFullHeightVLines = 0x200000000;

    // Extra flags.
    static constexpr int32 kEnableNotifiesDefinition = 0x1;
    static constexpr int32 kFillFocusCell = 0x2;
    static constexpr int32 kStripedRows = 0x4;
    static constexpr int32 kShortFills = 0x8;
    static constexpr int32 kColourSortedColumn = 0x10;
    static constexpr int32 kBoldSortedColumn = 0x20;
    static constexpr int32 kBoldSelectedRows = 0x40;
    static constexpr int32 kBoldFirstColumn = 0x80;
    static constexpr int32 kToggleSelection = 0x100;
    static constexpr int32 kToggleExclusive = 0x200;
    static constexpr int32 kLeaveLeft = 0x400;
    static constexpr int32 kLeaveRight = 0x800;
    static constexpr int32 kEditSelectedOnly = 0x4000;
    static constexpr int32 kEditFirstColumnAlways = 0x8000;
    static constexpr int32 kKeepHorizontalPosition = 0x10000;

    // The most rows a drag image shows.
    static constexpr int32 kDragImageRows = 20;
    // The width of the column a table has without a column list.
    static constexpr int32 kDefaultColumnWidth = 100;

    // The view takes over the caller's references to definition and columns (null makes the
    // default list). A title height of -1 takes the scheme's "columnheaderheight".
    UMatrixView(const URect& frame, uint64 style, UMatrixDef* definition, UColumnList* columns, int32 titleHeight,
        int32 extraFlags);
    // For subclasses made by class name: they set up client and definition themselves.
    UMatrixView();
    // Shares the row scale and the definition; the selection is copied.
    UMatrixView(const UMatrixView& other);
    UMatrixView& operator=(const UMatrixView&) = delete;
    ~UMatrixView() override;

    [[nodiscard]] CmObject* clone() const override { return new UMatrixView(*this); }

    void notify(CmObject* changed, int32 message) override;
    void setEnabled(bool enabled) override;
    // With a title strip over a single column the text also becomes that column's title.
    void setName(const char16* name) override;
    void onSize(const URect& oldClient) override;

    virtual int32 getColumnCount();
    // Negative or unchanged counts are ignored; with "selectAlways" a row stays selected.
    virtual void setRowCount(int32 count);
    virtual int32 getRowCount() { return m_rowCount; }
    virtual void setRowHeight(int32 pixels);
    virtual int32 getRowHeight();
    virtual bool isSelected(int32 row);
    virtual void select(int32 row);
    virtual void deselect(int32 row);
    virtual void selectAll();
    virtual void deselectAll();
    virtual void makeCellVisible(int32 columnPosition, int32 row);
    // -1 redraws the client at once; a valid row is invalidated; other rows nothing.
    virtual void invalidateRow(int32 row);
    virtual UScale* getRowScale() { return m_rowScale; }
    // Shares the scale.
    virtual void setRowScale(UScale* scale);
    // The view takes over the caller's reference; the old definition is released.
    virtual void setMatrixDef(UMatrixDef* definition);
    // The client's frame in the scroll view.
    virtual void getContentRect(URect& out);

    // The first selected row, -1 when none.
    int32 getSelectedIndex();
    int32 getFocusRow() const;
    int32 getFocusColumn() const;
    void setFocusColumn(int32 number);
    void setFocusAndAnchor(int32 row);
    int32 getSelectColumn() const { return m_selectColumn; }
    void setSelectColumn(int32 number) { m_selectColumn = number; }
    UMatrixDef* getDefinition() const { return m_definition; }
    UColumnList* getColumnList() const { return m_columns; }
    // The view takes over the caller's reference and releases the old list; null is ignored.
    void setColumnList(UColumnList* columns);
    UMatrixClient* getMatrixClient() const { return m_matrixClient; }
    const BitSet& getSelection() const { return m_selection; }
    // The rows set in the view's own selection, in order.
    void getSelectedRows(std::vector<int32>& out) const;
    int32 getExtraFlags() const { return m_extraFlags; }
    bool isTracking() const { return m_tracking; }
    void setTracking(bool on) { m_tracking = on; }
    // The width less the vertical bar's when the style has one.
    int32 getVisibleWidth();
    // With "extLastCol" or a single visible column.
    bool lastColumnExtends();
    bool hasContent(URect& out);
    UView* getEditControl() const;
    bool getCellRect(int32 columnPosition, int32 row, URect& out);
    // point in the view's coordinates; false when it lies in no cell.
    bool hitTestCell(const UPoint& point, int32& column, int32& row);
    void setEditControl(UView* view, bool takeFocus);
    // A text field over rect (client coordinates) holding text in the scheme's list font on
    // the client's background, aligned by alignment, becomes the edit control and takes the
    // focus; its value tells target under tag. Nothing without an installed editor maker.
    void editText(const URect& rect, const char16* text, CmObject* target, int32 tag, int32 alignment);
    // Frames the client from getContentRect and invalidates the view.
    void updateContentSize();

    // The selected rows, at most kDragImageRows of them, drawn one under the other by the
    // definition (column 0); null when no row is selected.
    OPtr<UBitmap> createDragImage();

    // The visible columns, left to right, as column number and width.
    struct ColumnExtent {
        int32 number;
        int32 width;
    };
    void getVisibleColumns(std::vector<ColumnExtent>& out);

private:
    // With "title" and an installed maker: the header over the columns.
    void makeHeader(uint64 style);
    void fitColumnsToHeader();
    UColumn* firstStretchColumn() const;
    void attachColumnList(UColumnList* columns);
    void detachColumnList();
    void reframeClient();
    void refreshLayout();
    // The row to select after the count changes to count, or -1.
    int32 rowToSelectAfter(int32 count);
    // Runs change with the window collecting its updates, restoring the state after.
    template<typename F>
    void collectingUpdates(F change);

    IPtr<UScale> m_rowScale;
    int32 m_rowCount = 0;
    bool m_tracking = false;
    int32 m_selectColumn = -1;
    IPtr<UMatrixDef> m_definition;
    IPtr<UColumnList> m_columns;
    BitSet m_selection;
    int32 m_extraFlags = 0;
    UMatrixClient* m_matrixClient = nullptr;
};

} // namespace Quillmark
