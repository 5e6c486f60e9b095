#pragma once

#include "base/core/geometry/Rect.h"

namespace Quillmark {

// The one fixed monitor of a machine without a display, in screen coordinates: it is the
// whole screen and its own work area.
inline constexpr Rect kHeadlessScreen { 0, 0, 1920, 1080 };

} // namespace Quillmark
