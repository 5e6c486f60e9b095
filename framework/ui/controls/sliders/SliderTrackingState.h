#pragma once

#include "base/core/object/Types.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"

namespace Quillmark {

class UWindow;

// The mouse modes of a slider.
enum SliderMode : int32 {
    kSliderJump = 0,
    kSliderTouch = 1,
    kSliderRamp = 2,
    kSliderRelative = 3,
};

// The state of one slider drag: where the mouse and the handle were, how the handle is
// held, the ramp's steps and times, and the capture window to give back at the end.
struct SliderTrackingState {
    int32 mode = kSliderJump;
    UPoint mousePoint;
    URect handleRect;
    int32 grabOffset = 0;
    float rampPosition = 0;
    bool ramping = false;
    // The desktop's capture window before the drag took it; captured while it is held.
    UWindow* previousCapture = nullptr;
    bool captured = false;
    bool firstRampStep = false;
    int32 rampStartTick = 0;
    int32 rampDelay = 0;
    float rampStep = 0;
    float fastRampStep = 0;
    int32 clickOffset = 0;
    bool grabbedHandle = false;
    int32 travel = 0;
    float anchor = 0;
    float lastSetPosition = 0;
    float defaultPosition = 0;
    bool hasDefault = false;
};

} // namespace Quillmark
