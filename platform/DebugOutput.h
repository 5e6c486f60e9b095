#pragma once

namespace platform {

// Writes one line of diagnostic text to the process's standard error.
void debugOutput(const char* text);

} // namespace platform
