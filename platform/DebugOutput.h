#pragma once

namespace platform {

// Writes text as it stands to the debugging output (standard error here).
void debugOutput(const char* text);

} // namespace platform
