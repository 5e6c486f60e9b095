#pragma once

#include "ui/graphics/filters/FilterBase.h"

namespace Quillmark::Graphics {

// Shifts hue, saturation and luminance: hue by ("hueOffset" - 0.5) * 360 degrees,
// saturation and luminance by (shift - 0.5) * 200 percent, luminance through a lightness
// curve. All three at 0.5 hand back the input bitmap itself. Works on straight colours and
// keeps every pixel's alpha.
class AdjustHSLFilter : public FilterBase {
public:
    explicit AdjustHSLFilter(IGraphicsFactory* graphicsFactory)
        : FilterBase(graphicsFactory)
    {
    }

    void declareParameters() override;

private:
    IPtr<IBitmap> process() override;

    // The lightness curve of a luminance shift in percent, and the saturation factor.
    void prepare(double luminance, double saturation);
    uint32 adjust(uint32 argb, double hue) const;

    double m_lumTable[256] {};
    double m_satFactor = 1;
};

} // namespace Quillmark::Graphics
