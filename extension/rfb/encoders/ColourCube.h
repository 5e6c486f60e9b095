#pragma once

#include "base/core/object/Types.h"

#include <array>

namespace Quillmark::RFB {

// The colour map of 6 x 6 x 6 levels that clients with an 8-bit colour map get: entry
// (r x 6 + g) x 6 + b holds the levels r, g, b, each level k the 16-bit intensity
// (k x 65535 + 2) / 5. Its index table maps a cube entry to its colour-map index (0 to 215
// in order).
class ColourCube {
public:
    static constexpr int32 kLevels = 6;
    static constexpr int32 kEntries = kLevels * kLevels * kLevels;
    static constexpr int32 kRedWeight = kLevels * kLevels;
    static constexpr int32 kGreenWeight = kLevels;

    ColourCube();
    virtual ~ColourCube() = default;

    // The 16-bit colour of the entry; an entry beyond the last leaves the three alone.
    virtual void getColour(int32 entry, uint16& red, uint16& green, uint16& blue) const;
    const std::array<uint8, kEntries>& indices() const { return m_indices; }

private:
    std::array<uint8, kEntries> m_indices;
};

} // namespace Quillmark::RFB
