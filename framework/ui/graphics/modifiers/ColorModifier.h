#pragma once

#include "ui/graphics/types/UColor.h"

#include <unordered_map>

namespace Quillmark {

// Turns a colour into a related one (a paler or brighter shade, a fixed saturation, an
// inverted lightness) and remembers each result under its input colour, so that a repeated
// colour costs one lookup. The memo holds at most kMemoCapacity results and is emptied when
// it is full; results are the same with or without it. Every living modifier is on one
// list, which flushAll empties. UI thread only.
class ColorModifier {
public:
    static constexpr size_t kMemoCapacity = 4096;

    ColorModifier(const ColorModifier&) = delete;
    ColorModifier& operator=(const ColorModifier&) = delete;
    virtual ~ColorModifier();

    // colour becomes the modified colour, alpha kept.
    void apply(UColor& colour);
    // Forgets the remembered results.
    void flush() { m_memo.clear(); }
    size_t getMemoSize() const { return m_memo.size(); }
    // Times apply computed a result instead of taking it from the memo.
    int32 getTransformCount() const { return m_transformCount; }

    // Empties the memo of every modifier.
    static void flushAll();

    // The lower and upper limits of every saturation, value and lightness set.
    static constexpr int32 kLowestLevel = 5;
    static constexpr int32 kHighestLevel = 250;

protected:
    ColorModifier();

    // Computes the modified colour in place, alpha kept.
    virtual void transform(UColor& colour) = 0;

    // The colour set from the hue and the levels, limited as every modifier limits them.
    static void setLimitedHSV(UColor& colour, int32 hue, int32 saturation, int32 value);
    static void setLimitedHSL(UColor& colour, int32 hue, int32 saturation, int32 lightness);
    // V of the HSV analysis: the largest 8-bit channel.
    static int32 getValue(const UColor& colour);

private:
    std::unordered_map<uint32, uint32> m_memo;
    int32 m_transformCount = 0;
};

} // namespace Quillmark
