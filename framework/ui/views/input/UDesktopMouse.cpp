/*
 * Tracks two raw window pointers and keeps the platform's capture in step with one of them. Both
 * setters ignore a render window and a window that is already set, so the steps after that check
 * run on a real change. windowRemoved just clears pointers and makes no call into the window that
 * is going.
 */
#include "ui/views/input/UDesktopMouse.h"

#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

void UDesktopMouse::setMouseWindow(UWindow* window)
{
    if (window == m_mouseWindow || (window && window->getWindowType() == UWindow::kRender))
        return;
    m_mouseWindow = window;
}

void UDesktopMouse::setCaptureWindow(UWindow* window)
{
    if (window == m_captureWindow || (window && window->getWindowType() == UWindow::kRender))
        return;
    if (m_captureWindow) {
        if (IPlatformWindow* platformWindow = m_captureWindow->getPlatformWindow())
            platformWindow->setCapture(false);
    }
    m_captureWindow = window;
    if (!window)
        return;
    if (IPlatformWindow* platformWindow = window->getPlatformWindow())
        platformWindow->setCapture(true);
    // The window under the mouse stays recorded; it is merely told that the mouse left.
    if (m_mouseWindow && m_mouseWindow != window) {
        UPoint origin(0, 0);
        m_mouseWindow->onMouseLeave(origin);
    }
}

bool UDesktopMouse::getMousePos(UPoint& p)
{
    if (!m_mouseWindow || !m_mouseWindow->getMousePos(p))
        return false;
    m_mouseWindow->clientToScreen(p);
    return true;
}

void UDesktopMouse::windowRemoved(UWindow* window)
{
    if (m_mouseWindow == window)
        m_mouseWindow = nullptr;
    if (m_captureWindow == window)
        m_captureWindow = nullptr;
}

} // namespace Quillmark
