#pragma once

#include "base/core/object/OPtr.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/input/IKeySelectorSource.h"
#include "ui/views/matrix/UMatrixDef.h"
#include "ui/views/view/UView.h"

#include <array>
#include <memory>

namespace Quillmark {

class UKeySelector;
class UMatrixView;
class UWindow;

// The view a matrix view scrolls: its frame is the whole table. It paints the rows and
// cells through the definition, hosts the in-place edit control and turns clicks, drags
// and keys into selection and cell-focus changes of the matrix view.
class UMatrixClient : public UView, public IKeySelectorSource {
    QM_CMOBJECT_CLASS(UMatrixClient, UView)
public:
    UMatrixClient(const URect& frame, UMatrixView* view, bool keySelection);
    // For creation by name: no view, no key selector.
    UMatrixClient();
    // Same view, focus fields, anchor and colours; no edit control, no key selector.
    UMatrixClient(const UMatrixClient& other);
    UMatrixClient& operator=(const UMatrixClient&) = delete;
    ~UMatrixClient() override;

    [[nodiscard]] CmObject* clone() const override { return new UMatrixClient(*this); }

    void notify(CmObject* changed, int32 message) override;
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    bool onMouseDown(UPoint& p) override;
    bool onMouseMove(UPoint& p) override;
    bool onMouseEnter(UPoint&) override { return true; }
    bool onMouseLeave(UPoint& p) override;
    bool onKeyDown(const UKeyCode& key) override;
    void onFocus() override;
    void onFocusLost() override;
    bool onDragOver(CmObject* data) override;
    int32 onDrop(CmObject* data) override;
    void onMove() override;
    bool removed(UView* parent) override;
    bool attached(UView* parent) override;

    // The cell under point (client coordinates); false when none, with 0 in the outputs.
    virtual bool hitTest(const UPoint& point, int32& column, int32& row, URect& cell);
    virtual void invalidateRow(int32 row);

    // Ends the current edit; a null view with refocus gives the keyboard focus back to
    // the client. The client takes over the caller's reference to view.
    void setEditControl(UView* view, bool takeFocus, bool refocus);
    UView* getEditControl() const { return m_editControl; }
    bool isEditing() const { return m_editing; }
    bool getCellRect(int32 columnPosition, int32 row, URect& out);
    void makeCellVisible(int32 columnPosition, int32 row);
    // Remembers the screen y of the focus row's top for the next list the keyboard enters.
    void rememberRowPosition();
    static int32 getRememberedRowY();
    static void setRememberedRowY(int32 y);
    // A modal dialog gets the notification of its button 1, a popup closes later; false
    // for other windows.
    static bool closeOwningWindow(UWindow* window);

    UColor& colorAt(int32 index);
    int32 getFocusRow() const { return m_focusRow; }
    int32 getFocusColumn() const { return m_focusColumn; }
    int32 getAnchorRow() const { return m_anchorRow; }
    void setFocusRow(int32 row) { m_focusRow = row; }
    void setFocusColumn(int32 number) { m_focusColumn = number; }
    void setAnchorRow(int32 row) { m_anchorRow = row; }
    UKeySelector* getKeySelector() const { return m_keySelector.get(); }

    // IKeySelectorSource.
    bool getCurrentItem(int32& index, void*& context, String& text) override;
    bool getNextItem(int32& index, void* context, String& text) override;
    void selectItem(int32 index, void* context, int32 flags) override;

private:
    struct DrawPass;

    UMatrixDef* definition() const;
    uint64 style() const;
    int32 extraFlags() const;
    bool hasCellFocus() const;
    // Whether the column is drawn as the sorted one (sorted colour, bold with its flag).
    bool isSortedColumn(int32 number) const;
    void endEdit(bool refocus);
    // In a modal dialog the skin's "listDialogBackColor" replaces the scheme's list
    // background.
    void adaptBackgroundToDialog();
    void initColors(UScheme* scheme);
    // The right edge of a visible column at position of count starting at left.
    int32 columnRight(int32 left, int32 width, int32 position, int32 count);
    int32 rowTop(int32 row);
    int32 rowAt(int32 y, bool& inside);
    // The cell under the mouse, where a drag points; -1 for both outside the cells.
    void cellUnderMouse(int32& column, int32& row);
    int32 visibleRowCount();
    int32 topVisibleRow();

    // Drawing.
    void drawRow(DrawPass& pass, int32 row, URect rowRect);
    void drawCellAt(DrawPass& pass, int32 row, int32 number, const URect& cell, bool lastExtends);
    void drawVerticalLines(DrawPass& pass, const URect& update);

    // Input.
    bool handleCellClick(UPoint& p, int32 column, int32 row, const URect& cell);
    bool selectOnClick(int32 row, bool keepSelection, bool& collapse);
    void trackSelection(int32 clickedRow, bool keepSelection, int32& lastRow);
    void selectRange(int32 from, int32 to);
    bool handleSelectionKey(const UKeyCode& key);
    bool handleFocusKey(const UKeyCode& key);
    bool moveSelectionColumn(bool left);
    bool handleToggleKey();
    bool handleReturn(const UKeyCode& key);
    int32 targetRowForKey(uint8 virtualKey);
    bool sendNavigationKey(const ConstString& name);
    void restoreRememberedRow();

    UMatrixView* m_view = nullptr;
    IPtr<UView> m_editControl;
    OPtr<UKeySelector> m_keySelector;
    bool m_dropAccepted = false;
    bool m_editing = false;
    bool m_wasAttached = false;
    int32 m_focusColumn = -1;
    int32 m_focusRow = -1;
    int32 m_anchorRow = -1;
    std::array<UColor, UMatrixDef::kColorCount> m_colors;
};

} // namespace Quillmark
