#pragma once

#include "base/core/object/Types.h"

#include <cmath>

namespace Quillmark {

// The metrics of a font in whole pixels, rounded up from the face's: height is ascent
// plus descent; leading is the face's line spacing.
struct UFontMetrics {
    int32 height = 10;
    int32 ascent = 7;
    int32 descent = 3;
    int32 leading = 3;

    // A measure of a face or of text in whole pixels, rounded up.
    static int32 wholePixels(double measure) { return static_cast<int32>(std::ceil(measure)); }
};

} // namespace Quillmark
