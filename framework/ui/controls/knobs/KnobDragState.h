#pragma once

#include "base/core/geometry/Point.h"
#include "ui/views/layout/UMouseCapture.h"

#include <memory>

namespace Quillmark {

// The state of one drag of a knob: what the press chose and what the steps since have
// done. Values are normalized positions in the knob's display orientation.
struct KnobDragState {
    // The last position a step handled; (-1, -1) at the start, so the first step acts.
    Point lastMouse { -1, -1 };
    bool linear = false;
    bool fine = false;
    bool relative = false;
    // The change per pixel of a linear drag.
    float pixelFactor = 1;
    bool firstStep = false;
    // Linear: where the mouse was at the start or the last change of the fine mode.
    Point anchor;
    // The position at the anchor (linear).
    float startValue = 0;
    // The last position the drag produced, not clamped.
    float currentValue = 0;
    // The turn from the mouse's angle to the value's (relative circular).
    double rotationCos = 0;
    double rotationSin = 0;
    // The jump guard of the 270-degree sweep (steps larger than kMaxJump are refused): the
    // last position taken.
    float lastAccepted = 0;
    // Holds the mouse capture while the drag lasts.
    std::unique_ptr<UMouseCapture> captureSaver;
};

} // namespace Quillmark
