#pragma once

#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

// A batch of rectangles that a draw device draws in one go.
class IFastRects : public FUnknown {
public:
    static constexpr FUID iid { 0x60F77F1C, 0x109C496E, 0xB6359F33, 0x53807517 };

    virtual tresult addRect(Rect rect) = 0;

protected:
    ~IFastRects() = default;
};

} // namespace Quillmark::Graphics
