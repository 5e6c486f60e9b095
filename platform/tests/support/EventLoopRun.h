#pragma once

#include <functional>

namespace TestSupport {

// Runs passes of the calling thread's event loop until condition holds; false after ten
// seconds. passes, when given, counts the passes that ran.
bool runLoopUntil(const std::function<bool()>& condition, int* passes = nullptr);

} // namespace TestSupport
