/*
 * Runs a drag as a loop of its own that returns when the button is released, input polling fails
 * or Escape is pressed. Each mouse position is adjusted in a fixed order and, if it differs from
 * the last one sent, goes through step to the viewer and the hooks. The kStart and kEnd states
 * each get one step as well, with point and previous equal.
 */
#include "ui/tree/manipulators/GDirectManipulator.h"

#include "ui/tree/viewer/EditInput.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/input/UKeyCode.h"

#include <algorithm>
#include <cstdlib>

namespace Quillmark {

GDirectManipulator::GDirectManipulator(GViewer* viewer, const UPoint& start, int32 options, CmObject* target)
    : GManipulator(viewer, start, nullptr)
    , m_target(target)
    , m_dragOptions(options)
{
}

void GDirectManipulator::moveTo(const UPoint& point, const UPoint&)
{
    if (m_viewer)
        m_viewer->manipulateTo(this, point);
}

// The larger distance from the start wins and a tie goes to vertical: 8 across and 3 down is
// horizontal, 5 and 5 is vertical.
GDirectManipulator::Axis GDirectManipulator::chooseAxis(const UPoint& current) const
{
    int32 dx = std::abs(m_start.x - current.x);
    int32 dy = std::abs(m_start.y - current.y);
    return dx > dy ? Axis::kHorizontal : Axis::kVertical;
}

// With Ctrl down at the start the axis is chosen anew for each position and may flip during the
// drag. With Ctrl pressed later, the first choice holds until the key is released. From start
// (10,10), a position of (18,13) locks horizontally and becomes (18,10).
void GDirectManipulator::lockAxis(bool ctrlAtStart, Axis& axis, UPoint& current) const
{
    if (!(m_dragOptions & kAxisLock))
        return;
    bool ctrl = (EditInput::modifierState() & UKeyCode::kCtrl) != 0;
    if (ctrlAtStart)
        axis = chooseAxis(current);
    else if (!ctrl)
        axis = Axis::kNone;
    else if (axis == Axis::kNone)
        axis = chooseAxis(current);
    if (axis == Axis::kHorizontal)
        current.y = m_start.y;
    else if (axis == Axis::kVertical)
        current.x = m_start.x;
}

void GDirectManipulator::autoScroll(UPoint& current, URect& visible, bool& mayScroll)
{
    if (!(m_dragOptions & kAutoScroll) || !mayScroll || visible.pointInside(current))
        return;
    // The feedback is taken down before the view scrolls and drawn again afterwards, so that
    // scrolling doesn't carry it along.
    showDrawFeedback(false, current);
    if (m_viewer && m_viewer->makePointVisible(current, 0))
        visible = visibleRect();
    else
        mayScroll = false;
    showDrawFeedback(true, current);
}

void GDirectManipulator::clamp(UPoint& current, const URect& visible) const
{
    // std::clamp needs a lower bound no greater than the upper one, hence the max: an area from 10
    // to 4 pins x to 10.
    if (!(m_dragOptions & kFreeHorizontal))
        current.x = std::clamp(current.x, visible.left, std::max(visible.left, visible.right));
    if (!(m_dragOptions & kFreeVertical))
        current.y = std::clamp(current.y, visible.top, std::max(visible.top, visible.bottom));
}

void GDirectManipulator::step(const UPoint& point, const UPoint& previous)
{
    moveTo(point, previous);
    if ((m_dragOptions & kFeedbackEachStep) && m_viewer)
        m_viewer->manipulationFeedback(this, point);
    updateHooks(point);
}

bool GDirectManipulator::track()
{
    UWindow* previousCapture = captureMouse();
    bool ctrlAtStart = (m_dragOptions & kAxisLock) && (EditInput::modifierState() & UKeyCode::kCtrl);
    URect visible = visibleRect();
    UPoint last(m_start.x + m_offset.x, m_start.y + m_offset.y);
    if ((m_dragOptions & kSnaps) && m_viewer)
        m_viewer->snapPoint(last, this);
    setState(kStart);
    step(last, last);
    Axis axis = Axis::kNone;
    bool mayScroll = true;
    setState(kMove);
    while (isMouseButtonDown()) {
        if (!EditInput::pollInput())
            break;
        if (!(m_dragOptions & kIgnoresEscape) && EditInput::isEscapeDown()) {
            m_cancelled = true;
            break;
        }
        UPoint current;
        mousePosition(current);
        current.x += m_offset.x;
        current.y += m_offset.y;
        if ((m_dragOptions & kSnaps) && m_viewer)
            m_viewer->snapPoint(current, this);
        // Locking follows snapping, so a snap can't pull the point off its axis; clamping comes
        // last and uses the area as autoScroll left it.
        lockAxis(ctrlAtStart, axis, current);
        autoScroll(current, visible, mayScroll);
        clamp(current, visible);
        // Compares adjusted positions, so mouse movement that snaps to the same point sends
        // nothing.
        if (current.x == last.x && current.y == last.y)
            continue;
        step(current, last);
        last = current;
        mayScroll = true;
    }
    setState(kEnd);
    // Also runs after Escape, with the last position sent; nothing is moved back here.
    step(last, last);
    releaseMouse(previousCapture);
    return true;
}

} // namespace Quillmark
