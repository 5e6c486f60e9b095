/*
 * Records whether the wait cursor is shown, switches it off, and on destruction switches it back
 * on if it had been shown.
 */
#include "ui/views/input/UWaitCursorSuspender.h"

#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventController.h"

namespace Quillmark {

namespace {

bool onUIThread()
{
    IViewEventController* controller = viewEventController();
    return controller && controller->isUIThread();
}

} // namespace

UWaitCursorSuspender::UWaitCursorSuspender()
{
    IViewDesktop* desktop = viewDesktop();
    if (!desktop || !onUIThread())
        return;
    m_found = desktop->isWaitCursorShown();
    desktop->setWaitCursor(false, nullptr);
}

UWaitCursorSuspender::~UWaitCursorSuspender()
{
    IViewDesktop* desktop = viewDesktop();
    // m_found stays false when the constructor returned early, so it equals m_set and nothing is
    // restored.
    if (!desktop || !onUIThread() || m_found == m_set)
        return;
    desktop->setWaitCursor(m_found, nullptr);
}

} // namespace Quillmark
