#include "extension/device/controls/KIV_SmallDisplay.h"

#include "extension/device/controls/IControlDevice.h"
#include "extension/device/encode/KIV_EncodeBitmapFileData.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

bool fitsSmallDisplay(UBitmap& bitmap, int32 left)
{
    return left >= 0 && bitmap.getWidth() - left >= KIV_SmallDisplay::kWidth
        && bitmap.getHeight() >= KIV_SmallDisplay::kHeight;
}

// The byte with its eight bits in the opposite order, for each byte.
constexpr std::array<uint8, 256> kDisplayBitsReversed = [] {
    std::array<uint8, 256> reversed {};
    for (uint32 byte = 0; byte < 256; ++byte) {
        uint32 bits = 0;
        for (uint32 bit = 0; bit < 8; ++bit)
            bits |= (byte >> bit & 1u) << (7 - bit);
        reversed[byte] = uint8(bits);
    }
    return reversed;
}();

// Byte byte of a row's 12: its eight pixels' words tested by lit, the leftmost in the top bit.
template<typename Lit>
uint8 packedDisplayByte(const uint8* source, int32 byte, const Lit& lit)
{
    uint32 bits = 0;
    for (int32 bit = 0; bit < 8; ++bit) {
        uint32 word = 0;
        std::memcpy(&word, source + 4 * (8 * byte + bit), sizeof(word));
        bits |= uint32(lit(word)) << bit;
    }
    return kDisplayBitsReversed[bits];
}

// Whether every one of the row's 96 pixels has full alpha.
bool isOpaqueDisplayRow(const uint8* source, uint32 alphaMask)
{
    uint32 opaque = alphaMask;
    for (int32 x = 0; x < KIV_SmallDisplay::kWidth; ++x) {
        uint32 word = 0;
        std::memcpy(&word, source + 4 * x, sizeof(word));
        opaque &= word;
    }
    return opaque == alphaMask;
}

// An opaque row into 12 bytes: a pixel is lit when one of the top bits is set in its word.
void packOpaqueDisplayRow(const uint8* source, uint32 topBits, uint8* output)
{
#if defined(__SSE2__)
    // Sixteen pixels at a time: each word's test against zero narrowed to a byte, whose top
    // bits give the pixels in order, the leftmost in the lowest bit.
    const __m128i top = _mm_set1_epi32(int32(topBits));
    const __m128i zero = _mm_setzero_si128();
    const auto unlit = [&](int32 x) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 4 * x));
        return _mm_cmpeq_epi32(_mm_and_si128(words, top), zero);
    };
    for (int32 x = 0; x < KIV_SmallDisplay::kWidth; x += 16) {
        const __m128i low = _mm_packs_epi32(unlit(x), unlit(x + 4));
        const __m128i high = _mm_packs_epi32(unlit(x + 8), unlit(x + 12));
        const auto lit = uint32(~_mm_movemask_epi8(_mm_packs_epi16(low, high)));
        output[x / 8] = kDisplayBitsReversed[lit & 0xFF];
        output[x / 8 + 1] = kDisplayBitsReversed[lit >> 8 & 0xFF];
    }
#else
    for (int32 byte = 0; byte < KIV_SmallDisplay::kRowBytes; ++byte)
        output[byte] = packedDisplayByte(source, byte, [topBits](uint32 word) { return (word & topBits) != 0; });
#endif
}

// One row of 96 pixels, stored with premultiplied alpha, into 12 bytes, the leftmost pixel in
// the top bit. An opaque pixel is lit by the top bit of a colour component. Elsewhere a
// component c of alpha a is ceil(c * 255 / a) without it, 128 or more when c * 255 exceeds
// 127 * a; a pixel of alpha 0 keeps its components, as if its alpha were 255.
void packDisplayRow(const uint8* source, const BitmapPixelAccess& access, uint8* output)
{
    // The shifts of the channels in a pixel's bytes read as a little-endian word.
    const uint32 red = 8u * access.red();
    const uint32 green = 8u * access.green();
    const uint32 blue = 8u * access.blue();
    const uint32 alpha = 8u * access.alpha();
    if (isOpaqueDisplayRow(source, 0xFFu << alpha)) {
        packOpaqueDisplayRow(source, 0x80u << red | 0x80u << green | 0x80u << blue, output);
        return;
    }
    const auto lit = [=](uint32 word) {
        const uint32 brightest = std::max({ word >> red & 0xFF, word >> green & 0xFF, word >> blue & 0xFF });
        const uint32 opacity = word >> alpha & 0xFF;
        return brightest * 255 > 127 * (opacity == 0 ? 255 : opacity);
    };
    for (int32 byte = 0; byte < KIV_SmallDisplay::kRowBytes; ++byte)
        output[byte] = packedDisplayByte(source, byte, lit);
}

