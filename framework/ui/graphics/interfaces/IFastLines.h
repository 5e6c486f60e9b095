#pragma once

#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

// A batch of line segments that a draw device draws in one go.
class IFastLines : public FUnknown {
public:
    static constexpr FUID iid { 0xFED67522, 0x858C4ACA, 0x8A02BA40, 0x8249C740 };

    virtual tresult addLine(Point from, Point to) = 0;

protected:
    ~IFastLines() = default;
};

} // namespace Quillmark::Graphics
