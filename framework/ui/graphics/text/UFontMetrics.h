#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The metrics of a font in whole pixels, rounded up from the face's: height is ascent
// plus descent; leading is the face's line spacing.
struct UFontMetrics {
    int32 height = 10;
    int32 ascent = 7;
    int32 descent = 3;
    int32 leading = 3;
};

} // namespace Quillmark
