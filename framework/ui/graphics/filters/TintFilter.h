#pragma once

#include "ui/graphics/filters/FilterBase.h"

namespace Quillmark::Graphics {

// Recolours every pixel toward "color" (0xAARRGGBB) at the pixel's own luminance; light
// that a clipped channel cannot take moves to the channels that still can, in proportion
// to their luminance weights. "factor" 1 gives the pure tint, 0 the input (except that a
// blue of 0 is written as 1). Works on straight colours in single precision.
class TintFilter : public FilterBase {
public:
    explicit TintFilter(IGraphicsFactory* graphicsFactory)
        : FilterBase(graphicsFactory)
    {
    }

    void declareParameters() override;

private:
    IPtr<IBitmap> process() override;
};

} // namespace Quillmark::Graphics
