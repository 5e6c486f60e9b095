#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The UI's monotonic clock in nanoseconds since an arbitrary start (the desktop times its
// redraws with it). It reads the system's monotonic clock directly: no calibration, so the
// first reading costs what every other one does.
int64 nanoseconds();

// The millisecond tick of the same clock, as an unsigned 32-bit count that wraps, times
// 1,000,000.
int64 millisecondNanoseconds();

} // namespace Quillmark
