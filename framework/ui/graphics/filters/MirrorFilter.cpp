/*
 * Copies the input row by row into a new bitmap and flips on the way. A single flip is done in one
 * pass; for both, the first pass reverses the rows' pixels and a second swaps the output's rows in
 * place.
 */
#include "ui/graphics/filters/MirrorFilter.h"

#include <cstring>
#include <vector>

namespace Quillmark::Graphics {

namespace {

// Width 3 puts pixels 0, 1, 2 at 2, 1, 0. The two rows must not overlap.
void reversePixels(const uint8* source, uint8* target, int32 width)
{
    for (int32 x = 0; x < width; ++x)
        std::memcpy(target + size_t(width - 1 - x) * 4, source + size_t(x) * 4, 4);
}

} // namespace

void MirrorFilter::declareParameters()
{
    addParameter("horizontal", 1.0);
    addParameter("vertical", 0.0);
}

IPtr<IBitmap> MirrorFilter::process()
{
    bool horizontal = doubleParameter("horizontal") >= 0.5;
    bool vertical = doubleParameter("vertical") >= 0.5;
    IBitmap* input = inputBitmap();
    if (!horizontal && !vertical)
        return input;
    OPtr<IBitmap> output = createOutputBitmap();
    if (!output)
        return {};
    // Both sides are locked in the same premultiplied form, so bytes can be copied without
    // conversion.
    BitmapPixelAccess source(input, kLockPremultiplied);
    BitmapPixelAccess target(output, kLockPremultiplied | kLockWrite);
    if (!source.isLocked() || !target.isLocked())
        return output;
    int32 width = source.width();
    int32 height = source.height();
    size_t rowBytes = size_t(width) * 4;
    for (int32 y = 0; y < height; ++y) {
        // Rows change places here only for a purely vertical flip; with both flips that waits for
        // the swap below.
        uint8* to = target.row(horizontal || !vertical ? y : height - 1 - y);
        if (horizontal)
            reversePixels(source.row(y), to, width);
        else
            std::memcpy(to, source.row(y), rowBytes);
    }
    if (!horizontal || !vertical)
        return output;
    std::vector<uint8> buffer(size_t(target.rowBytes()));
    // Half the height is enough: of 5 rows, 0 and 4 then 1 and 3 trade places, and row 2 stays.
    for (int32 y = 0; y < height / 2; ++y) {
        uint8* top = target.row(y);
        uint8* bottom = target.row(height - 1 - y);
        std::memcpy(buffer.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, buffer.data(), rowBytes);
    }
    return output;
}

} // namespace Quillmark::Graphics
