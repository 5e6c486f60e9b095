#include "extension/device/KIV_SmallDisplay.h"

#include "extension/device/KIV_Device.h"
#include "extension/device/KIV_EncodeBitmapFileData.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"

#include <cstring>

using namespace Quillmark;

namespace {

// The bitmap file's headers and colour table, little-endian: "BM", file size 530, pixel
// offset 62; info header of 40 bytes, 96 x 39 bottom-up, 1 plane, 1 bit, no compression,
// 468 bytes of pixels, 3780 pixels per metre both ways, 2 colours; black, then white.
constexpr uint8 kSmallDisplayHeaders[] = {
    'B', 'M', 0x12, 0x02, 0, 0, 0, 0, 0, 0, 0x3E, 0, 0, 0, // file header
    0x28, 0, 0, 0, 0x60, 0, 0, 0, 0x27, 0, 0, 0, 1, 0, 1, 0, // size, width, height, planes, bits
    0, 0, 0, 0, 0xD4, 0x01, 0, 0, 0xC4, 0x0E, 0, 0, 0xC4, 0x0E, 0, 0, // compression, image size, resolution
    2, 0, 0, 0, 0, 0, 0, 0, // colours used, important colours
    0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, // colour 0, colour 1
};
static_assert(sizeof(kSmallDisplayHeaders) == KIV_SmallDisplay::kFileHeaderSize + KIV_SmallDisplay::kPixelOffset);

bool fitsSmallDisplay(UBitmap& bitmap)
{
    return bitmap.getWidth() >= KIV_SmallDisplay::kWidth && bitmap.getHeight() >= KIV_SmallDisplay::kHeight;
}

} // namespace

KIV_SmallDisplay::KIV_SmallDisplay(KIV_Device* owner)
    : device(owner)
    , file {}
{
    std::memcpy(file.data(), kSmallDisplayHeaders, sizeof(kSmallDisplayHeaders));
}

void convertToMonoBitmap(KIV_SmallDisplay& display, UBitmap& bitmap)
{
    if (!fitsSmallDisplay(bitmap))
        return;
    BitmapPixelAccess access(bitmap.getImage(), 0);
    uint8* pixels = display.packedBitmap() + KIV_SmallDisplay::kPixelOffset;
    for (int32 outputRow = 0; outputRow < KIV_SmallDisplay::kHeight; ++outputRow) {
        const uint8* source = access.row(KIV_SmallDisplay::kHeight - 1 - outputRow);
        uint8* output = pixels + outputRow * KIV_SmallDisplay::kRowBytes;
        std::memset(output, 0, KIV_SmallDisplay::kRowBytes);
        if (!source)
            continue;
        for (int32 x = 0; x < KIV_SmallDisplay::kWidth; ++x) {
            const uint8* pixel = source + 4 * x;
            const bool lit = (pixel[access.red()] | pixel[access.green()] | pixel[access.blue()]) & 0x80;
            if (lit)
                output[x / 8] |= uint8(0x80 >> (x % 8));
        }
    }
}

void sendSmallDisplayBitmap(KIV_SmallDisplay& display, uint8 areaId, uint8 elementId, UBitmap& bitmap,
    uint8 useMonitor)
{
    if (!fitsSmallDisplay(bitmap))
        return;
    convertToMonoBitmap(display, bitmap);
    if (!display.device)
        return;
    KIV_EncodeBitmapFileData picture(areaId, elementId, display.packedBitmap(), KIV_SmallDisplay::kPackedSize);
    picture.send(display.device->communication(), display.device->deviceId(), useMonitor);
}
