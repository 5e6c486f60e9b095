/*
 * Keeps the feedback of a drag current by erasing the previous drawing and then asking each drawer
 * to draw again. m_drawnArea links one update to the next: it holds what the following update must
 * restore.
 */
#include "ui/tree/manipulators/GDrawFeedbackManipHook.h"

#include "platform/system/Assert.h"
#include "ui/tree/manipulators/GDrawFeedbackEntry.h"
#include "ui/tree/manipulators/GManipulator.h"
#include "ui/tree/manipulators/IFeedbackDrawer.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

GDrawFeedbackManipHook::GDrawFeedbackManipHook(IFeedbackDrawer* drawer, int32 owned)
{
    m_entries.setOwnership(CmContainer::kOwned);
    if (drawer)
        addEntry(drawer, owned);
}

bool GDrawFeedbackManipHook::addEntry(IFeedbackDrawer* drawer, int32 owned)
{
    return m_entries.add(new GDrawFeedbackEntry(drawer, owned));
}

void GDrawFeedbackManipHook::update(GManipulator* manipulator, const UPoint& point)
{
    QM_ASSERT(manipulator, "a hook is told by its manipulator");
    GViewer* viewer = manipulator->getViewer();
    if (!viewer)
        return;
    // Restoring and drawing must use the same target, since m_drawnArea is in its coordinates.
    UView* target = viewer->getWindow() ? static_cast<UView*>(viewer->getWindow()) : viewer;
    int32 state = manipulator->getState();
    if ((state == GManipulator::kMove || state == GManipulator::kEnd) && !m_drawnArea.isEmpty()) {
        manipulator->restoreOverlay(m_drawnArea, target);
        // Emptied at once, so that an update that ends without a port or a drawing leaves nothing
        // to restore twice.
        m_drawnArea = URect();
    }
    if (state == GManipulator::kEnd)
        return;
    OPtr<UDrawPort> port = manipulator->createOverlayPort(target);
    if (!port)
        return;
    for (int32 i = 0; i < m_entries.count(); ++i) {
        CmObject* item = m_entries.at(i);
        if (!item->isTypeOf("GDrawFeedbackEntry", true))
            continue;
        IFeedbackDrawer* drawer = static_cast<GDrawFeedbackEntry*>(item)->getDrawer();
        URect drawn;
        if (!drawer || !drawer->drawFeedback(viewer, point, *port, drawn))
            continue;
        // The first report replaces the empty area and later ones widen it: (10,10,20,20) and
        // (30,5,40,15) give (10,5,40,20).
        if (m_drawnArea.isEmpty())
            m_drawnArea = drawn;
        else
            m_drawnArea.join(drawn);
    }
}

} // namespace Quillmark
