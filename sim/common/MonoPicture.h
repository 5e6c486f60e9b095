#pragma once

#include "sim/common/Bytes.h"

#include <bitset>
#include <optional>

namespace sim {

// A unit's 96 x 39 display picture as it travels: a 1-bit bitmap of 516 bytes (a 40-byte
// info header, two palette entries, 39 rows of 12 bytes stored bottom row first, the
// leftmost pixel in the top bit of a byte, bit 1 lit).
class MonoPicture {
public:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 39;
    static constexpr std::size_t kBytes = 516;

    MonoPicture() = default;
    // Empty when the bytes are not 516 or the header is not that of a 96 x 39 1-bit bitmap.
    static std::optional<MonoPicture> parse(const Bytes& bytes);

    // Top-left origin. Outside the picture nothing is lit.
    bool isLit(int x, int y) const;
    void setLit(int x, int y, bool lit);
    // Lit pixels in the rectangle [left, right) x [top, bottom), clipped to the picture.
    int litIn(int left, int top, int right, int bottom) const;
    int litCount() const { return static_cast<int>(m_pixels.count()); }

private:
    std::bitset<kWidth * kHeight> m_pixels;
};

} // namespace sim
