#pragma once

#include <string>

namespace TestSupport {

// Keeps what goes to the debugging output, from any thread, while it lives: the one watcher
// of the debugging output for that time.
class WatchedDebugOutput {
public:
    WatchedDebugOutput();
    ~WatchedDebugOutput();
    WatchedDebugOutput(const WatchedDebugOutput&) = delete;
    WatchedDebugOutput& operator=(const WatchedDebugOutput&) = delete;

    // What was written since the last take.
    std::string take();
};

} // namespace TestSupport
