#include "platform/DebugOutput.h"

#include <cstdio>

namespace platform {

void debugOutput(const char* text)
{
    std::fputs(text, stderr);
}

} // namespace platform
