/*
 * Scales a colour's saturation and value by two fixed factors and remembers each result under the
 * input's ARGB number, so a repeated colour skips the HSV work.
 */
#include "ui/graphics/caches/ColorAdjustCache.h"

#include <algorithm>

namespace Quillmark {

ColorAdjustCache::ColorAdjustCache(float saturationFactor, float valueFactor)
    : m_saturationFactor(saturationFactor)
    , m_valueFactor(valueFactor)
{
}

UColor ColorAdjustCache::adjust(const UColor& color)
{
    uint32 argb = color.getArgb();
    auto found = m_results.find(argb);
    if (found != m_results.end())
        return UColor(found->second);
    // Checked only after a miss: with 256 colours held, the next new one empties the map and
    // becomes its first entry.
    if (m_results.size() >= kCapacity)
        m_results.clear();
    UColor adjusted = compute(color);
    m_results.emplace(argb, adjusted.getArgb());
    return adjusted;
}

UColor ColorAdjustCache::compute(const UColor& color) const
{
    uint32 argb = color.getArgb();
    // The value is the largest of the three channels. With a factor of 1.5, a value of 200 gives
    // 300, held to 250; black gives 0, raised to 5.
    int32 value = int32(std::max({ argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF }));
    int32 saturation = std::clamp(int32(float(color.getSaturation()) * m_saturationFactor), kLowest, kHighest);
    value = std::clamp(int32(float(value) * m_valueFactor), kLowest, kHighest);
    UColor adjusted(color);
    adjusted.setHSV(color.getHue(), saturation, value);
    return adjusted;
}

} // namespace Quillmark
