#include "ui/application/controller/UEventLoopPlatform.h"

#include "base/runtime/idle/IdlePass.h"
#include "ui/application/controller/UController.h"
#include "platform/EventLoop.h"

namespace Quillmark {

bool UEventLoopPlatform::start(int32, UController& controller)
{
    m_controller = &controller;
    m_tick = adoptRef(Timer::create(this, IdlePass::kIdlePeriod));
    return m_tick;
}

void UEventLoopPlatform::terminate(bool)
{
    if (m_tick)
        m_tick->stop();
    m_tick = nullptr;
    m_controller = nullptr;
}

void UEventLoopPlatform::onTimer(Timer*)
{
    if (m_controller)
        m_controller->onIdle(false);
}

void UEventLoopPlatform::processEvent(bool wait)
{
    platform::EventLoop::current().runOnce(wait ? -1 : 0);
}

void UEventLoopPlatform::flushEvents()
{
    if (m_controller)
        m_controller->onIdle(true);
    platform::EventLoop::current().runOnce(0);
}

void UEventLoopPlatform::runLoop()
{
    platform::EventLoop::current().run();
}

void UEventLoopPlatform::stopLoop()
{
    platform::EventLoop::current().stop();
}

} // namespace Quillmark
