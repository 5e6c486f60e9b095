#pragma once

#include "ui/graphics/filters/FilterBase.h"

namespace Quillmark::Graphics {

// Turns every pixel grey: each colour channel becomes (R + G + B) * "grayFactor" / 3 and
// alpha becomes alpha * "alphaFactor", both truncated and limited to 0..255. Works on
// straight colours.
class DesaturateFilter : public FilterBase {
public:
    explicit DesaturateFilter(IGraphicsFactory* graphicsFactory)
        : FilterBase(graphicsFactory)
    {
    }

    void declareParameters() override;

private:
    IPtr<IBitmap> process() override;
};

} // namespace Quillmark::Graphics
