#pragma once

#include <functional>

namespace TestSupport {

// How long a test waits for what it expects unless it says otherwise: a loaded machine (two
// test runs side by side on two cores) may take seconds for what a quiet one does at once, and
// a wait that ends early fails a sound test.
constexpr int kLoopWaitMilliseconds = 60000;

// Runs passes of the calling thread's event loop until condition holds; false after the
// time-out. passes, when given, counts the passes that ran.
bool runLoopUntil(const std::function<bool()>& condition, int* passes = nullptr,
    int timeoutMilliseconds = kLoopWaitMilliseconds);

// Runs action once from the calling thread's event loop, as an event would.
void runSoon(std::function<void()> action);

} // namespace TestSupport
