#pragma once

#include "ui/tree/viewer/GTreeViewerBase.h"

namespace Quillmark {

// The classic tree view: one row per visible entry from the root (the root too unless
// kHideRoot), indented by level, with expansion boxes, dotted connecting lines, icons and
// titles, further columns drawn by the informer, and a current entry whose ancestors are
// kept expanded. The open entry (the one that carries kEntryOpen) is the current entry
// when it may have children, else its nearest ancestor. Rows are 16 pixels high below the
// top margin; the base's row table answers the row lookups. Main thread only.
class GTreeViewer : public GTreeViewerBase {
    QM_CLASS(GTreeViewer, GTreeViewerBase)
public:
    // Creation flags: the options, except that kShowLeaves is set exactly when the flag
    // kShowLeaves ("hideLeaves") is absent and 0x4 is ignored; kTypeSelect makes the key
    // selector at once; kColumnLines with kRowLines gives margins 0. The whole tree is
    // expanded with kAlwaysExpanded, else only its root.
    GTreeViewer(const URect& frame, GTreeInformer* informer, uint32 creationFlags);
    GTreeViewer(const GTreeViewer& other) = default;
    GTreeViewer& operator=(const GTreeViewer&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GTreeViewer(*this); }

    // Follows its selection (the informer hears of it), the tree (the open entry that left
    // is forgotten; a current entry hidden by a collapse hands the selection to its
    // visible ancestor) and the entries the informer passes on (rebuilt, redrawn).
    void notify(CmObject* changed, int32 message) override;
    bool draw(const URect& update) override;
    // Expansion boxes, selection, the default action on a double click and the informer's
    // cell editors; a press below the last row drops current entry and selection unless
    // kKeepsSelectionBelowRows.
    bool onMouseDown(UPoint& point) override;
    // With at least two columns and kFixedColumnWidths: the title of the row under the
    // pointer when its title column cuts it off.
    bool hasTooltip() override;
    String& getTooltip(String& out) override;

    GTreeEntry* getDropTarget() override;
    std::unique_ptr<GTreeIterator> newRowIterator() override;
    int32 getRowCount() override;
    int32 getRowTop(int32 row) override { return row * m_rowHeight + m_topMargin; }
    // Rounds toward zero: up to a row height above the first row is still row 0.
    int32 getRowAt(int32 y) override { return (y - m_topMargin) / m_rowHeight; }
    // False for an entry without a title.
    bool getLabelRect(GTreeRowLocation& location, URect& out) override;
    // The widest label and every row; with columns the title column is fitted to it
    // unless kFixedColumnWidths.
    void getContentSize(URect& out, bool rows) override;
    void redrawRow(GTreeRowLocation& location) override;
    // Entries of different parents are never selected together unless the informer allows
    // mixed parents; an exclusive selection makes the entry current (and open when it may
    // have children).
    void selectRowEntry(GTreeRowLocation& location, const URect& label, bool exclusive) override;
    void deselectRowEntry(GTreeRowLocation& location, const URect& label) override;
    // The entry becomes current (and open, or its nearest ancestor open), its ancestors
    // expanded; collapseOldPath first collapses the old current entry's ancestors below
    // the root; select makes it the only selected entry; reveal scrolls to it.
    void setCurrentEntry(GTreeEntry* entry, bool collapseOldPath, bool reveal, bool select) override;
    // Unless the informer allows mixed parents, one level: the oldest selected entry's
    // siblings (or children, when it has no data object and has sub-entries).
    void selectAll(bool select) override;
    bool selectParent() override;
    // Offers the current entry's title cell to the informer's editor, else expands or
    // collapses it.
    bool activateCurrent() override;
    // Left collapses or goes to the parent; Right expands or moves down a row.
    void horizontalArrow(bool left) override;
    void expandCurrent(bool expand) override;
    // Expands or collapses the current entry; false for the root, without a current entry
    // or with kAlwaysExpanded, and when nothing changed.
    bool toggleCurrent();
    // Makes the entry the open and current entry with its ancestors expanded and the only
    // selected entry; without keepOldPath the old open entry's ancestors are collapsed
    // first (and the open entry itself is not shown again).
    void showEntry(GTreeEntry* entry, bool keepOldPath);

    GTreeEntry* getOpenEntry() const { return m_openEntry; }

protected:
    bool showsOpenIcon(GTreeEntry* entry) override;
    void setOpenEntry(GTreeEntry* entry) override;
    // The rows in column (null: the only column, drawn as the title column) within update.
    void drawTreeColumn(UDrawPort& port, const URect& column, const URect& update, UColumn* info);

private:
    static constexpr int32 kLevelWithLeaves = 0x31;
    static constexpr int32 kFolderLevel = 0x33;

    bool isTitleColumn(UColumn* column);
    void drawConnectors(UDrawPort& port, GTreeEntry* entry, int32 depth, int32 x, int32 y, bool hiddenRoot,
        const URect& update);
    // The connecting lines of the ancestors of the row first, which lie above it.
    void drawAncestorLines(UDrawPort& port, const RowTable& table, int32 first, int32 left, const URect& update);
    void drawRowCell(UDrawPort& port, GTreeEntry* entry, const URect& cell, UColumn* info, int32 row);
    void followTree(CmObject* tree, int32 message);
    void followEntry(GTreeEntry* entry, int32 message);
    void rebuilding(GTreeEntry* entry);
    bool hasVisibleChild(GTreeEntry* entry);
    // The column number under x: the last visible column right of them all (0 with
    // kSeparatorsPastMark), 0 without columns.
    int32 columnAt(int32 x);
    int32 mouseDownOnRow(GTreeRowLocation& location, const URect& label, const UPoint& point, bool dragNow);
    int32 editCell(GTreeRowLocation& location, const URect& label, int32 column, bool titleColumn);
    bool pressWithModifiers(const UPoint& point, bool& dragNow);

    GTreeEntry* m_openEntry = nullptr;
    // Carries the open entry across a rebuild of one of its ancestors; the tree it belongs
    // to is kept beside it so that no viewer of another tree reads it.
    static inline GTreeEntry* s_pendingEntry = nullptr;
    static inline GTree* s_pendingTree = nullptr;
};

} // namespace Quillmark
