#pragma once

#include "platform/system/SystemError.h"

namespace platform {

// Gives the file from the name to in one step, replacing what is there: a reader sees the
// old file or the new one, never none.
SystemError replaceFile(const char* from, const char* to);

} // namespace platform
