#include "extension/masterunit/JMU_DisplayBitmap.h"

using namespace Quillmark;

namespace JMU {

namespace {

constexpr int32 kFileHeaderSize = 14;
constexpr int32 kInfoHeaderSize = 40;
// Black (all zero) first, then white; each entry blue, green, red and a zero.
constexpr int32 kWhiteEntry = kFileHeaderSize + kInfoHeaderSize + 4;
constexpr int32 kPixelsPerMetre = 3780;
constexpr int32 kPaletteColours = 2;

void putLittle16(uint8* at, uint32 value)
{
    at[0] = uint8(value);
    at[1] = uint8(value >> 8);
}

void putLittle32(uint8* at, uint32 value)
{
    putLittle16(at, value);
    putLittle16(at + 2, value >> 16);
}

} // namespace

JMU_DisplayBitmap::JMU_DisplayBitmap(KIV_Device* owner)
    : device(owner)
    , file {}
{
    // The file header (type, file size, pixel offset), then the info header by its fields'
    // offsets (its size, width, height, planes, bits per pixel, image size, resolution,
    // colours), then the palette; the pixels stay zero.
    uint8* at = file.data();
    at[0] = 'B';
    at[1] = 'M';
    putLittle32(at + 2, kFileSize);
    putLittle32(at + 10, kPixelOffset);
    putLittle32(at + kFileHeaderSize, kInfoHeaderSize);
    putLittle32(at + 18, kWidth);
    putLittle32(at + 22, kHeight);
    putLittle16(at + 26, 1);
    putLittle16(at + 28, 1);
    putLittle32(at + 34, kRowBytes * kHeight);
    putLittle32(at + 38, kPixelsPerMetre);
    putLittle32(at + 42, kPixelsPerMetre);
    putLittle32(at + 46, kPaletteColours);
    for (int32 channel = 0; channel < 3; ++channel)
        at[kWhiteEntry + channel] = 0xFF;
}

} // namespace JMU
