/*
 * Calls the registered views on each idle pass and then, if a document window has gone since the
 * last pass, brings another window forward. Without a document window left, the application's main
 * frame is activated.
 */
#include "ui/views/input/UDesktopIdle.h"

#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

UDesktopIdle::UDesktopIdle(IViewDesktop& windows)
    : m_windows(windows)
{
}

void UDesktopIdle::setIdleView(UView* view, bool add)
{
    if (!view)
        return;
    if (add)
        m_idleViews.add(view);
    else
        m_idleViews.remove(view);
}

void UDesktopIdle::dropIdleView(UView* view)
{
    // Each call removes one entry, so a view added twice takes two rounds and the third call ends
    // the loop.
    while (view && m_idleViews.remove(view)) {
    }
}

void UDesktopIdle::onIdle(const uint32* tick)
{
    if (!m_idleViews.isEmpty()) {
        for (auto it = m_idleViews.newIterator(); !it->done();)
            static_cast<UView*>(it->next())->onIdle(tick);
    }
    if (!m_documentWindowGone)
        return;
    // Lowered before the modal test, so a pass makes at most one attempt.
    m_documentWindowGone = false;
    if (!isModal())
        activateNextDocument();
}

void UDesktopIdle::activateNextDocument()
{
    if (UWindow* window = m_windows.findWindowOfType(UWindow::kDocument)) {
        window->activate();
        return;
    }
    if (IViewApplication* application = viewApplication())
        application->activateMainFrameWindow();
}

} // namespace Quillmark
