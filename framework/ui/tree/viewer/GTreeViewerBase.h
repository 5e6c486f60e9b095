#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/tree/GTreeIterator.h"
#include "base/core/string/String.h"
#include "ui/graphics/text/UFont.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/input/IKeySelectorSource.h"

#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Quillmark {

class CmContainer;
class CmObjectFilter;
class FMessage;
class GAction;
class GActionProcessorBase;
class GTree;
class GTreeEntry;
class GTreeInformer;
class UBitmap;
class UColumn;
class UColumnList;
class UDrawPort;
class UKeySelector;
class URubberBand;
class UValue;

// Where a row is: resolved from the entry or, when the entry is null, from the row index.
struct GTreeRowLocation {
    int32 row = -1;
    int32 depth = 0;
    GTreeEntry* entry = nullptr;
};

// The common base of the views that show a tree through an informer. Its rows are the
// entries its row iterator yields, numbered from 0; a row table built from the iterator
// answers the row lookups until the tree's rows change (GTree::getRowGeneration) or the
// options do; a subclass whose rows change otherwise calls invalidateRows. Title widths
// are kept per entry with the title and font they were measured in. It holds a reference to its informer and is on the informer's
// viewer list, a dependent of the tree and, when the informer sets up columns, of its
// column list, from construction to destruction; the informer outlives it. A change of
// the tree forgets a current entry that left it and clears the whole selection when a
// selected entry left it. Subclasses supply the row iterator, the row geometry and how a
// row's entry joins or leaves the selection.
// Main thread only.
class GTreeViewerBase : public GViewer, public IKeySelectorSource {
    QM_CLASS(GTreeViewerBase, GViewer)
public:
    // Options.
    static constexpr uint32 kShowLeaves = 0x1;
    static constexpr uint32 kHideRoot = 0x2;
    static constexpr uint32 kAlwaysExpanded = 0x8;
    static constexpr uint32 kMultiSelect = 0x10;
    static constexpr uint32 kNoIcons = 0x20;
    static constexpr uint32 kColumnLines = 0x40;
    static constexpr uint32 kRowLines = 0x80;
    static constexpr uint32 kSeparatorsPastMark = 0x100;
    static constexpr uint32 kRubberSelect = 0x200;
    static constexpr uint32 kDefaultActionOnReturn = 0x400;
    static constexpr uint32 kTypeSelect = 0x800;
    static constexpr uint32 kSinglePassTracking = 0x1000;
    static constexpr uint32 kDragFromRow = 0x2000;
    static constexpr uint32 kTransparent = 0x4000;
    static constexpr uint32 kReportsHover = 0x8000;
    static constexpr uint32 kDropOnRowOnly = 0x10000;
    static constexpr uint32 kNoConnectingLines = 0x20000;
    static constexpr uint32 kFocusFrameAlways = 0x40000;
    static constexpr uint32 kCopyDragsAlways = 0x80000;
    static constexpr uint32 kKeepsSelectionBelowRows = 0x100000;
    static constexpr uint32 kFullRowSelection = 0x200000;
    static constexpr uint32 kFixedColumnWidths = 0x400000;
    static constexpr uint32 kNoFocusFrame = 0x1000000;
    // GViewer options of the tree viewers.
    static constexpr int32 kFlatSelectionBackground = 0x8;
    static constexpr int32 kSendsEntrySelected = 0x10;
    // The icon cell of a row; a label's title is this much wider than its text.
    static constexpr int32 kIconWidth = 20;
    // The kinds of an open edit control: a cell editor of the informer, the title editor.
    static constexpr int32 kCellEditor = -1;
    static constexpr int32 kTitleEditor = -1000;
    // The narrowest title editor of a viewer with a row per entry.
    static constexpr int32 kMinTitleEditorWidth = 60;
    static constexpr int32 kTitlePadding = 4;
    // Iterator flags of the rows with and without leaves, and of a descendant count.
    static constexpr int32 kRowsWithLeaves = 0x39;
    static constexpr int32 kFolderRows = 0x3a;
    static constexpr int32 kChildrenWithLeaves = 0x21;
    static constexpr int32 kFolderChildren = 0x23;

    // Takes a reference to informer and joins its viewer list and its tree's dependents;
    // keeps a column list when the informer's setupColumns answers true.
    GTreeViewerBase(const URect& frame, GTreeInformer* informer, bool setupColumns);
    // The same metrics, options, informer and columns, each with a reference of its own.
    GTreeViewerBase(const GTreeViewerBase& other);
    GTreeViewerBase& operator=(const GTreeViewerBase&) = delete;
    ~GTreeViewerBase() override;

