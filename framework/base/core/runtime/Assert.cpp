#include "base/core/runtime/Assert.h"

#include "platform/DebugOutput.h"

#include <cstdio>
#include <cstdlib>

namespace Quillmark {

void assertionFailed(const char* condition, const char* file, int line)
{
    char text[512];
    std::snprintf(text, sizeof text, "assertion failed: %s (%s:%d)\n", condition, file, line);
    platform::debugOutput(text);
    std::abort();
}

} // namespace Quillmark
