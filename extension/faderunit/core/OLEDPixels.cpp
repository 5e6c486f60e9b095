#include "extension/faderunit/core/OLEDPixels.h"

#include "platform/system/Assert.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"

#include <algorithm>
#include <bit>
#include <cstring>

using namespace Quillmark;

namespace JLU {

namespace {

// The bytes 0 and 2 of a number, each component of a pixel laid in 16 bits of its own; the
// rounding half (128) in each, and the bit above each byte, which a sum past 255 sets.
constexpr uint32 kAlternateBytes = 0x00FF00FF;
constexpr uint32 kRoundingHalves = 0x00800080;
constexpr uint32 kCarryBits = 0x00010001;
constexpr uint32 kFullByte = 0xFF;

// Where the alpha byte at the offset of a pixel's bytes lies in the pixel read as a number.
int32 alphaShift(uint8 alpha)
{
    return 8 * (std::endian::native == std::endian::little ? alpha : 3 - alpha);
}

// The pixel laid over the ground's pixel, both read as numbers: every component c of alpha a
// becomes c + ground * (255 - a) / 255, the product rounded, at most 255. Two components at a
// time, each in 16 bits of its own, without a branch: an empty pixel gives the ground and an
// opaque one itself, as they must.
uint32 laidPixel(uint32 pixel, uint32 ground, int32 alphaAt)
{
    const uint32 cover = kFullByte - ((pixel >> alphaAt) & kFullByte);
    const auto blend = [cover](uint32 lanes) {
        const uint32 product = lanes * cover + kRoundingHalves;
        return ((product + ((product >> 8) & kAlternateBytes)) >> 8) & kAlternateBytes;
    };
    const auto clamp = [](uint32 lanes) { return (lanes | (((lanes >> 8) & kCarryBits) * kFullByte)) & kAlternateBytes; };
    const uint32 even = clamp((pixel & kAlternateBytes) + blend(ground & kAlternateBytes));
    const uint32 odd = clamp(((pixel >> 8) & kAlternateBytes) + blend((ground >> 8) & kAlternateBytes));
    return even | odd << 8;
}

// The colour argb as the access stores it, read as a number.
uint32 groundPixel(const BitmapPixelAccess& access, uint32 argb)
{
    uint8 bytes[4];
    access.setArgb(bytes, argb);
    uint32 pixel = 0;
    std::memcpy(&pixel, bytes, sizeof(pixel));
    return pixel;
}

// Whether the pixels of the row from from up to to are clear: most rows of a text's picture
// are. The first one is, and every one equals the one after it, which one comparison of
// the span's bytes with themselves a pixel on tells.
bool spanIsClear(const uint8* row, int32 from, int32 to)
{
    if (from >= to)
        return true;
    uint32 first = 0;
    std::memcpy(&first, row + 4 * from, sizeof(first));
    return first == 0 && std::memcmp(row + 4 * from, row + 4 * (from + 1), 4 * size_t(to - from - 1)) == 0;
}

} // namespace

OPtr<UBitmap> oledLaidOnGround(UBitmap& bitmap, uint32 argb)
{
    OPtr<UBitmap> laidBitmap = adoptRef(new UBitmap(Point(bitmap.getWidth(), bitmap.getHeight()), 0));
    BitmapPixelAccess from(bitmap.getImage(), Graphics::kLockPremultiplied);
    BitmapPixelAccess to(laidBitmap->getImage(), Graphics::kLockWrite | Graphics::kLockPremultiplied);
    const uint32 ground = groundPixel(to, argb);
    const int32 alphaAt = alphaShift(from.alpha());
    const int32 width = std::min(from.width(), to.width());
    for (int32 y = 0; y < std::min(from.height(), to.height()); ++y) {
        const uint8* row = from.row(y);
        uint8* laid = to.row(y);
        for (int32 x = 0; row && laid && x < width; ++x) {
            uint32 pixel = 0;
            std::memcpy(&pixel, row + 4 * x, sizeof(pixel));
            pixel = laidPixel(pixel, ground, alphaAt);
            std::memcpy(laid + 4 * x, &pixel, sizeof(pixel));
        }
    }
    return laidBitmap;
}

void oledReadPixels(const BitmapPixelAccess& access, const Rect& source, std::vector<uint32>& pixels)
{
    QM_ASSERT(source.left >= 0 && source.top >= 0 && source.right <= access.width()
            && source.bottom <= access.height() && !source.isEmpty(),
        "the pixels read lie inside the bitmap");
    const auto width = size_t(source.right - source.left);
    pixels.resize(width * size_t(source.bottom - source.top));
    uint32* to = pixels.data();
    for (int32 y = source.top; y < source.bottom; ++y, to += width) {
        if (const uint8* row = access.row(y))
            std::memcpy(to, row + 4 * source.left, 4 * width);
    }
}

void oledLayOnGround(
    std::span<const uint32> pixels, const BitmapPixelAccess& format, uint32 argb, std::vector<uint32>& laid)
{
    const uint32 ground = groundPixel(format, argb);
    const int32 alphaAt = alphaShift(format.alpha());
    laid.resize(pixels.size());
    for (size_t index = 0; index < pixels.size(); ++index)
        laid[index] = laidPixel(pixels[index], ground, alphaAt);
}

void oledWritePixels(std::span<const uint32> pixels, int32 width, BitmapPixelAccess& access, const Point& at)
{
    QM_ASSERT(width > 0 && pixels.size() % size_t(width) == 0, "the pixels are whole rows of the width");
    const auto height = int32(pixels.size() / size_t(width));
    const int32 left = std::max(at.x, 0);
    const int32 right = std::min(at.x + width, access.width());
    const int32 top = std::max(at.y, 0);
    const int32 bottom = std::min(at.y + height, access.height());
    for (int32 y = top; left < right && y < bottom; ++y) {
        if (uint8* row = access.row(y))
            std::memcpy(row + 4 * left, pixels.data() + size_t(y - at.y) * size_t(width) + (left - at.x),
                4 * size_t(right - left));
    }
}

void oledCopyPixels(UBitmap& bitmap, const Rect& source, UBitmap& picture, const Point& at)
{
    BitmapPixelAccess from(bitmap.getImage(), Graphics::kLockPremultiplied);
    BitmapPixelAccess to(picture.getImage(), Graphics::kLockWrite | Graphics::kLockPremultiplied);
    // The picture's columns and rows that both bitmaps hold.
    const int32 offsetX = at.x - source.left;
    const int32 offsetY = at.y - source.top;
    const int32 left = std::max(at.x, 0);
    const int32 right = std::min({ at.x + source.right - source.left, from.width() + offsetX, to.width() });
    const int32 top = std::max(at.y, 0);
    const int32 bottom = std::min({ at.y + source.bottom - source.top, from.height() + offsetY, to.height() });
    for (int32 y = top; left < right && y < bottom; ++y) {
        const uint8* row = from.row(y - offsetY);
        uint8* laid = to.row(y);
        if (row && laid)
            std::memcpy(laid + 4 * left, row + 4 * (left - offsetX), 4 * size_t(right - left));
    }
}

Rect oledInkedArea(UBitmap& bitmap)
{
    BitmapPixelAccess access(bitmap.getImage(), Graphics::kLockPremultiplied);
    const int32 width = access.width();
    Rect inked(width, access.height(), 0, 0);
    for (int32 y = 0; y < access.height(); ++y) {
        const uint8* row = access.row(y);
        if (!row || spanIsClear(row, 0, width))
            continue;
        const auto pixelAt = [row](int32 x) {
            uint32 pixel = 0;
            std::memcpy(&pixel, row + 4 * x, sizeof(pixel));
            return pixel;
        };
        // The inked ends are sought only where they would widen what is inked so far.
        int32 left = inked.left;
        if (!spanIsClear(row, 0, inked.left)) {
            left = 0;
            while (pixelAt(left) == 0)
                ++left;
        }
        int32 right = inked.right;
        if (!spanIsClear(row, inked.right, width)) {
            right = width;
            while (pixelAt(right - 1) == 0)
                --right;
        }
        inked.left = std::min(inked.left, left);
        inked.top = std::min(inked.top, y);
        inked.right = std::max(inked.right, right);
        inked.bottom = y + 1;
    }
    return inked.isEmpty() ? Rect() : inked;
}

void oledFillPixels(UBitmap& picture, const Rect& rect, uint32 argb)
{
    if (rect.isEmpty())
        return;
    BitmapPixelAccess access(picture.getImage(), Graphics::kLockWrite | Graphics::kLockPremultiplied);
    uint8 bytes[4];
    access.setArgb(bytes, argb);
    uint32 pixel = 0;
    std::memcpy(&pixel, bytes, sizeof(pixel));
    const int32 left = std::clamp(rect.left, 0, access.width());
    const int32 right = std::clamp(rect.right, left, access.width());
    const int32 top = std::clamp(rect.top, 0, access.height());
    const int32 bottom = std::clamp(rect.bottom, top, access.height());
    uint8* first = top < bottom ? access.row(top) : nullptr;
    if (!first)
        return;
    // The first row's span filled pixel by pixel, the rows below copied from it.
    first += 4 * left;
    const size_t spanBytes = 4 * size_t(right - left);
    for (size_t offset = 0; offset < spanBytes; offset += sizeof(pixel))
        std::memcpy(first + offset, &pixel, sizeof(pixel));
    const int32 stride = access.rowBytes();
    for (int32 y = top + 1; y < bottom; ++y)
        std::memcpy(first + std::ptrdiff_t(y - top) * stride, first, spanBytes);
}

void oledFillPixelsOutside(UBitmap& picture, const Rect& rect, const Rect& kept, uint32 argb)
{
    if (!rect.intersects(kept)) {
        oledFillPixels(picture, rect, argb);
        return;
    }
    // The rows above and below kept, then left and right of it in its rows.
    const int32 top = std::max(rect.top, kept.top);
    const int32 bottom = std::min(rect.bottom, kept.bottom);
    oledFillPixels(picture, Rect(rect.left, rect.top, rect.right, top), argb);
    oledFillPixels(picture, Rect(rect.left, bottom, rect.right, rect.bottom), argb);
    oledFillPixels(picture, Rect(rect.left, top, kept.left, bottom), argb);
    oledFillPixels(picture, Rect(kept.right, top, rect.right, bottom), argb);
}

} // namespace JLU
