/*
 * Compares whole 32-bit values on the mapPixels() walk, so with the defaults 0xFF000000 turns grey
 * while 0xFE000000, differing only in alpha, stays.
 */
#include "ui/graphics/filters/ReplaceColorFilter.h"

namespace Quillmark::Graphics {

void ReplaceColorFilter::declareParameters()
{
    addParameter("colorToReplace", int64(0xFF000000));
    addParameter("replaceColor", int64(0xFF808080));
}

IPtr<IBitmap> ReplaceColorFilter::process()
{
    uint32 from = integerParameter("colorToReplace");
    uint32 to = integerParameter("replaceColor");
    return mapPixels(0, kLockWrite, [from, to](uint32 argb) { return argb == from ? to : argb; });
}

} // namespace Quillmark::Graphics
