#pragma once

#include "ui/graphics/filters/FilterBase.h"

namespace Quillmark::Graphics {

// Resamples a bitmap to "destinationSize" (a vector: width x, height y) by area averaging
// in fixed point, on premultiplied pixels: each output pixel is the average of the input
// area it covers.
class PNMScaleFilter : public FilterBase {
public:
    explicit PNMScaleFilter(IGraphicsFactory* graphicsFactory)
        : FilterBase(graphicsFactory)
    {
    }

    void declareParameters() override;

    // The fixed-point unit for an input of the width: the width doubled while it stays
    // within 4096, or 4096 for wider inputs and a width of 1.
    static int32 fixedPointScale(int32 width);

private:
    IPtr<IBitmap> process() override;
};

} // namespace Quillmark::Graphics
