/*
 * Warps a bitmap by walking the output pixels and fetching each from the input through the
 * inverted matrix, so enlarging leaves no holes. A missing or unusable matrix ends the run early
 * with the output as it was created.
 */
#include "ui/graphics/filters/TransformMatrixFilter.h"

#include "ui/graphics/filters/TransformMatrixObject.h"

#include <algorithm>
#include <cmath>

namespace Quillmark::Graphics {

namespace {

constexpr const char8* kMatrix = "TransformMatrix";

} // namespace

void TransformMatrixFilter::declareParameters()
{
    addParameter(kMatrix, adoptRef<ITransformMatrix>(new TransformMatrixObject));
}

IPtr<IBitmap> TransformMatrixFilter::process()
{
    OPtr<IBitmap> output = createOutputBitmap();
    if (!output)
        return {};
    VariantValue value;
    getParameter(kMatrix, value, 0);
    OPtr<ITransformMatrix> matrix = adoptRef(queryInterfaceOf<ITransformMatrix>(value.type & VariantValue::kObject ? value.object : nullptr));
    double m[6];
    if (!matrix || matrix->getMatrix(m) != kResultOk)
        return output;
    // The inverse of the matrix samples the input for each output pixel.
    double determinant = m[0] * m[3] - m[1] * m[2];
    if (determinant == 0 || !std::isfinite(determinant))
        return output;
    // Forward, x' = m0 * x + m1 * y + m4 and y' = m2 * x + m3 * y + m5. For { 2, 0, 0, 2, 10, 0 }
    // the determinant is 4 and column = 0.5 * x - 5, so output x 12 reads input column 1.
    const double c[6] = {
        m[3] / determinant,
        -m[1] / determinant,
        -m[2] / determinant,
        m[0] / determinant,
        (m[5] * m[1] - m[4] * m[3]) / determinant,
        (m[4] * m[2] - m[5] * m[0]) / determinant,
    };
    BitmapPixelAccess source(inputBitmap(), 0);
    BitmapPixelAccess target(output, kLockWrite);
    if (!source.isLocked())
        return output;
    for (; target.pixel(); target.advance()) {
        double column = c[0] * target.x() + c[1] * target.y() + c[4];
        double row = c[2] * target.x() + c[3] * target.y() + c[5];
        // Tested before truncation, since -0.5 would otherwise become column 0. The negated form
        // also skips NaN.
        if (!(column >= 0 && row >= 0 && column < source.width() && row < source.height()))
            continue;
        const uint8* pixel = source.row(int32(row)) + size_t(column) * 4;
        std::copy(pixel, pixel + 4, target.pixel());
    }
    return output;
}

} // namespace Quillmark::Graphics