    // Sets the creation-flag bits of the words "transparent", "hideLeaves", "hideRoot",
    // "multiSelect" and "rubberSelect" found in text.
    static void parseTreeViewerOptions(const char16* text, uint32& flags);

    void notify(CmObject* changed, int32 message) override;
    bool attached(UView* parent) override;
    GSelection* createSelection() override;
    // The union of the selected rows' labels, empty for an empty selection; always true.
    bool getSelectionRect(GSelection* selection, URect& out) override;

    // Rows and geometry, supplied by the subclasses. newRowIterator: null for no rows.
    virtual std::unique_ptr<GTreeIterator> newRowIterator() { return nullptr; }
    virtual bool getLabelRect(GTreeRowLocation& location, URect& out) = 0;
    virtual int32 getRowCount() = 0;
    virtual int32 getRowTop(int32 row) = 0;
    // May answer a row beyond the last one.
    virtual int32 getRowAt(int32 y) = 0;
    virtual void getContentSize(URect& out, bool rows) = 0;
    virtual void redrawRow(GTreeRowLocation& location) = 0;
    virtual void selectRowEntry(GTreeRowLocation& location, const URect& label, bool exclusive) = 0;
    virtual void deselectRowEntry(GTreeRowLocation& location, const URect& label) = 0;
    // What Return does on the current entry; whether it was taken.
    virtual bool activateCurrent() = 0;
    virtual void horizontalArrow(bool) { }
    virtual void expandCurrent(bool) { }
    void redrawEntryRow(GTreeEntry* entry, int32 row);
    // The informer's drop target, drawn highlighted by every viewer of the informer.
    virtual GTreeEntry* getDropTarget() = 0;
    // Selects the current entry's parent row; always true.
    virtual bool selectParent() = 0;

    // Selection. The window collects its updates while a row is selected; exclusive
    // selects the row's entry alone, otherwise it only becomes the current entry.
    // kSendsEntrySelected posts "Entry Selected" afterwards.
    virtual void selectRow(GTreeRowLocation& location, bool scroll, bool exclusive);
    // A null entry drops the current entry (with first, its focus frame is erased first);
    // an entry that is not a row changes nothing.
    virtual void setCurrentEntry(GTreeEntry* entry, bool first, bool scroll, bool select);
    // Empties the selection; select then adds every row's entry.
    virtual void selectAll(bool select);
    // Selected rows are deselected, the others selected; a row entry is recognised by its
    // data object or, without one, by itself.
    virtual void invertSelection();
    virtual void invalidateEntry(GTreeEntry* entry);
    void redrawRowAt(int32 row, bool selected);
    // Selects the entries the query accepts, expanding their ancestors (after collapsing
    // the whole tree when collapseFirst); the first becomes current. Whether any was found.
    bool selectFoundEntries(CmObjectFilter& query, bool collapseFirst);
    // One object becomes the current, selected entry; more are added (after emptying the
    // selection when replace), the first current; reveal scrolls them into view.
    void selectObjects(CmContainer& list, bool reveal, bool replace);
    // Selects by mouse from a press at point: Control or Meta toggle the entry in a
    // multi-select viewer; otherwise the selection follows the pointer while a button is
    // held (Shift extends from the anchor, the oldest selected entry), over rows of the
    // pressed row's depth unless the informer allows mixed parents. Whether the pointer
    // ended on another row.
    bool trackSelection(const UPoint& point, bool dragDetected);
    // Ends every running selection tracking (a drag started); cleared when tracking starts.
    static void stopTracking() { s_stopTracking = true; }
    // Expansion boxes: the scheme's box size centred in the icon cell at point, moved left
    // into the indentation. Entries at depth 0 and kAlwaysExpanded viewers have none.
    void getExpanderRect(const UPoint& point, URect& out);
    bool isOnExpander(const UPoint& point);
    // Expands or collapses the entry when point lies on its box (unless the informer takes
    // the click); collapsing an ancestor of the current entry makes it current and
    // selected. Whether point was on the box.
    bool clickExpander(const UPoint& point, GTreeRowLocation& location);
    bool clickExpanderAt(const UPoint& point);
    // "Entry Selected" with "Viewer" and "Entry" to the window at once; nothing for null.
    void postEntrySelected(GTreeEntry* entry);
    // Notifies the window with a switched-on value of that tag, as a control would.
    void sendDefaultAction(int32 tag);