// The packed bitmap as it is sent to the display's unit, when the display has a device and
// the unit was not sent the same one last on that session.
void sendSmallDisplayPixels(KIV_SmallDisplay& display, uint8 areaId, uint8 elementId, uint8 useMonitor)
{
    if (!display.device)
        return;
    const uint8* packed = display.packedBitmap();
    const std::optional<KIV_SmallDisplay::SentPixels>& sent = display.sentPixels;
    if (sent && sent->useMonitor == useMonitor && std::equal(sent->packed.begin(), sent->packed.end(), packed))
        return;
    KIV_EncodeBitmapFileData picture(areaId, elementId, packed, KIV_SmallDisplay::kPackedSize);
    picture.send(display.device->communication(), display.device->deviceId(), useMonitor);
    display.sentPixels.emplace();
    std::copy(packed, packed + KIV_SmallDisplay::kPackedSize, display.sentPixels->packed.begin());
    display.sentPixels->useMonitor = useMonitor;
}

// The rows of the bitmap's window at column left into the display's pixel bytes; the window
// fits the bitmap.
void convertDisplayRows(KIV_SmallDisplay& display, UBitmap& bitmap, int32 left, const SmallDisplayRows& rows)
{
    // The stored pixels are read as they are, so the lock converts nothing.
    BitmapPixelAccess access(bitmap.getImage(), Graphics::kLockPremultiplied);
    uint8* pixels = display.packedBitmap() + KIV_SmallDisplay::kPixelOffset;
    // The bitmap's rows read in the order they are stored, which the processor fetches ahead.
    for (int32 y = std::max(rows.top, 0); y < std::min(rows.bottom, KIV_SmallDisplay::kHeight); ++y) {
        const uint8* source = access.row(y);
        uint8* output = pixels + (KIV_SmallDisplay::kHeight - 1 - y) * KIV_SmallDisplay::kRowBytes;
        if (source)
            packDisplayRow(source + 4 * left, access, output);
        else
            std::memset(output, 0, KIV_SmallDisplay::kRowBytes);
    }
}

} // namespace

KIV_SmallDisplay::KIV_SmallDisplay(IControlDevice* owner)
    : device(owner)
    , file {}
{
    std::memcpy(file.data(), kSmallDisplayHeaders, sizeof(kSmallDisplayHeaders));
}

void convertToMonoBitmap(KIV_SmallDisplay& display, UBitmap& bitmap, int32 left)
{
    if (!fitsSmallDisplay(bitmap, left))
        return;
    display.shownPicture = nullptr;
    convertDisplayRows(display, bitmap, left, SmallDisplayRows());
}

void sendSmallDisplayBitmap(KIV_SmallDisplay& display, uint8 areaId, uint8 elementId, UBitmap& bitmap,
    uint8 useMonitor, int32 left)
{
    if (!fitsSmallDisplay(bitmap, left))
        return;
    convertToMonoBitmap(display, bitmap, left);
    sendSmallDisplayPixels(display, areaId, elementId, useMonitor);
}

void sendSmallDisplayPicture(KIV_SmallDisplay& display, uint8 areaId, uint8 elementId, UBitmap& picture,
    uint32 drawing, uint8 useMonitor, const SmallDisplayRows& changed)
{
    if (!fitsSmallDisplay(picture, 0))
        return;
    convertSmallDisplayPicture(display, picture, drawing, changed);
    sendSmallDisplayPixels(display, areaId, elementId, useMonitor);
}

void convertSmallDisplayPicture(
    KIV_SmallDisplay& display, UBitmap& picture, uint32 drawing, const SmallDisplayRows& changed)
{
    if (!fitsSmallDisplay(picture, 0) || (display.shownPicture == &picture && display.shownDrawing == drawing))
        return;
    const bool holdsTheOneBefore = display.shownPicture == &picture && display.shownDrawing + 1 == drawing;
    convertDisplayRows(display, picture, 0, holdsTheOneBefore ? changed : SmallDisplayRows());
    display.shownPicture = &picture;
    display.shownDrawing = drawing;
}
