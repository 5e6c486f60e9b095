#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/matrix/UMatrixDef.h"

namespace Quillmark {

class UValue;
class UWindowManager;

// The model of one of the organizer's two lists: the workspaces of the window manager, or
// the layouts of its current list. It draws the rows (number, name, lock box and, in the
// workspace list, the layout ID), opens the inline name and ID editors, toggles locks and
// activates a row by double click or Return. Rows are positions in the manager's list; the
// manager is reached through UWindowManager::instance. The keepOpen value is the
// organizer's and decides whether activating a row closes the organizer window. The model
// keeps the class name of UMatrixDef.
class ULayoutListDef : public UMatrixDef {
public:
    // The columns, by number.
    enum Column : int32 {
        kNumberColumn = 0,
        kNameColumn = 1,
        kLockedColumn = 2,
        kIdColumn = 3,
    };
    // Tags of the inline editors: the row is added.
    static constexpr int32 kNameEditorTag = 1000;
    static constexpr int32 kIdEditorTag = 23000;
    static constexpr int32 kEditorTagRange = 1000;
    // Text starts this far inside a cell's edge.
    static constexpr int32 kTextInset = 3;

    explicit ULayoutListDef(bool workspaces);
    ULayoutListDef(const ULayoutListDef& other) = default;
    ULayoutListDef& operator=(const ULayoutListDef&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new ULayoutListDef(*this); }

    // The value of an inline editor (a UStringValue under one of the editor tags) renames
    // the item or sets its ID; every other change is ignored.
    void notify(CmObject* changed, int32 message) override;
    bool drawCell(UDrawPort& port, const URect& rect, int32 column, int32 row) override;
    // A click on a cell, or with direct an edit asked for without a click: the number
    // activates on a double click, the name opens its editor (a click: on a double click
    // only), the lock box toggles every selected row's lock, and with layout IDs on the ID
    // offers a popup of IDs (direct: its editor). False for no row.
    bool editCell(const URect& rect, int32 column, int32 row, bool direct) override;
    // Return and Enter activate the selected row (true); Escape closes the window later
    // (false).
    bool keyDown(const UKeyCode& key) override;
    // The item's name, "Not found" without one; true when the text is not empty.
    bool getCellText(int32 row, String& text, int32 column) override;

    // Activates the workspace or applies the layout at row; then closes the organizer
    // window later without keepOpen, or else brings the document window up to date and the
    // organizer to the front again.
    void activateRow(int32 row);
    // The name editor over rect (client coordinates) on row's name.
    void editName(const URect& rect, int32 row);
    // The ID editor over rect on row's ID (empty for none).
    void editId(const URect& rect, int32 row);

    bool isWorkspaceList() const { return m_workspaces; }
    void setKeepOpen(UValue* value) { m_keepOpen = value; }
    UValue* getKeepOpen() const { return m_keepOpen; }

private:
    int32 countItems() const;
    String nameAt(int32 row) const;
    int32 idAt(int32 row) const;
    bool isLocked(int32 row) const;
    bool usesLayoutIds() const;
    void setName(int32 row, const String& name);
    void setId(int32 row, int32 id);
    void toggleSelectedLocks();
    void chooseId(const URect& rect, int32 row);
    void openEditor(const URect& rect, const String& text, int32 tag);
    void drawLockBox(UDrawPort& port, const URect& rect, int32 row);
    void drawText(UDrawPort& port, const URect& rect, const String& text, int32 alignment, bool grey);
    void closeWindowLater();

    // The organizer's "keepOpen" value; not owned.
    UValue* m_keepOpen = nullptr;
    bool m_workspaces;
};

} // namespace Quillmark
