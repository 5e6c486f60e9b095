/*
 * Turns a fixed-size 1-bit bitmap into a grid of lit pixels, then answers questions about single
 * pixels and rectangles. parse checks size and header before it copies the pixels through setLit.
 */
#include "sim/common/MonoPicture.h"

#include <algorithm>

namespace sim {

namespace {

constexpr std::size_t kHeaderBytes = 40;
constexpr std::size_t kPixelOffset = 48;
constexpr std::size_t kRowBytes = 12;

std::uint32_t littleEndian32(const Bytes& bytes, std::size_t offset)
{
    return std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 | std::uint32_t(bytes[offset + 2]) << 16
        | std::uint32_t(bytes[offset + 3]) << 24;
}

} // namespace

std::optional<MonoPicture> MonoPicture::parse(const Bytes& bytes)
{
    // The size is tested first, so the header reads behind it stay inside the bytes.
    if (bytes.size() != kBytes || littleEndian32(bytes, 0) != kHeaderBytes || littleEndian32(bytes, 4) != kWidth
        || littleEndian32(bytes, 8) != kHeight || bytes[12] != 1 || bytes[14] != 1)
        return std::nullopt;
    MonoPicture picture;
    for (int y = 0; y < kHeight; ++y) {
        // Rows are flipped: y 0 lies at 48 + 38 * 12 = 504, y 38 at 48.
        const std::size_t row = kPixelOffset + std::size_t(kHeight - 1 - y) * kRowBytes;
        for (int x = 0; x < kWidth; ++x)
            picture.setLit(x, y, bytes[row + std::size_t(x / 8)] & (0x80 >> (x % 8)));
    }
    return picture;
}

bool MonoPicture::isLit(int x, int y) const
{
    // Without the range test, x 96 in row 0 would read bit 96, the first pixel of row 1.
    return x >= 0 && x < kWidth && y >= 0 && y < kHeight && m_pixels.test(std::size_t(y * kWidth + x));
}

void MonoPicture::setLit(int x, int y, bool lit)
{
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
        m_pixels.set(std::size_t(y * kWidth + x), lit);
}

int MonoPicture::litIn(int left, int top, int right, int bottom) const
{
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, kHeight); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, kWidth); ++x)
            count += isLit(x, y) ? 1 : 0;
    }
    return count;
}

} // namespace sim
