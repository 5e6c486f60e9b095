#include "extension/rfb/encoders/PixelFormat.h"

#include <bit>

namespace Quillmark::RFB {

namespace {

bool componentFits(int32 max, int32 shift, int32 bitsPerPixel)
{
    return max > 0 && shift >= 0 && shift + int32(std::bit_width(uint32(max))) <= bitsPerPixel;
}

} // namespace

bool PixelFormat::isServable() const
{
    if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 32)
        return false;
    if (depth < 1 || depth > bitsPerPixel)
        return false;
    if (!trueColour)
        return bitsPerPixel == 8;
    return componentFits(redMax, redShift, bitsPerPixel) && componentFits(greenMax, greenShift, bitsPerPixel)
        && componentFits(blueMax, blueShift, bitsPerPixel);
}

bool PixelFormat::operator==(const PixelFormat& other) const
{
    if (bitsPerPixel != other.bitsPerPixel || depth != other.depth || trueColour != other.trueColour)
        return false;
    if (bitsPerPixel != 8 && bigEndian != other.bigEndian)
        return false;
    if (!trueColour)
        return true;
    return redMax == other.redMax && greenMax == other.greenMax && blueMax == other.blueMax
        && redShift == other.redShift && greenShift == other.greenShift && blueShift == other.blueShift;
}

} // namespace Quillmark::RFB
