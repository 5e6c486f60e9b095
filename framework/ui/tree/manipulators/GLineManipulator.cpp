/*
 * Lets the user pull a line from a fixed start point to the mouse, shown as a rubber band, and
 * then delivers its two ends. track has to run before finish, which reads the m_end that tracking
 * left behind. The result goes to the finish handler first and, if that declines, to the viewer as
 * an action inside a message.
 */
#include "ui/tree/manipulators/GLineManipulator.h"

#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/tree/manipulators/IManipulationHandler.h"
#include "ui/tree/viewer/EditInput.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/drawing/URubberBand.h"

namespace Quillmark {

namespace {

// The band's starting size.
constexpr int32 kStartBand = 2;

}

GLineManipulator::GLineManipulator(GViewer* viewer, const UPoint& start)
    : GManipulator(viewer, start, nullptr)
    , m_end(start)
{
}

// Only x is compared; on equal x the start counts as left, so a line from (5,20) to (5,3) has
// (5,20) as its left point.
const UPoint& GLineManipulator::getLeftPoint() const
{
    return m_end.x < m_start.x ? m_end : m_start;
}

const UPoint& GLineManipulator::getRightPoint() const
{
    return m_end.x < m_start.x ? m_start : m_end;
}

void GLineManipulator::followMouse(URect& visible, URubberBand& band)
{
    mousePosition(m_end);
    m_end.x += m_offset.x;
    m_end.y += m_offset.y;
    if (isVertical())
        m_end.x = m_start.x;
    if (!visible.pointInside(m_end)) {
        // The band is hidden while the view may scroll under it.
        band.hide();
        if (m_viewer->makePointVisible(m_end, 0))
            visible = visibleRect();
        band.track(m_end);
    }
    visible.bound(m_end);
    // Bounds without width and height mean no limit; otherwise they apply after the visible area.
    if (width(m_bounds) > 0 || height(m_bounds) > 0)
        m_bounds.bound(m_end);
}

bool GLineManipulator::track()
{
    if (!m_viewer)
        return false;
    UWindow* previousCapture = captureMouse();
    URect visible = visibleRect();
    setStateAndNotify(m_start, kStart, true);
    OPtr<URubberBand> band = adoptRef(new URubberBand(m_viewer,
        URect(m_start.x, m_start.y, m_start.x + kStartBand, m_start.y + kStartBand), UPoint(), URubberBand::kLine));
    band->show();
    // The body runs before the button is tested, so even a quick click gets one kMove between
    // kStart and kEnd.
    do {
        followMouse(visible, *band);
        band->track(m_end);
        setStateAndNotify(m_end, kMove, true);
    } while (isMouseButtonDown() && EditInput::pollInput());
    band->hide();
    band = nullptr;
    setStateAndNotify(m_end, kEnd, true);
    releaseMouse(previousCapture);
    return true;
}

bool GLineManipulator::finish()
{
    if (m_finishHandler && m_finishHandler->perform(this))
        return true;
    const UPoint& left = getLeftPoint();
    const UPoint& right = getRightPoint();
    // A line without length is done: true, but no message is sent.
    if (left.x == right.x && left.y == right.y)
        return true;
    if (!m_viewer)
        return false;
    UPoint start(left);
    UPoint end(right);
    OPtr<GAction> action = adoptRef(new GAction("Edit", "LineManipulation"));
    action->setObject("Start", &start, false);
    action->setObject("End", &end, false);
    FMessage message("Interpret");
    message.setObject("Action", action.get(), false);
    m_viewer->handleMessage(message);
    // The action was given the addresses of two locals, so both attributes are removed before
    // these go out of scope.
    action->removeAttribute("End");
    action->removeAttribute("Start");
    return true;
}

} // namespace Quillmark
