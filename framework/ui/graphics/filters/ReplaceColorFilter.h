#pragma once

#include "ui/graphics/filters/FilterBase.h"

namespace Quillmark::Graphics {

// Replaces every pixel of the colour "colorToReplace" (0xAARRGGBB, alpha included) by
// "replaceColor", on straight colours.
class ReplaceColorFilter : public FilterBase {
public:
    explicit ReplaceColorFilter(IGraphicsFactory* graphicsFactory)
        : FilterBase(graphicsFactory)
    {
    }

    void declareParameters() override;

private:
    IPtr<IBitmap> process() override;
};

} // namespace Quillmark::Graphics
