#pragma once

#include "sim/common/MonoPicture.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace sim {

// A display bitmap as the extension sends it: the 40-byte header of a 96 x 39 1-bit bitmap,
// black and white, then the rows bottom first, the leftmost pixel in a byte's top bit; the
// pixels of the rectangle lit.
inline Bytes pictureBytes(int left, int top, int right, int bottom)
{
    Bytes bytes(MonoPicture::kBytes, 0);
    const std::vector<std::pair<std::size_t, std::uint32_t>> fields {
        { 0, 40 }, { 4, 96 }, { 8, 39 }, { 20, 468 }, { 24, 3780 }, { 28, 3780 }, { 32, 2 }, { 44, 0xFFFFFF }
    };
    for (const auto& [offset, value] : fields) {
        for (std::size_t index = 0; index < 4; ++index)
            bytes[offset + index] = std::uint8_t(value >> (8 * index));
    }
    bytes[12] = 1;
    bytes[14] = 1;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            bytes[48 + std::size_t(38 - y) * 12 + std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
    }
    return bytes;
}

} // namespace sim
