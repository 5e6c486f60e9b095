#pragma once

#include "ui/graphics/filters/FilterBase.h"

namespace Quillmark::Graphics {

// Maps a bitmap through the affine matrix of the parameter "TransformMatrix": each output
// pixel is the input pixel that the matrix maps onto it, or transparent where there is
// none. A matrix without an inverse writes no pixel. Not registered with the factory.
class TransformMatrixFilter : public FilterBase {
public:
    explicit TransformMatrixFilter(IGraphicsFactory* graphicsFactory)
        : FilterBase(graphicsFactory)
    {
    }

    void declareParameters() override;

private:
    IPtr<IBitmap> process() override;
};

} // namespace Quillmark::Graphics
