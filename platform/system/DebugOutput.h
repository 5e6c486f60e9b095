#pragma once

namespace platform {

// Called with each text after it went to the debugging output, on the writer's thread.
using DebugOutputWatcher = void (*)(const char* text);
// Takes each text of the debugging output in place of standard error, on the writer's thread.
using DebugOutputSink = void (*)(const char* text);

// Writes text as it stands to the debugging output (standard error here, or the sink where one
// is set), then hands it to the watcher, if one is set.
void debugOutput(const char* text);

// Sets the one watcher of the debugging output; null ends the watch. It sees the writes of
// its own program image only (a module linked with its own platform code has its own). The
// watcher must stay callable for a moment after it was replaced: a writer may have fetched
// it just before.
void watchDebugOutput(DebugOutputWatcher watcher);

// Sends the debugging output to sink from now on instead of standard error; null sends it to
// standard error again. Like the watcher, it serves its own program image only and must stay
// callable for a moment after it was replaced.
void routeDebugOutput(DebugOutputSink sink);

} // namespace platform
