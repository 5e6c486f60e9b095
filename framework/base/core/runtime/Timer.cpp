#include "base/core/runtime/Timer.h"

#include "base/core/runtime/PlatformTimer.h"

namespace Quillmark {

namespace {

// Module-wide, touched only on the thread that runs the timers.
bool g_dispatching = true;

} // namespace

Timer* Timer::create(ITimerCallback* callback, int32 milliseconds)
{
    auto* timer = new PlatformTimer(callback);
    if (!timer->start(milliseconds)) {
        timer->release();
        return nullptr;
    }
    return timer;
}

void Timer::suspendDispatch(bool& saved)
{
    saved = g_dispatching;
    g_dispatching = false;
}

void Timer::restoreDispatch(bool saved)
{
    g_dispatching = saved;
}

bool Timer::isDispatching()
{
    return g_dispatching;
}

} // namespace Quillmark
