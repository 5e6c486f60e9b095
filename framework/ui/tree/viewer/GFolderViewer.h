#pragma once

#include "ui/tree/viewer/GTreeViewerBase.h"

namespace Quillmark {

class GTreeViewer;

// The contents of one folder of a tree as a flat table: one row per direct sub-entry the
// informer accepts, in sibling order, with the informer's columns; row r lies at
// r * row height. The folder is the companion tree viewer's open entry (the viewer is a
// dependent of the companion and holds a reference to it), else the own folder given to
// setFolder (not owned). The current cell is the current entry's row and the edited
// column; arrows and Tab move it, and cells are edited through the informer's beginEdit.
// Without a folder there are no rows. Main thread only.
class GFolderViewer : public GTreeViewerBase {
    QM_CLASS(GFolderViewer, GTreeViewerBase)
public:
    // Sets kMultiSelect and the flat-row selection background.
    GFolderViewer(const URect& frame, GTreeViewer* companion);
    GFolderViewer(const URect& frame, GTreeInformer* informer);
    // The same companion (a reference of its own) and own folder.
    GFolderViewer(const GFolderViewer& other);
    GFolderViewer& operator=(const GFolderViewer&) = delete;
    ~GFolderViewer() override;

    [[nodiscard]] CmObject* clone() const override { return new GFolderViewer(*this); }

    // The companion's open entry, else the own folder.
    GTreeEntry* getFolder() const;
    GTreeViewer* getCompanion() const { return m_companion; }
    // Shows entry (null: nothing): empties the selection, its first sub-entry becomes the
    // current entry and column 0 the current column; the tree marks it open, the columns
    // are set up and sorted for it; message 1 tells the title view.
    void setFolder(GTreeEntry* entry);
    // Makes entry the companion's open entry, expanding its parent there; nothing without
    // a companion.
    void openFolder(GTreeEntry* entry);
    // Moves the current cell (kEditPrevious, kEditNext, kEditUp, kEditDown; the page steps
    // stay) until a cell opens an editor; back at the start the current column is restored.
    void editNextCell(int32 direction);

    static constexpr int32 kEditPrevious = 0;
    static constexpr int32 kEditNext = 1;
    static constexpr int32 kEditUp = 2;
    static constexpr int32 kEditDown = 3;
    static constexpr int32 kEditPageUp = 4;
    static constexpr int32 kEditPageDown = 5;

    void notify(CmObject* changed, int32 message) override;
    // "Edit" / "Select All" is performed on "Interpret" and answered 0 on "CanInterpret".
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    bool onMouseDown(UPoint& point) override;
    // Tab, Up, Down, Page Up and Page Down move an open cell editor to the next cell.
    bool onKeyDown(const UKeyCode& key) override;
    void onSize(const URect& oldClient) override;
    // The full-width bands of the selected rows; always true.
    bool getSelectionRect(GSelection* selection, URect& out) override;
    GTreeEntry* getDropTarget() override;
    void redrawRow(GTreeRowLocation& location) override;
    bool activateCurrent() override;
    void getContentSize(URect& out, bool rows) override;
    bool selectParent() override;
    void invalidateEntry(GTreeEntry* entry) override;
    std::unique_ptr<GTreeIterator> newRowIterator() override;
    bool getLabelRect(GTreeRowLocation& location, URect& out) override;
    int32 getRowCount() override;
    int32 getRowTop(int32 row) override { return row * m_rowHeight; }
    int32 getRowAt(int32 y) override { return y / m_rowHeight; }
    // Moves the current column; past either end it wraps and the current row moves too.
    void horizontalArrow(bool left) override;
    void selectRowEntry(GTreeRowLocation& location, const URect& label, bool exclusive) override;
    void deselectRowEntry(GTreeRowLocation& location, const URect& label) override;

private:
    // A cell's rectangle in the row of label; the title cell starts past icon and indent.
    URect cellRect(GTreeEntry* entry, const URect& label, int32 column);
    // Asks the informer (mode) and then the built-in rename for the cell; whether one opened.
    bool beginCellEdit(GTreeEntry* entry, const URect& label, int32 column, int32 mode, bool rename);
    bool clickOnRow(GTreeRowLocation& location, const URect& label, const UPoint& point);
    void sortFolder(GTreeEntry* folder);
    void followColumnList();
    void rebuilding(GTreeEntry* entry);
    void rebuilt(int32 message);
    void followEntry(GTreeEntry* entry, int32 message);
    // The visible column numbers, left to right.
    std::vector<int32> visibleColumns() const;

    IPtr<GTreeViewer> m_companion;
    GTreeEntry* m_ownFolder = nullptr;

    // What a rebuild remembers until the viewer's next notification; shared by all folder
    // viewers.
    struct RebuildMemory {
        GTreeEntry* folder = nullptr;
        int64 token = 0;
        int32 row = -1;
    };
    static RebuildMemory s_rebuild;
};

} // namespace Quillmark
