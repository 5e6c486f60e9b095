/*
 * Drives the calling thread's event loop for tests, either pass by pass against a deadline or by
 * queueing a timer that fires once.
 */
#include "platform/tests/support/EventLoopRun.h"

#include "platform/loop/EventLoop.h"

#include <chrono>
#include <memory>

namespace TestSupport {

bool runLoopUntil(const std::function<bool()>& condition, int* passes, int timeoutMilliseconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        platform::EventLoop::current().runOnce(100);
        if (passes)
            ++*passes;
    }
    return true;
}

void runSoon(std::function<void()> action)
{
    auto* loop = &platform::EventLoop::current();
    // The id exists only after addTimer returns, so the callback reads it from a shared cell.
    auto source = std::make_shared<platform::EventLoop::SourceId>(0);
    *source = loop->addTimer(1, [loop, source, action = std::move(action)] {
        // Removed before the action runs, so an action that itself runs the loop cannot fire the
        // timer again.
        loop->remove(*source);
        action();
    });
}

} // namespace TestSupport
