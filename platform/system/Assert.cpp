/*
 * Formats a failed check into one line, sends it through debugOutput so that a sink or watcher
 * sees it, and aborts.
 */
#include "platform/system/Assert.h"

#include "platform/system/DebugOutput.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void assertionFailed(const char* condition, const char* message, const char* file, int line)
{
    // snprintf cuts a longer text to 767 characters.
    char text[768];
    if (*message)
        std::snprintf(text, sizeof text, "assertion failed: %s: %s (%s:%d)\n", message, condition,
            file, line);
    else
        std::snprintf(text, sizeof text, "assertion failed: %s (%s:%d)\n", condition, file, line);
    debugOutput(text);
    std::abort();
}

} // namespace platform