    // Drawing with the informer's style (colours by GTreeInformerColors index). An icon
    // fits the 20-pixel cell at origin: nothing with kNoIcons (true); the informer's object
    // or entry icon, else the style's default images, else a painted folder for a folder;
    // false when nothing was drawn.
    bool drawEntryIcon(UDrawPort& port, const UPoint& origin, GTreeEntry* entry);
    // The shared icon set's folder image centred in the cell, else a painted folder.
    void drawFolderIcon(UDrawPort& port, const UPoint& origin, bool open);
    // Icon and title at row's origin, highlighted when selected or the informer's drop
    // target unless neverHighlighted; the focus frame around the current entry's title
    // while the viewer has the focus (or kFocusFrameAlways). Sets the informer's selected
    // drawing for a highlighted title; the caller clears it. The width drawn.
    int32 drawEntryLabel(UDrawPort& port, const URect& row, GTreeEntry* entry, bool neverHighlighted,
        bool withFocusFrame);
    // The style's expansion images in the indentation left of point, else the scheme's box.
    void drawExpander(UDrawPort& port, const UPoint& point, bool expanded);
    // With kColumnLines, the separators up to the marked column (all with
    // kSeparatorsPastMark); on a port of their own.
    void drawColumnSeparators(const URect& update);
    // kRowLines under every row, kFullRowSelection bands behind selected rows.
    void drawRowLines(const URect& update);
    // One row of cells across the columns for a flat (folder) row at top.
    void drawFlatRow(UDrawPort& port, GTreeEntry* entry, int32 top, int32 right, bool neverHighlighted);

    // Keyboard navigation: type-ahead first, then arrows, Home, End, "+", "-", Return,
    // Enter and Esc; other keys go to the informer with the current entry.
    bool onKeyDown(const UKeyCode& key) override;
    // With kReportsHover the informer hears of the entry, row and column under the pointer.
    bool onMouseMove(UPoint& point) override;
    bool onMouseEnter(UPoint& point) override;
    bool onMouseLeave(UPoint& point) override;
    bool onMouseUp(UPoint&) override { return true; }
    // The current row's focus frame appears and disappears with the focus.
    void onFocus() override;
    void onFocusLost() override;

    // IKeySelectorSource: the rows' titles from the current entry, wrapping; the context
    // is a row iterator that selectItem deletes.
    bool getCurrentItem(int32& index, void*& context, String& text) override;
    bool getNextItem(int32& index, void* context, String& text) override;
    void selectItem(int32 index, void* context, int32 flags) override;

    uint32 getTreeOptions() const { return m_treeOptions; }
    void setTreeOptions(uint32 options) { m_treeOptions = options; }
    bool hasTreeOption(uint32 option) const { return (m_treeOptions & option) != 0; }
    // Option kTypeSelect with its key selector.
    void setTypeSelect(bool on);
    UKeySelector* getKeySelector() const { return m_keySelector; }
    void setMargins(int32 left, int32 top);
    void getMargins(int32& left, int32& top) const;
    int32 getIndent() const { return m_indent; }
    int32 getRowHeight() const { return m_rowHeight; }
    GTreeInformer* getInformer() const { return m_informer; }
    UColumnList* getColumns() const { return m_columns; }
    // The viewer takes a reference to list (null: none) and becomes its dependent in place
    // of the old list's; a shown viewer updates its size and redraws.
    void setColumnList(UColumnList* list);
    GTreeEntry* getCurrentEntry() const { return m_currentEntry; }
    GTree* getTree() const;
    // Expands or collapses every entry; the tree then reports a change.
    void expandAll(bool expand);

    // The informer's flags, each true when its bit is clear.
    bool canRenameEntries() const;
    void setCanRenameEntries(bool can);
    bool canDragEntries() const;
    void setCanDragEntries(bool can);
    bool keepsSelectionOnClick() const;
    void setKeepsSelectionOnClick(bool keeps);

    // 0 or kIconWidth.
    int32 getIconWidth(GTreeEntry* entry);
    int32 getIndentX(int32 depth) const { return depth * m_indent + m_leftMargin; }
    // False when the entry is not a row or the row lies beyond the last.
    bool locateRow(GTreeRowLocation& location);
    bool locateLabel(GTreeRowLocation& location, URect& out);
    // -1 when the entry is not a row.
    int32 getRowOf(GTreeEntry* entry);
    // The number of rows of the row table.
    int32 countRows();
    // The row table is built again at the next lookup.
    void invalidateRows() { m_rowTable.valid = false; }
    bool entryAt(const UPoint& point, GTreeEntry*& entry, int32& row);
    // The rows below an expanded entry (only folders with a qualifying sub-entry add theirs
    // when onlyQualifying).
    int32 countVisibleDescendants(GTreeEntry* entry, bool onlyQualifying);
    int32 getTitleColumnLeft() const;
    // The label of a row: indent, icon cell and title (style font width + 4).
    bool computeLabelRect(const GTreeRowLocation& location, URect& out);

