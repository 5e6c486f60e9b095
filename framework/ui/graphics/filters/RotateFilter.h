#pragma once

#include "ui/graphics/filters/FilterBase.h"

namespace Quillmark::Graphics {

// Turns a bitmap by "angle" full turns (0.25 is 90 degrees) about "center" (fractions of
// the width and height). With "extend" > 0.5 the output grows to hold the whole turned
// bitmap; with "interpolation" > 0.5 each output pixel blends four neighbours, else it is
// the nearest input pixel. Works on premultiplied pixels; what falls outside the input
// stays transparent.
class RotateFilter : public FilterBase {
public:
    explicit RotateFilter(IGraphicsFactory* graphicsFactory)
        : FilterBase(graphicsFactory)
    {
    }

    void declareParameters() override;

private:
    IPtr<IBitmap> process() override;
};

} // namespace Quillmark::Graphics
