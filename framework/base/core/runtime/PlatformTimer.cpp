#include "base/core/runtime/PlatformTimer.h"

#include "base/core/runtime/ITimerCallback.h"

namespace Quillmark {

PlatformTimer::PlatformTimer(ITimerCallback* callback)
    : m_callback(callback)
    , m_loop(platform::EventLoop::current())
{
}

PlatformTimer::~PlatformTimer()
{
    stop();
}

bool PlatformTimer::start(int32 milliseconds)
{
    m_timerId = m_loop.addTimer(milliseconds, [this] { tick(); });
    return m_timerId != 0;
}

void PlatformTimer::stop()
{
    if (m_timerId == 0)
        return;
    m_loop.remove(m_timerId);
    m_timerId = 0;
}

void PlatformTimer::pause()
{
    if (m_timerId != 0)
        m_loop.pauseTimer(m_timerId);
}

bool PlatformTimer::restart(int32 milliseconds)
{
    // A stopped timer has left the loop: it joins it again.
    if (m_timerId == 0)
        return start(milliseconds);
    return m_loop.restartTimer(m_timerId, milliseconds);
}

void PlatformTimer::tick()
{
    if (!isDispatching() || !m_callback)
        return;
    m_callback->onTimer(this);
}

} // namespace Quillmark
