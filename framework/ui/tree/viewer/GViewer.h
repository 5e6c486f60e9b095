#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class CmContainer;
class GEditController;
class GEditFrame;
class GEditUnitController;
class GManipulator;
class GSelection;
class GTool;
class UCrossHairCursor;
class UDragPack;

// The view that shows objects the user edits with tools. It keeps its selection (made on
// first use by createSelection) and its tool (or uses the nearest enclosing viewer's), runs
// the manipulator of every press (onMouseDown), keeps the tool's cursor, modifier keys and
// cross-hair in step with the pointer, turns drops of its own objects into "Edit" actions
// ("Move", "Duplicate") sent to itself as "Interpret", and scrolls objects into view. The
// base draws nothing and finds no object; subclasses answer the object questions.
//
// A viewer inside another leaves the tool, pointer entering and leaving, the cross-hair and
// foreign drags to the outer one. Attached inside an edit frame (and no other viewer), it
// joins the frame's edit unit, which hands it its tools and mirrors its cross-hair in the
// unit's other viewers; a viewer outside any unit is active. Main thread only.
class GViewer : public UView {
    QM_CLASS(GViewer, UView)
public:
    // Options: the viewer takes copies of its edit unit's tool; drags carry the vertical
    // offset too. Further bits belong to subclasses.
    static constexpr int32 kTakesTools = 0x1;
    static constexpr int32 kVerticalDragOffset = 0x2;
    // The answers of onDrop.
    static constexpr int32 kDropRefused = 0;
    static constexpr int32 kDropMoved = 1;
    static constexpr int32 kDropDuplicated = 2;
    // The distance kept from the visible area's edge when an object is scrolled into view.
    static constexpr int32 kScrollMargin = 20;

    GViewer(const URect& frame, const char16* name, int32 options);
    // The frame, name and options; no tool, selection or cross-hair.
    GViewer(const GViewer& other);
    GViewer& operator=(const GViewer&) = delete;
    ~GViewer() override;

    [[nodiscard]] CmObject* clone() const override { return new GViewer(*this); }

    // The subviews, then the cross-hair over them.
    bool draw(const URect& update) override;
    // Runs one manipulation: the manipulator of a nested viewer, else the tool's; tracked,
    // finished when it completed, destroyed, then "ManipulatorFinished" to its viewer.
    bool onMouseDown(UPoint& point) override;
    bool onMouseUp(UPoint&) override { return false; }
    bool onMouseMove(UPoint& point) override;
    bool onMouseEnter(UPoint& point) override;
    bool onMouseLeave(UPoint& point) override;
    bool onKeyDown(const UKeyCode& key) override;
    bool onKeyUp(const UKeyCode& key) override;
    bool onDragEnter(CmObject* package) override;
    bool onDragLeave(CmObject* package) override;
    bool onDragOver(CmObject* package) override;
    int32 onDrop(CmObject* package) override;
    bool removed(UView* parent) override;
    bool attached(UView* parent) override;
    // Activates the edit unit and puts this viewer at the front of its views.
    void onFocus() override;

    virtual GEditUnitController* getEditUnit() { return m_editUnit; }
    // Also for every direct subview that is a viewer.
    virtual void setEditUnit(GEditUnitController* unit);
    virtual GEditController* getEditController();
    // Takes over the caller's reference.
    virtual void setSelection(GSelection* selection);
    virtual GSelection* getSelection();
    virtual GSelection* createSelection();
    virtual CmObject* getDragObject(GSelection*) { return nullptr; }
    virtual void selectionWillChange(GSelection*) { }
    virtual void selectionDidChange(GSelection*) { }
    // The manipulator of the shallowest nested viewer under point, or null.
    virtual GManipulator* createManipulator(GTool* tool, const UPoint& point);
    virtual bool finishManipulation(GManipulator*) { return false; }
    virtual void manipulationFeedback(GManipulator*, const UPoint&) { }
    virtual void manipulateTo(GManipulator*, const UPoint&) { }
    // May move point in place; manipulator is null for a drag feedback's question.
    virtual bool snapPoint(UPoint&, GManipulator*) { return true; }
    virtual CmObject* getObjectAt(const UPoint&) { return nullptr; }
    virtual bool findObjectsInRect(const URect&, CmContainer&) { return false; }
    // For a drag package: the outline of what a foreign drag brings.
    virtual bool getObjectRect(CmObject*, URect&) { return false; }
    virtual bool getSelectionRect(GSelection*, URect&) { return false; }
    // Scrolls the nearest scroll view so that the object's top-left corner is visible.
    virtual void scrollObjectVisible(CmObject* object, bool horizontally, bool vertically);
    virtual void singleObjectHit(CmObject*, bool) { }
    virtual bool acceptsObject(const UPoint&, CmObject*) { return false; }
    virtual bool acceptsDrop(const UPoint& point, UDragPack* package);
    // text: a label the drag feedback shows beside the pointer.
    virtual bool acceptsDragEnter(const UPoint&, UDragPack*, String&) { return false; }
    // corner: the top-left of the dragged selection's rectangle; anchor is (0, 0) on entry
    // and may be set to the dragged objects' reference point, relative to corner.
    virtual bool getDragAnchor(const UPoint&, UDragPack*, UPoint&) { return false; }
    virtual GTool* getTool();
    // Empties the selection when the new tool's kinds share no bit with it.
    virtual void setTool(GTool* tool);
    virtual void drawCrossHair(const URect& update);
    virtual void updateCrossHair(const UPoint& point);
    virtual bool snapCrossHairPoint(UPoint& point, CmObject* object);
    virtual bool showsCrossHair();
    virtual bool usesDragFeedbackOption() { return false; }

    GViewer* findParentViewer() const;
    bool showCrossHair(const UPoint& point, CmObject* object, bool noHorizontal, bool silent, bool noVertical);
    void moveCrossHair(const UPoint& point, CmObject* object, bool silent);
    void hideCrossHair(bool silent);
    bool getCrossHairPosition(UPoint& point) const;
    UCrossHairCursor* getCrossHair() const { return m_crossHair; }
    bool isActiveView();
    // Replaces the package's objects with the dragged ones of the owner viewer's selection.
    bool resolveDragObjects(UDragPack* package);

    int32 getOptions() const { return m_options; }
    void setOptions(int32 options) { m_options = options; }

protected:
    // The drag package that a drag operation hands over, or null.
    static UDragPack* asDragPack(CmObject* object);

private:
    bool isNested() const { return findParentViewer() != nullptr; }
    GEditFrame* findEditFrame() const;
    // A viewer in the package's "GSelection" owner, or null.
    static GSelection* draggedSelection(UDragPack* package, GViewer*& owner);
    bool acceptsForeign(const UPoint& point, UDragPack* package);
    void releaseCrossHair();
    void changeToolModifier(int32 bit, bool down);
    UPoint dropOffset(UDragPack* package);

    IPtr<GTool> m_tool;
    IPtr<GSelection> m_selection;
    GEditUnitController* m_editUnit = nullptr;
    int32 m_options;
    IPtr<UCrossHairCursor> m_crossHair;
};

} // namespace Quillmark
