/*
 * Keeps what viewer drags share: the drag state, the hooks that follow it, the overlay and the
 * mouse capture. A tracking loop calls setStateAndNotify at each phase; it stores the state first,
 * then passes the point to the viewer and the hooks, so both can read the new state back.
 * captureMouse and releaseMouse bracket the loop, joined by the window that the first returns.
 */
#include "ui/tree/manipulators/GManipulator.h"

#include "platform/system/Assert.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/tree/manipulators/GManipulationHook.h"
#include "ui/tree/manipulators/IManipulationHandler.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

constexpr const char8* kDrawFeedbackHook = "GDrawFeedbackManipHook";

// The cast is unchecked, so nothing but hooks may go into the array; addHook keeps to that by its
// parameter type.
GManipulationHook* hookAt(const CmArray& hooks, int32 index)
{
    return static_cast<GManipulationHook*>(hooks.at(index));
}

}

GManipulator::GManipulator() = default;

GManipulator::GManipulator(GViewer* viewer, const UPoint& start, GSelection* selection)
    : m_viewer(viewer)
    , m_selection(selection)
    , m_start(start)
    , m_state(kStart)
    , m_options(kTellsController)
{
    // With an owning array a caller can pass a newly created hook to addHook and keep no reference
    // to it.
    m_hooks.setOwnership(CmContainer::kOwned);
}

// The overlay is not copied: the copy draws on an overlay of its own.
GManipulator::GManipulator(const GManipulator& other)
    : CmObject(other)
    , m_viewer(other.m_viewer)
    , m_finishHandler(other.m_finishHandler)
    , m_selection(other.m_selection)
    , m_start(other.m_start)
    , m_hooks(other.m_hooks)
    , m_state(other.m_state)
    , m_options(other.m_options)
{
}

bool GManipulator::finish()
{
    return m_finishHandler && m_finishHandler->perform(this);
}

void GManipulator::addHook(GManipulationHook* hook)
{
    QM_ASSERT(hook, "a manipulator's hook is an object");
    m_hooks.add(hook);
}

bool GManipulator::hasHook(int32 kind) const
{
    for (int32 i = 0; i < m_hooks.count(); ++i) {
        if (hookAt(m_hooks, i)->getKind() == kind)
            return true;
    }
    return false;
}

OPtr<UDrawPort> GManipulator::createOverlayPort(UView* view)
{
    return m_overlay.createDrawPort(view ? view : m_viewer);
}

void GManipulator::restoreOverlay(const URect& rect, UView* view)
{
    m_overlay.eraseRect(rect, view ? view : m_viewer, true);
}

void GManipulator::setStateAndNotify(const UPoint& point, int32 state, bool tellViewer)
{
    m_state = state;
    if (tellViewer && m_viewer)
        m_viewer->manipulationFeedback(this, point);
    updateHooks(point);
}

// Hooks read the state through the manipulator, so it is swapped for the call and put back. Hiding
// in the middle of a drag shows the hooks kEnd, and the drag then goes on in kMove.
void GManipulator::showDrawFeedback(bool show, const UPoint& point)
{
    int32 saved = m_state;
    m_state = show ? kMove : kEnd;
    updateDrawFeedbackHooks(point);
    m_state = saved;
}

void GManipulator::updateHooks(const UPoint& point)
{
    for (int32 i = 0; i < m_hooks.count(); ++i)
        hookAt(m_hooks, i)->update(this, point);
}

void GManipulator::updateDrawFeedbackHooks(const UPoint& point)
{
    for (int32 i = 0; i < m_hooks.count(); ++i) {
        GManipulationHook* hook = hookAt(m_hooks, i);
        // The match is by type name, not by getKind, so other hooks never see the temporary state
        // of showDrawFeedback.
        if (hook->isTypeOf(kDrawFeedbackHook, true))
            hook->update(this, point);
    }
}

UWindow* GManipulator::captureMouse()
{
    IViewDesktop* desktop = viewDesktop();
    UWindow* window = m_viewer ? m_viewer->getWindow() : nullptr;
    if (!desktop)
        return nullptr;
    // Read before the capture changes, and returned even when the viewer has no window;
    // releaseMouse then just sets the same window again.
    UWindow* previous = desktop->getCaptureWindow();
    if (window)
        desktop->setCaptureWindow(window);
    return previous;
}

void GManipulator::releaseMouse(UWindow* previous)
{
    if (IViewDesktop* desktop = viewDesktop())
        desktop->setCaptureWindow(previous);
}

bool GManipulator::mousePosition(UPoint& point)
{
    return m_viewer && m_viewer->getMousePos(point);
}

bool GManipulator::isMouseButtonDown()
{
    return m_viewer && m_viewer->getMouseButtons() != 0;
}

URect GManipulator::visibleRect()
{
    URect visible;
    if (m_viewer)
        m_viewer->getVisibleRect(visible);
    return visible;
}

} // namespace Quillmark
