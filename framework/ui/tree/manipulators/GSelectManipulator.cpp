/*
 * Runs a marquee drag and turns its rectangle into a selection change. track loops while a button
 * is held, feeding the mouse position to the band and the hooks, and leaves the band's last
 * rectangle for finish. finish lets the handler act first, then asks the viewer for the objects in
 * that rectangle and adds or toggles them. The selection's own notifications are off during the
 * change, and the viewer is told once at the end.
 */
#include "ui/tree/manipulators/GSelectManipulator.h"

#include "base/objects/containers/CmLinkedList.h"
#include "ui/tree/manipulators/IManipulationHandler.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/tree/viewer/EditInput.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/drawing/URubberBand.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

GSelectManipulator::GSelectManipulator(GViewer* viewer, const UPoint& start, GSelection* selection)
    : GManipulator(viewer, start, selection)
    , m_band(adoptRef(new URubberBand(viewer, URect(start.x, start.y, start.x, start.y), start, URubberBand::kMarquee)))
{
}

GSelectManipulator::GSelectManipulator(const GSelectManipulator& other)
    : GManipulator(other)
    , m_cancelled(other.m_cancelled)
{
}

GSelectManipulator::~GSelectManipulator() = default;

void GSelectManipulator::getSelectionRect(URect& rect)
{
    if (m_band)
        m_band->getRect(rect);
    else
        rect = URect();
}

bool GSelectManipulator::track()
{
    // A default-made or copied manipulator has no band and leaves here, before the mouse is
    // captured.
    if (!m_band)
        return false;
    UWindow* previousCapture = captureMouse();
    UPoint current(m_start);
    URect visible = visibleRect();
    m_band->show();
    setStateAndNotify(m_start, kStart, true);
    while (isMouseButtonDown()) {
        if (!EditInput::pollInput())
            break;
        if (EditInput::isEscapeDown()) {
            m_cancelled = true;
            break;
        }
        mousePosition(current);
        // Scrolling moves the visible area, so the stored rectangle is read again. The viewer
        // needs no test, because isMouseButtonDown is false without one.
        if (!visible.pointInside(current) && m_viewer->makePointVisible(current, 0))
            visible = visibleRect();
        m_band->track(current);
        setStateAndNotify(current, kMove, true);
    }
    m_band->hide();
    // Sent after Escape as well, so hooks can end their drawing; a cancelled drag shows only in
    // the return value.
    setStateAndNotify(current, kEnd, true);
    releaseMouse(previousCapture);
    return !m_cancelled;
}

void GSelectManipulator::toggleFound(GSelection& selection, CmContainer& found)
{
    UWindow* window = m_viewer->getWindow();
    // If a caller is already collecting updates, ending the collection and redrawing are left to
    // that caller.
    bool wasCollecting = window && window->isCollectingUpdates();
    if (window)
        window->collectUpdates(1);
    selection.setNotify(false);
    m_viewer->selectionWillChange(&selection);
    for (auto it = found.newIterator(); !it->done(); it->next()) {
        if (selection.contains(it->current()))
            selection.remove(it->current());
        else
            selection.add(it->current());
    }
    selection.setNotify(true);
    m_viewer->selectionDidChange(&selection);
    if (window && !wasCollecting) {
        window->collectUpdates(0);
        window->redrawNow();
    }
}

bool GSelectManipulator::finish()
{
    if (m_finishHandler && m_finishHandler->perform(this))
        return true;
    if (!m_viewer)
        return false;
    GSelection* selection = m_viewer->getSelection();
    URect rect;
    getSelectionRect(rect);
    CmLinkedList found;
    if (!selection || !m_viewer->findObjectsInRect(rect, found))
        return false;
    // Ctrl counts as it is when the drag finishes, not as it was at the press.
    if (EditInput::modifierState() & UKeyCode::kCtrl) {
        toggleFound(*selection, found);
    } else {
        selection->setNotify(false);
        selection->addAll(found);
        selection->setNotify(true);
        m_viewer->selectionDidChange(selection);
    }
    // Counts what the band found, so this also runs when Ctrl has just removed that one object
    // from the selection.
    if (found.count() == 1)
        m_viewer->singleObjectHit(found.at(0), false);
    return true;
}

} // namespace Quillmark
