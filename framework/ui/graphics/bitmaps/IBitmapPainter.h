#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class Rect;
class UBitmap;
class UDrawDevice;

// Draws in an animated bitmap's place while an animation runs.
class IBitmapPainter {
public:
    // The arguments of UBitmap::draw; false lets the bitmap draw itself.
    virtual bool draw(UBitmap& bitmap, UDrawDevice& device, const Rect& source, const Rect& destination, int16 mode) = 0;

protected:
    ~IBitmapPainter() = default;
};

} // namespace Quillmark
