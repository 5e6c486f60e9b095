#include "platform/tests/support/EventLoopRun.h"

#include "platform/EventLoop.h"

#include <chrono>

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

} // namespace TestSupport
