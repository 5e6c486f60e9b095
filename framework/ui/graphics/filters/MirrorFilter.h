#pragma once

#include "ui/graphics/filters/FilterBase.h"

namespace Quillmark::Graphics {

// Flips a bitmap left-right ("horizontal" >= 0.5) and top-bottom ("vertical" >= 0.5),
// moving whole pixels; with neither it hands back the input bitmap itself.
class MirrorFilter : public FilterBase {
public:
    explicit MirrorFilter(IGraphicsFactory* graphicsFactory)
        : FilterBase(graphicsFactory)
    {
    }

    void declareParameters() override;

private:
    IPtr<IBitmap> process() override;
};

} // namespace Quillmark::Graphics
