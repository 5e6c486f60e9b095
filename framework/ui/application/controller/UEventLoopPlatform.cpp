#include "ui/application/controller/UEventLoopPlatform.h"

#include "platform/EventLoop.h"
#include "ui/application/controller/UController.h"
#include "ui/application/keyboard/XKeyRoutingPlatform.h"
#include "ui/application/native/XMenuTracker.h"

#include <utility>

namespace Quillmark {

bool UEventLoopPlatform::start(int32, UController& controller)
{
    m_controller = &controller;
    m_input = std::make_unique<PlatformInputQueue>(
        [this](const UKeyCode& key, bool down) {
            return m_controller && (down ? m_controller->dispatchKeyDown(key) : m_controller->dispatchKeyUp(key));
        },
        [this] { return m_controller ? m_controller->ticks() : 0; });
    m_frame = std::make_unique<UFrameWindow>(controller, *this);
    XKeyRoutingPlatform::install();
    XMenuTracker::install();
    return m_frame->isRunning();
}

void UEventLoopPlatform::terminate(bool)
{
    XMenuTracker::uninstall();
    XKeyRoutingPlatform::uninstall();
    m_frame = nullptr;
    m_input = nullptr;
    m_controller = nullptr;
}

void UEventLoopPlatform::processEvent(bool wait)
{
    platform::EventLoop::current().runOnce(wait ? -1 : 0);
}

void UEventLoopPlatform::flushEvents()
{
    if (m_flushing)
        return;
    if (m_controller)
        m_controller->onIdle(true);
    m_flushing = true;
    bool wasDropped = m_frame && m_frame->setTickDropped(true);
    bool wasHeld = m_input && m_input->setHeld(true);
    platform::EventLoop::current().runOnce(0);
    if (m_input) {
        m_input->flush();
        m_input->setHeld(wasHeld);
    }
    if (m_frame)
        m_frame->setTickDropped(wasDropped);
    m_flushing = false;
}

void UEventLoopPlatform::runLoop()
{
    platform::EventLoop::current().run();
}

void UEventLoopPlatform::stopLoop()
{
    platform::EventLoop::current().stop();
}

void UEventLoopPlatform::setMousePosition(const UPoint& position)
{
    if (m_input)
        m_input->setCursorPosition(position);
}

bool UEventLoopPlatform::isDoubleClick()
{
    if (!m_controller || !m_input)
        return false;
    int32 deadline = m_input->getLastPressTime() + PlatformInputQueue::kDoubleClickTime;
    UPoint centre = m_controller->getMousePosition();
    Rect square(centre.x - 3, centre.y - 3, centre.x + 3, centre.y + 3);
    bool wasHeld = m_input->setHeld(true);
    bool found = false;
    for (;;) {
        int32 left = deadline - m_controller->ticks();
        if (left <= 0 || !square.pointInside(m_input->cursorPosition()))
            break;
        if (m_input->takeLeftPress()) {
            found = true;
            break;
        }
        m_controller->flushDisplay();
        // Waits in the loop's poll for new input or the deadline.
        platform::EventLoop::current().runOnce(left);
    }
    m_input->setHeld(wasHeld);
    return found;
}

} // namespace Quillmark
