#include "sim/masterunit/PanelRect.h"

#include <algorithm>

namespace sim {

PanelRect PanelRect::united(const PanelRect& other) const
{
    if (empty())
        return other;
    if (other.empty())
        return *this;
    const int left = std::min(x, other.x);
    const int top = std::min(y, other.y);
    return { left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top };
}

PanelRect PanelRect::clipped(int frameWidth, int frameHeight) const
{
    const int left = std::clamp(x, 0, frameWidth);
    const int top = std::clamp(y, 0, frameHeight);
    const int clippedRight = std::clamp(right(), left, frameWidth);
    const int clippedBottom = std::clamp(bottom(), top, frameHeight);
    return { left, top, clippedRight - left, clippedBottom - top };
}

bool PanelRect::overlaps(const PanelRect& other) const
{
    return !empty() && !other.empty() && x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
}

bool PanelRect::contains(const PanelRect& other) const
{
    return !other.empty() && x <= other.x && y <= other.y && other.right() <= right() && other.bottom() <= bottom();
}

} // namespace sim
