#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UColor;

// The colour and pointer values of the X server in the framework's own terms.
class NativeConversions {
public:
    // The 24-bit pixel value 0xRRGGBB: the high bytes of the colour's components; alpha is
    // dropped.
    static uint32 colorToPixel(const UColor& colour);
    // Each 8-bit component c of the pixel value becomes the component c * 256; the
    // colour's alpha stays.
    static void pixelToColor(uint32 pixel, UColor& colour);
    // The buttons of a pointer event's state (left 1, middle 2, right 4); the keyboard's
    // modifiers are dropped.
    static int32 buttonsOfPointerState(uint32 state);
};

} // namespace Quillmark
