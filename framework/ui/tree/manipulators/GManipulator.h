#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/drawing/UOverlayDrawing.h"

namespace Quillmark {

class GManipulationHook;
class GSelection;
class GViewer;
class IManipulationHandler;
class UDrawPort;
class UView;
class UWindow;

// Carries out one pointer drag in a viewer: made by the viewer's tool on a press, driven
// by GViewer::onMouseDown (track once, then, when track answered true, finished once by the
// finish handler, the viewer or the tool), then destroyed. It shows what happens and asks
// the viewer to carry out the result; it never changes document objects itself. Hooks
// attached with addHook are told every state change. Points are client coordinates of the
// viewer. A copy shares the original's viewer, handler and selection (none owned), holds
// clones of owned hooks and has an overlay of its own. Main thread only.
class GManipulator : public CmObject {
    QM_CLASS(GManipulator, CmObject)
public:
    // States.
    static constexpr int32 kIdle = 0;
    static constexpr int32 kStart = 1;
    static constexpr int32 kMove = 2;
    static constexpr int32 kEnd = 3;
    // Option bit: the viewer tells its edit controller that a manipulation runs.
    static constexpr int32 kTellsController = 0x1;

    // State 0, options 0, a hook array that owns nothing.
    GManipulator();
    // State 1, option kTellsController; the hook array owns its hooks.
    GManipulator(GViewer* viewer, const UPoint& start, GSelection* selection);
    GManipulator(const GManipulator& other);
    GManipulator& operator=(const GManipulator&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GManipulator(*this); }

    // Runs the drag; true when it completed. The base completes at once.
    virtual bool track() { return true; }
    // Commits the result; the base answers the finish handler's perform, false without one.
    virtual bool finish();
    virtual GViewer* getViewer() { return m_viewer; }
    virtual void setViewer(GViewer* viewer) { m_viewer = viewer; }
    virtual bool modifiesObjects() { return true; }
    virtual int32 getState() { return m_state; }
    virtual bool isSnappingEnabled() { return true; }

    IManipulationHandler* getFinishHandler() const { return m_finishHandler; }
    void setFinishHandler(IManipulationHandler* handler) { m_finishHandler = handler; }
    GSelection* getSelection() const { return m_selection; }
    const UPoint& getStartPoint() const { return m_start; }
    int32 getOptions() const { return m_options; }
    void setOptions(int32 options) { m_options = options; }
    UOverlayDrawing& getOverlay() { return m_overlay; }

    // An owning array takes over the caller's reference.
    void addHook(GManipulationHook* hook);
    bool hasHook(int32 kind) const;
    int32 countHooks() const { return m_hooks.count(); }
    // A port on the overlay for view (null: the viewer), or null.
    OPtr<UDrawPort> createOverlayPort(UView* view);
    // Removes at once what was drawn in rect on view (null: the viewer).
    void restoreOverlay(const URect& rect, UView* view);
    // Sets the state, tells the viewer when asked (manipulationFeedback), then every hook.
    void setStateAndNotify(const UPoint& point, int32 state, bool tellViewer);
    // Tells only the draw-feedback hooks, with state 2 (show) or 3 (hide) for the while.
    void showDrawFeedback(bool show, const UPoint& point);

protected:
    void setState(int32 state) { m_state = state; }
    // Every hook in array order.
    void updateHooks(const UPoint& point);
    void updateDrawFeedbackHooks(const UPoint& point);
    // Makes the viewer's window the desktop's capture window; answers the previous one.
    UWindow* captureMouse();
    void releaseMouse(UWindow* previous);
    // The viewer's mouse position and whether a button is held.
    bool mousePosition(UPoint& point);
    bool isMouseButtonDown();
    // The viewer's visible area; empty without a viewer.
    URect visibleRect();

    GViewer* m_viewer = nullptr;
    IManipulationHandler* m_finishHandler = nullptr;
    GSelection* m_selection = nullptr;
    UPoint m_start;
    CmArray m_hooks { 0, 10 };
    int32 m_state = kIdle;
    int32 m_options = 0;
    UOverlayDrawing m_overlay;
};

} // namespace Quillmark
