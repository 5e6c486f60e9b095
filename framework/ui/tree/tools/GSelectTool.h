#pragma once

#include "base/core/string/String.h"
#include "ui/tree/tools/GTool.h"

namespace Quillmark {

// Selects, toggles, drags and opens objects: a press on empty space starts a rubber band
// (emptying the selection unless Shift or Ctrl is held), a click selects the object alone,
// Shift toggles it, Ctrl toggles it or drags it, a double click sends "Open" to the viewer's
// window, and a drag of a selected object drags the whole selection. Also the home of the
// "Drag & Drop" and "Select Tool" edit-modifier categories.
class GSelectTool : public GTool {
    QM_CLASS(GSelectTool, GTool)
public:
    // Flag bits set at construction, and the one for the constructor's flag.
    static constexpr int32 kSelectFlags = 0x1C9;
    static constexpr int32 kConstructorFlag = 0x200;
    // The defaults of the "Drag & Drop" combinations when the category is missing.
    static constexpr int32 kDefaultCopy = 0x2;
    static constexpr int32 kDefaultSharedCopy = 0x3;
    static constexpr int32 kDefaultConstraint = 0x4;

    GSelectTool(GViewer* viewer, bool flag);
    GSelectTool(const GSelectTool& other) = default;
    GSelectTool& operator=(const GSelectTool&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GSelectTool(*this); }

    GManipulator* createManipulator(GViewer* viewer, const UPoint& point) override;
    const char16* getTitle() override;
    const char16* getTooltip() override;
    void setTooltip(const char16* text) override;
    UBitmap* getIcon() override;
    const char8* getName() override { return "Select Tool"; }
    // The object becomes the only selected one; with exclusive false a selected object
    // changes nothing, and with true neither does one that is selected alone.
    virtual void selectObject(CmObject* object, bool exclusive);

    void toggleObject(CmObject* object);
    // Drags the whole selection; object names what was pressed.
    void startDrag(CmObject* object);
    GManipulator* controlClick(CmObject* object, bool toggle);

    // "Drag & Drop": "Copy", "Shared Copy" and "Constraint Direction".
    static void registerDragModifiers(int32 copy, int32 sharedCopy, int32 constraint);
    static int32 getCopyModifier();
    static int32 getSharedCopyModifier();
    static int32 getConstraintModifier();
    // "Select Tool": actions applications name.
    static void setSelectToolModifier(const char8* action, int32 combination);
    // The action's combination is set and is exactly the modifier state.
    static bool isSelectToolModifierHeld(const char8* action);

private:
    GManipulator* plainClick(GViewer* viewer, CmObject* hit);
    bool sendOpen(GViewer* viewer, CmObject* hit);

    String m_tooltip;
};

} // namespace Quillmark
