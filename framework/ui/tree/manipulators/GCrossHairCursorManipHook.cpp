/*
 * Turns the states of a drag into show, move and hide calls on a viewer's cross-hair. The kStart
 * update has to come first, because it records in m_hideAtEnd what the kEnd update does.
 */
#include "ui/tree/manipulators/GCrossHairCursorManipHook.h"

#include "platform/system/Assert.h"
#include "ui/tree/manipulators/GManipulator.h"
#include "ui/tree/viewer/GViewer.h"

namespace Quillmark {

GCrossHairCursorManipHook::GCrossHairCursorManipHook(bool verticalLine, bool horizontalLine)
    : m_horizontalLine(horizontalLine)
    , m_verticalLine(verticalLine)
{
}

void GCrossHairCursorManipHook::update(GManipulator* manipulator, const UPoint& point)
{
    QM_ASSERT(manipulator, "a hook is told by its manipulator");
    GViewer* viewer = manipulator->getViewer();
    if (!viewer)
        return;
    UPoint p(point);
    // Window coordinates serve as the common step between the nested viewer and the outer one.
    if (GViewer* outer = viewer->findParentViewer()) {
        viewer->clientToWindow(p);
        outer->windowToClient(p);
        viewer = outer;
    }
    switch (manipulator->getState()) {
    case GManipulator::kStart:
        // Read before showing; afterwards an earlier cross-hair couldn't be told from this one.
        m_hideAtEnd = viewer->getCrossHair() == nullptr;
        viewer->showCrossHair(p, manipulator, !m_horizontalLine, false, !m_verticalLine);
        break;
    case GManipulator::kMove:
        if (viewer->getCrossHair()) {
            viewer->moveCrossHair(p, manipulator, false);
        } else {
            // The cross-hair went away during the drag; the new one is this hook's to remove.
            viewer->showCrossHair(p, manipulator, false, false, false);
            m_hideAtEnd = true;
        }
        break;
    case GManipulator::kEnd:
        if (m_hideAtEnd)
            viewer->hideCrossHair(false);
        break;
    default:
        break;
    }
}

} // namespace Quillmark