    // Fills at least the parent; without columns or with recompute from getContentSize.
    void updateSize(bool recompute, bool rows);
    // Makes the row's band visible; always true.
    bool scrollToRow(int32 row);
    // Scrolls the column's left edge into view when the column sticks out; whether the
    // visible width holds the whole column.
    bool scrollToColumn(int32 column);
    // Moves the vertical scroll position so that the row shows; whether it moved.
    bool scrollRowIntoView(int32 row);
    // The entry's row, with its visible descendants when withSubtree.
    void revealEntry(GTreeEntry* entry, bool withSubtree);
    // In a dialog, a list background of the informer becomes the dialog list colour.
    void adaptBackground();

    // Commands ("Interpret" and "CanInterpret" of "Edit" and "Navigate"), "ResetEditControl"
    // and "ContextMenu"; the rest goes to GViewer. Tree changes are undoable commands of
    // the action processor, except under parents whose children the informer fetched,
    // which change directly.
    int32 handleMessage(FMessage& message) override;
    // The edit controller's action processor, else the application's; null without both.
    GActionProcessorBase* getActionProcessor();
    // Removes the selected entries but the root (into action) and selects the row where the
    // first of them was. 0 for an empty selection; checkOnly answers 1 and does nothing.
    int32 deleteSelection(GAction* action, bool checkOnly);
    // Opens the title editor over the title in rect (a label rectangle); false when the
    // entry may not be renamed. The committed text renames the entry.
    bool beginRename(GTreeEntry* entry, const URect& rect);
    bool renameEntry(GTreeEntry* entry);
    // Closes the open edit control, committing a changed value to the informer, and
    // installs control (null: none). A call while one runs does nothing.
    void setEditControl(UView* control);
    void openEditControl(UView* control, const URect& rect, int32 kind);
    // What an edit control opened next edits (the informer's beginEdit opens it).
    void setEditTarget(GTreeEntry* entry, int32 column, int32 kind);
    UView* getEditControl() const { return m_editControl; }
    GTreeEntry* getEditedEntry() const { return m_editedEntry; }
    int32 getEditedColumn() const { return m_editedColumn; }
    int32 getEditedRow() const { return m_editedRow; }
    void setEditedRow(int32 row) { m_editedRow = row; }
    int32 getEditKind() const { return m_editKind; }
    const URect& getEditRect() const { return m_editRect; }
    // A "New Folder" entry under parent, selected, with its title editor open.
    void createFolder(GTreeEntry* parent);

    // Drags the selection (a copy when the copy modifier is held, a move with the move
    // modifier) and clears the informer's drop target afterwards.
    void startDrag();
    // Finds the entry that takes the dragged objects: the row under the pointer or the
    // nearest accepting row above it; below the last row the root, when it takes them.
    bool acceptsDrop(const UPoint& point, UDragPack* package) override;
    bool onDragLeave(CmObject* package) override;
    // Moves or copies the viewer's own entries into the target, or inserts foreign objects.
    int32 onDrop(CmObject* package) override;

protected:
    // The mode in which the window collects its updates while a selection changes.
    static constexpr int32 kCollectUpdates = 2;

