/*
 * Hands each text to the sink or standard error, then to the watcher; both pointers are atomics,
 * so they can be replaced while other threads write.
 */
#include "platform/system/DebugOutput.h"

#include <atomic>
#include <cstdio>

namespace platform {

namespace {

std::atomic<DebugOutputWatcher> theWatcher { nullptr };
std::atomic<DebugOutputSink> theSink { nullptr };

} // namespace

void debugOutput(const char* text)
{
    // Tested and called through one loaded copy, so a concurrent reset to null cannot come
    // between.
    if (DebugOutputSink sink = theSink.load())
        sink(text);
    else
        std::fputs(text, stderr);
    if (DebugOutputWatcher watcher = theWatcher.load())
        watcher(text);
}

void watchDebugOutput(DebugOutputWatcher watcher)
{
    theWatcher.store(watcher);
}

void routeDebugOutput(DebugOutputSink sink)
{
    theSink.store(sink);
}

} // namespace platform
