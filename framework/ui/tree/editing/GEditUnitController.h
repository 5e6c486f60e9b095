#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/controller/FController.h"

namespace Quillmark {

class FDefaults;
class GEditController;
class GEditFrame;
class GManipulator;
class GTool;
class GViewer;
class String;
class UView;
class UWindow;

// One editing unit of an editor window: its frame view, the viewers shown in it (shared
// references; the first that can take the focus is the active view) and the tools it
// offers (owned). It passes messages to its viewers, the active one first, gives each
// viewer that takes tools (GViewer::kTakesTools) its own clone of the current tool, and
// keeps the cross-hair of its viewers at one window position. The edit controller and the
// frame are links, not references: the controller sets itself (setEditController), the
// frame sets and clears itself (setFrame). Fill the tools before the unit joins an edit
// controller. The base answers the window questions with defaults; subclasses supply
// frame, toolbar and titles. Main thread only.
class GEditUnitController : public FController {
    QM_CLASS(GEditUnitController, FController)
public:
    // What defaultExtent answers.
    static constexpr int32 kDefaultExtent = 300;

    GEditUnitController();
    // Shares the views, clones the tools, shares the current tool and keeps both links.
    GEditUnitController(const GEditUnitController& other);
    GEditUnitController& operator=(const GEditUnitController&) = delete;
    // Tells every view it left the unit and the frame to forget it; a frame may outlive its
    // unit when the window closes after the edit controller went.
    ~GEditUnitController() override;

    [[nodiscard]] CmObject* clone() const override { return new GEditUnitController(*this); }
    // Passed to every view.
    void notify(CmObject* changed, int32 message) override;
    bool storeAttributes(FAttributes&) override { return true; }
    bool restoreAttributes(FAttributes&) override { return true; }
    // "ContextMenu" and "Wheel" 0 and "Idle" 1, unseen by the views; else the active view
    // first, then the others; after an answer 2 the rest see the message and 2 stands.
    int32 handleMessage(FMessage& message) override;

    [[nodiscard]] virtual UView* createFrame(const URect&) { return nullptr; }
    virtual int32 defaultExtent() { return kDefaultExtent; }
    virtual bool getMinimumSize(int32& /*height*/, int32& /*width*/) { return false; }
    [[nodiscard]] virtual UView* createToolbar() { return nullptr; }
    virtual bool getTitle(String&) { return false; }
    virtual bool getHelpKey(String&) { return false; }
    // The class name, version 0.
    virtual bool getDefaultsName(String& name, int32& version);
    // Gives the edit controller's window this unit's title, whatever active says.
    virtual void activated(bool active);
    // Makes this the edit controller's active unit; false without one.
    virtual bool activate();
    virtual bool isActive();
    virtual void windowActivated(bool) { }
    // Moves a listed view to the head of the list.
    virtual void bringViewToFront(GViewer* view);
    virtual bool canClose() { return true; }
    // Keeps tool (or none) as the prototype and gives every tool-taking view a clone.
    virtual bool setCurrentTool(GTool* tool);
    // Appends and joins view once; a tool-taking view gets a clone of the current tool.
    virtual void addView(GViewer* view);
    virtual void removeView(GViewer* view);
    virtual GViewer* getView(int32 index);
    virtual GViewer* getActiveView();
    virtual bool invalidateViews();
    virtual GEditFrame* getFrame() { return m_frame; }
    virtual GEditController* getEditController() { return m_editController; }
    virtual void setEditController(GEditController* controller) { m_editController = controller; }
    virtual void setFrame(GEditFrame* frame) { m_frame = frame; }
    // point is in source's coordinates; the other views show, move or hide theirs
    // silently at the same window position (a new one with its vertical line only).
    virtual void showCrossHairInOthers(const UPoint& point, CmObject* object, GViewer* source);
    virtual void moveCrossHairInOthers(const UPoint& point, CmObject* object, GViewer* source);
    virtual void hideCrossHairInOthers(GViewer* source);
    // Handed the manipulator of a drag before it is tracked.
    virtual void setManipulator(GManipulator*) { }
    // The frame's window, else the active view's.
    virtual UWindow* getWindow();

    // Takes over the caller's reference.
    void addTool(GTool* tool);
    int32 getToolCount() const { return m_tools.count(); }
    GTool* getTool(int32 index) const;
    GTool* getCurrentTool() const { return m_currentTool; }
    int32 getViewCount() const { return m_views.count(); }
    // The section of getDefaultsName, made when missing; null without a name.
    FDefaults* getDefaults();

private:
    void giveTool(GViewer* view);
    // The other views with point moved from source's to each one's coordinates.
    template<class Action>
    void forOthers(const UPoint& point, GViewer* source, Action action);

    GEditController* m_editController = nullptr;
    GEditFrame* m_frame = nullptr;
    CmLinkedList m_views;
    CmLinkedList m_tools;
    IPtr<GTool> m_currentTool;
};

} // namespace Quillmark
