#include "platform/DebugOutput.h"

#include <cstdio>

namespace platform {

void debugOutput(const char* text)
{
    std::fprintf(stderr, "%s\n", text ? text : "");
}

} // namespace platform
