#pragma once

#include <functional>

namespace TestSupport {

// Runs passes of the calling thread's event loop until condition holds; false after the
// time-out (ten seconds unless given). passes, when given, counts the passes that ran.
bool runLoopUntil(const std::function<bool()>& condition, int* passes = nullptr, int timeoutMilliseconds = 10000);

// Runs action once from the calling thread's event loop, as an event would.
void runSoon(std::function<void()> action);

} // namespace TestSupport
