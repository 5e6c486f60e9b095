#include "extension/rfb/encoders/ColourCube.h"

namespace Quillmark::RFB {

namespace {

uint16 intensityOfLevel(int32 level)
{
    constexpr int32 kFull = 65535;
    return uint16((level * kFull + (ColourCube::kLevels - 1) / 2) / (ColourCube::kLevels - 1));
}

} // namespace

ColourCube::ColourCube()
{
    for (int32 i = 0; i < kEntries; ++i)
        m_indices[size_t(i)] = uint8(i);
}

void ColourCube::getColour(int32 entry, uint16& red, uint16& green, uint16& blue) const
{
    if (entry < 0 || entry >= kEntries)
        return;
    red = intensityOfLevel(entry / kRedWeight);
    green = intensityOfLevel(entry / kGreenWeight % kLevels);
    blue = intensityOfLevel(entry % kLevels);
}

} // namespace Quillmark::RFB
