#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

class String;
class UColor;
class UDrawPort;
class UMatrixView;
class UPoint;
class UValue;
class UView;
class URect;
struct UKeyCode;

// The model side of a matrix view: it draws and edits the cells, may hold the selection,
// and hears of clicks, keys, hovering, drag and drop, focus and attachment. Every
// operation has a do-nothing or permissive answer, so a definition overrides only what it
// needs. Rows are indexed from 0, columns are named by their column number; -1 is none.
// Rectangles are in the coordinates of the matrix client.
class UMatrixDef : public CmObject {
    QM_CLASS(UMatrixDef, CmObject)
public:
    // The indices of the colours the matrix client keeps.
    enum ColorIndex : int32 {
        kBackColor,
        kForeColor,
        kSelectColor,
        kSelectTextColor,
        kSortedTextColor,
        kLineColor1,
        kLineColor2,
        kFocusColor,
        kFocusOnSelectColor,
        kUnfocusedColor,
        kStripedRowColor,
        kColorCount
    };

    UMatrixDef() = default;
    // Points to the same view.
    UMatrixDef(const UMatrixDef& other) = default;
    UMatrixDef& operator=(const UMatrixDef&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UMatrixDef(*this); }

    virtual bool firstAttached() { return true; }
    virtual bool drawCell(UDrawPort&, const URect&, int32 /*column*/, int32 /*row*/) { return true; }
    // False lets the client draw its own focus marking.
    virtual bool drawFocusCell(UDrawPort&, const URect&, int32 /*column*/, int32 /*row*/) { return false; }
    // False lets the client fill a selected row with the selection colour.
    virtual bool drawRowBackground(UDrawPort&, const URect&, int32 /*row*/) { return false; }
    // True when an editor was started or the click was consumed.
    virtual bool editCell(const URect&, int32 /*column*/, int32 /*row*/, bool /*byKeyboard*/) { return false; }
    virtual bool canFocusCell(int32 /*column*/, int32 /*row*/) { return true; }
    virtual bool currentCellChanged(int32 /*row*/, int32 /*column*/, bool /*byMouse*/) { return true; }
    // The width of text in the view's "list" font, bold or plain; 0 without a view.
    virtual int32 getTextWidth(const char16* text, bool bold);
    virtual void viewChanged() { }
    // With selection held by the definition these answer for the view; otherwise they
    // follow the view's own selection changes.
    virtual bool select(int32 /*row*/) { return true; }
    virtual bool deselect(int32 /*row*/) { return true; }
    virtual bool isSelected(int32 /*row*/) { return true; }
    // Before keyboard navigation selects a row that is not selected yet.
    virtual void willSelect(int32 /*row*/) { }
    // The selected row was activated by a double click; true when the definition acted
    // on it, which ends the click.
    virtual bool rowActivated() { return false; }
    // A press on a cell of the row, before the view selects or edits; true ends the click.
    virtual bool rowClicked(int32 /*row*/) { return false; }
    virtual bool dragOver(CmObject* /*data*/, int32 /*column*/, int32 /*row*/) { return false; }
    virtual bool drop(CmObject* /*data*/, int32 /*column*/, int32 /*row*/) { return false; }
    // True consumes the key (the mouse click).
    virtual bool keyDown(const UKeyCode&) { return false; }
    virtual bool mouseDown(UPoint&) { return false; }
    // (-1, -1) when the mouse left the client.
    virtual bool mouseOver(int32 /*column*/, int32 /*row*/) { return false; }
    // True when text was written.
    virtual bool getCellText(int32 /*row*/, String& /*text*/, int32 /*column*/) { return false; }
    // Around each drawing pass of the client; skipRow follows each row skipped above the
    // update rectangle and each drawn row.
    virtual void beginDraw(const URect&) { }
    virtual void skipRow() { }
    virtual void endDraw() { }
    virtual void setMatrixView(UMatrixView* view) { m_view = view; }
    virtual void attachChanged(bool /*attached*/) { }
    virtual void focusChanged(bool /*hasFocus*/) { }

    UMatrixView* getView() const { return m_view; }
    // The client's colour; needs a view.
    UColor& getColor(int32 index);
    // Nothing without a view.
    void setColor(int32 index, const UColor& color);
    // A named colour of the default scheme; nothing when unknown or without a view.
    void setColorByName(int32 index, const char8* name);
    // Lets the user drag an insertion mark over the rows; true when the row under the mark
    // at the end (in target) differs from startRow. Escape cancels: target is startRow.
    bool trackRowMove(int32 startRow, int32& target);
    // Edits value in place over rect (client coordinates): the value tells this definition
    // under tag and is set to initialState; editor (null: one made for the value's class,
    // none without an installed editor maker) becomes the client's edit control, taking
    // over the caller's reference, and takes the focus. The editor holds its own reference
    // to the value. Nothing without a view.
    void editWithValue(UValue* value, int32 tag, int32 initialState, const URect& rect, UView* editor);

private:
    // Where the mark sits for the mouse at y: the top or bottom of the target row.
    static int32 rowMarkY(int32 target, int32 rowHeight, bool above);

    UMatrixView* m_view = nullptr;
};

} // namespace Quillmark
