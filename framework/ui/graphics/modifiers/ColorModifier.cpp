/*
 * Runs colours through a modifier's transform and remembers results by ARGB value, so a repeated
 * colour skips the transform. Living modifiers enter a shared list on construction and leave it on
 * destruction, which lets one call flush them all. The static helpers clamp components before
 * setting a colour.
 */
#include "ui/graphics/modifiers/ColorModifier.h"

#include <algorithm>
#include <vector>

namespace Quillmark {

namespace {

// The living modifiers.
std::vector<ColorModifier*>& livingModifiers()
{
    static std::vector<ColorModifier*> modifiers;
    return modifiers;
}

constexpr int32 kHighestHue = 255;

int32 limitLevel(int32 level)
{
    return std::clamp(level, ColorModifier::kLowestLevel, ColorModifier::kHighestLevel);
}

} // namespace

ColorModifier::ColorModifier()
{
    livingModifiers().push_back(this);
}

ColorModifier::~ColorModifier()
{
    std::vector<ColorModifier*>& modifiers = livingModifiers();
    modifiers.erase(std::remove(modifiers.begin(), modifiers.end(), this), modifiers.end());
}

void ColorModifier::apply(UColor& colour)
{
    uint32 key = colour.toArgb();
    if (auto found = m_memo.find(key); found != m_memo.end()) {
        colour.setArgb(found->second);
        return;
    }
    UColor result(colour);
    transform(result);
    ++m_transformCount;
    // A full memo is emptied before the insert, which bounds its size; dropped colours are merely
    // transformed again.
    if (m_memo.size() >= kMemoCapacity)
        m_memo.clear();
    m_memo.emplace(key, result.toArgb());
    colour = result;
}

void ColorModifier::flushAll()
{
    // flush must not create or destroy a modifier, as that would change the list under this loop.
    for (ColorModifier* modifier : livingModifiers())
        modifier->flush();
}

void ColorModifier::setLimitedHSV(UColor& colour, int32 hue, int32 saturation, int32 value)
{
    colour.setHSV(std::clamp(hue, 0, kHighestHue), limitLevel(saturation), limitLevel(value));
}

void ColorModifier::setLimitedHSL(UColor& colour, int32 hue, int32 saturation, int32 lightness)
{
    colour.setHSL(std::clamp(hue, 0, kHighestHue), limitLevel(saturation), limitLevel(lightness));
}

int32 ColorModifier::getValue(const UColor& colour)
{
    uint32 argb = colour.toArgb();
    // Alpha is left out: 0xFF336699 gives 0x99, 153.
    return int32(std::max({ (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF }));
}

} // namespace Quillmark
