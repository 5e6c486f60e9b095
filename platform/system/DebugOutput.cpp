#include "platform/system/DebugOutput.h"

#include <atomic>
#include <cstdio>

namespace platform {

namespace {

std::atomic<DebugOutputWatcher> theWatcher { nullptr };

} // namespace

void debugOutput(const char* text)
{
    std::fputs(text, stderr);
    if (DebugOutputWatcher watcher = theWatcher.load())
        watcher(text);
}

void watchDebugOutput(DebugOutputWatcher watcher)
{
    theWatcher.store(watcher);
}

} // namespace platform
