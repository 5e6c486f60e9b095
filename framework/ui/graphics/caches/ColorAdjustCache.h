#pragma once

#include "ui/graphics/types/UColor.h"

#include <unordered_map>

namespace Quillmark {

// Colours with their saturation and value scaled (HSV on the 0..255 scale, hue kept, both
// held within kLowest..kHighest), each worked out once per input colour and kept. The
// cache holds at most kCapacity colours; it starts again when full. Main thread only.
class ColorAdjustCache {
public:
    static constexpr int32 kLowest = 5;
    static constexpr int32 kHighest = 250;
    static constexpr size_t kCapacity = 256;

    ColorAdjustCache(float saturationFactor, float valueFactor);

    // The adjusted colour; alpha is kept.
    UColor adjust(const UColor& color);

private:
    UColor compute(const UColor& color) const;

    float m_saturationFactor;
    float m_valueFactor;
    std::unordered_map<uint32, uint32> m_results;
};

} // namespace Quillmark
