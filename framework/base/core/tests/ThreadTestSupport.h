#pragma once

#include "platform/process/Thread.h"

#include <functional>

// Helpers for tests that need one thread to be parked in a wait before another acts.
namespace ThreadTestSupport {

// Generous limit for anything a test waits for; reaching it means the test failed.
constexpr int kPatienceMs = 60000;

// Waits until the thread sleeps in the kernel (blocked in a wait) or has ended; false when
// it still runs after kPatienceMs.
bool waitUntilBlocked(platform::ThreadId thread);

// Polls condition until it holds; false after kPatienceMs.
bool waitFor(const std::function<bool()>& condition);

} // namespace ThreadTestSupport