    // Whether the entry's icon shows the open state: kEntryOpen.
    virtual bool showsOpenIcon(GTreeEntry* entry);
    // The entry takes over kEntryOpen: cleared on every entry of the tree, set on this one.
    virtual void setOpenEntry(GTreeEntry* entry);
    bool selectFirstRow();
    GTreeEntry* lastRowEntry();
    void passOverRow(const GTreeRowLocation& start, GTreeRowLocation& current, bool first, int32 modifiers,
        std::vector<bool>& kept);
    void followPointer(const UPoint& pointer, URubberBand* band);
    bool toggleRow(GTreeRowLocation& location, const URect& label, bool dragDetected);
    // The selection covers the rows from start to the current row at start's depth;
    // rows kept were selected before the drag and stay.
    void spanRows(const GTreeRowLocation& start, int32 to, const std::vector<bool>& kept);
    // One flag per row: whether the selection holds its entry.
    std::vector<bool> selectedRows();
    // The same into selected, clearing only the rows listed in marked, which then lists the
    // rows set.
    void markSelectedRows(std::vector<bool>& selected, std::vector<int32>& marked);
    bool hitsExpander(const UPoint& point, GTreeRowLocation& location);
    void collapseAroundCurrent(GTreeEntry* entry);
    // Up, Down, PgUp and PgDown.
    bool navigate(const UKeyCode& key);
    void moveRangeEnd(bool down, bool page);
    void moveCurrentOnly(bool down);
    void moveSelection(const UKeyCode& key);
    void setCurrentEntryLink(GTreeEntry* entry) { m_currentEntry = entry; }
    void followTree();
    void followColumns();
    // The open edit control or its value told a change; false for other senders.
    bool followEditControl(CmObject* changed, int32 message);
    // Commits the open control's changed value (destroying: no redraw or focus afterwards).
    void closeEditControl(bool destroying);
    void installEditControl(UView* control);
    void commitRename(UValue* value);
    // A tree viewer's title editor reaches past the title, at least kMinTitleEditorWidth wide.
    void widenTitleEditor(URect& editor, const URect& title);
    int32 interpretCommand(FMessage& message, GAction& action, bool perform);
    int32 interpretSelectionCommand(const String& name, bool perform);
    int32 copySelection(bool perform);
    int32 paste(GAction& action, bool perform);
    int32 openCurrent(bool perform);
    int32 resetEditControl(FMessage& message);
    int32 contextMenu(FMessage& message);
    // Inserts objects under target: directly under fetched children, else as commands.
    bool insertObjects(GTreeEntry* target, CmContainer& objects, GAction& action, const char16* title);
    void selectRowAfterDelete(int32 row);
    // The entries of drag-over: whether entry takes one of objects.
    bool takesSome(GTreeEntry* entry, CmContainer& objects);
    void collectDraggedObjects(UDragPack* package, CmContainer& out);
    void changeDropTarget(GTreeEntry* target, UDragPack* package);
    // Redraws the informer's drop target unmarked.
    void eraseDropMarker(UDragPack* package);
    // The selected rows' labels, highlighted, in a bitmap of bounds' size (the selection's).
    OPtr<UBitmap> drawDragImage(const URect& bounds);
    int32 moveOwnEntries(GTreeEntry* target, UDragPack* package);
    int32 dropForeignObjects(GTreeEntry* target, UDragPack* package);

    // The rows of newRowIterator; null without one.
    struct RowTable {
        const GTree* tree = nullptr;
        uint32 generation = 0;
        uint32 options = 0;
        bool valid = false;
        std::vector<GTreeEntry*> entries;
        std::vector<int32> depths;
        std::unordered_map<const GTreeEntry*, int32> rows;
    };
    const RowTable* rowTable();

    int32 m_indent = 20;
    int32 m_rowHeight = 16;
    int32 m_leftMargin = 6;
    int32 m_topMargin = 6;
    int32 m_moveModifier = 0;
    int32 m_copyModifier = 4;

private:
    int32 titleWidth(GTreeEntry* entry);

    UColumn* markedColumn() const;
    bool titleOf(GTreeIterator& rows, String& text) const;
    bool hasQualifyingChild(GTreeEntry* entry);
    // Back at the first row.
    void restartRows(GTreeIterator& rows) const;

    IPtr<GTreeInformer> m_informer;
    uint32 m_treeOptions = 0;
    IPtr<UColumnList> m_columns;
    GTreeEntry* m_currentEntry = nullptr;
    OPtr<UKeySelector> m_keySelector;
    IPtr<UView> m_editControl;
    GTreeEntry* m_editedEntry = nullptr;
    int32 m_editedColumn = 0;
    int32 m_editedRow = -1;
    URect m_editRect;
    int32 m_editKind = kCellEditor;
    // The open control's value told a change.
    bool m_editValueChanged = false;
    RowTable m_rowTable;
    struct MeasuredTitle {
        String title;
        int32 width = -1;
    };
    std::unordered_map<const GTreeEntry*, MeasuredTitle> m_titleWidths;
    UFont m_measuredFont;
    static inline bool s_stopTracking = false;
    // What interpretCommand and contextMenu answer for a message they leave to GViewer.
    static constexpr int32 kNotACommand = std::numeric_limits<int32>::min();
    // The title editor's rectangle, shared by all viewers (one title editor is open at a time).
    static inline URect s_titleEditorRect;
    // The tag of the next edit control; counts down from kFirstEditTag to kLastEditTag.
    static constexpr int32 kFirstEditTag = -1000;
    static constexpr int32 kLastEditTag = -10000;
    static inline int32 s_editTag = kFirstEditTag;
    static inline bool s_installing = false;
};

} // namespace Quillmark
