#pragma once

#include "sim/masterunit/PanelRect.h"

#include <cstddef>
#include <vector>

namespace sim {

// A set of the panel's pixels, such as what changed since a viewer was last sent an update,
// as rectangles that do not overlap, in the order they were added: a rectangle added is cut
// around those it overlaps, and those it covers go. So an update of the set sends each
// changed pixel once and no pixel that did not change, as the framebuffer server sends its
// own changed region. Past kMaxRectangles it becomes its bounding rectangle, which keeps
// adding cheap and an update's count within its 16 bits.
class PanelRegion {
public:
    static constexpr std::size_t kMaxRectangles = 1024;

    bool empty() const { return m_rects.empty(); }
    const std::vector<PanelRect>& rectangles() const { return m_rects; }
    void add(const PanelRect& rect);
    void add(const PanelRegion& other);
    void clear() { m_rects.clear(); }

private:
    std::vector<PanelRect> m_rects;
};

} // namespace sim
