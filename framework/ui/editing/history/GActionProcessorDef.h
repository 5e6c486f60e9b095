#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/containers/CmArray.h"
#include "ui/views/matrix/UMatrixDef.h"

namespace Quillmark {

class GAction;
class GActionProcessor;
class GActionProcessorController;

// The rows of the history list: the actions of the branch its controller shows (through the
// controller's filter), executed ones first, and one empty row after them; a horizontal line
// marks the end of the executed ones while the active branch is shown. A click moves the
// history to just before the row clicked (undoing or redoing in one navigation), dragging
// follows the pointer, Up and Down Arrow undo and redo one step, and the details column is
// edited in place. It depends on its controller (a copy shares the controller and the
// actions but depends on nothing). Main thread only.
class GActionProcessorDef : public UMatrixDef {
    QM_CLASS(GActionProcessorDef, UMatrixDef)
public:
    enum Column : int32 { kNumberColumn,
        kActionColumn,
        kTimeColumn,
        kStateColumn,
        kDetailsColumn };
    static constexpr const char8* kLineHandleColor = "executionLineHandleColor";
    static constexpr const char8* kLineArrowColor = "executionLineArrowColor";

    explicit GActionProcessorDef(GActionProcessorController* controller);
    GActionProcessorDef(const GActionProcessorDef& other);
    GActionProcessorDef& operator=(const GActionProcessorDef&) = delete;
    ~GActionProcessorDef() override;

    [[nodiscard]] CmObject* clone() const override { return new GActionProcessorDef(*this); }
    void notify(CmObject* changed, int32 message) override;

    GActionProcessor* getProcessor() const;
    // Fills the list afresh; true when it changed.
    bool rebuild();
    const CmArray& getActions() const { return m_actions; }
    int32 getLastExecutedRow() const { return m_lastExecutedRow; }
    // The y of the execution line in the cell of row (top..bottom), or false when row has
    // none or the controller shows another branch than the active one.
    bool executionLineIn(int32 row, int32 top, int32 bottom, int32& y);

    bool drawCell(UDrawPort& port, const URect& rect, int32 column, int32 row) override;
    bool getCellText(int32 row, String& text, int32 column) override;
    bool editCell(const URect& rect, int32 column, int32 row, bool byKeyboard) override;
    bool keyDown(const UKeyCode& key) override;
    void setMatrixView(UMatrixView* view) override;
    void viewChanged() override;
    void attachChanged(bool attached) override;
    void focusChanged(bool hasFocus) override;

private:
    GAction* actionAt(int32 row) const;
    // Undoes or redoes until the execution line lies above row (-1: the empty last row).
    void navigateTo(int32 row);
    void pressValue(int32 tag);
    void drawExecutionLine(UDrawPort& port, const URect& rect, int32 column, int32 row);

    int32 m_lastExecutedRow { -1 };
    IPtr<GActionProcessorController> m_controller;
    CmArray m_actions;
};

} // namespace Quillmark
