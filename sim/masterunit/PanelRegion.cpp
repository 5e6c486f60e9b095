#include "sim/masterunit/PanelRegion.h"

#include <algorithm>

namespace sim {

namespace {

// Appends the parts of piece that lie outside cut: the rows above and below it whole, and
// beside it to the left and right within its rows.
void appendOutside(const PanelRect& piece, const PanelRect& cut, std::vector<PanelRect>& out)
{
    if (!piece.overlaps(cut)) {
        out.push_back(piece);
        return;
    }
    const int top = std::max(piece.y, cut.y);
    const int bottom = std::min(piece.bottom(), cut.bottom());
    const PanelRect parts[] = {
        { piece.x, piece.y, piece.width, top - piece.y },
        { piece.x, top, cut.x - piece.x, bottom - top },
        { cut.right(), top, piece.right() - cut.right(), bottom - top },
        { piece.x, bottom, piece.width, piece.bottom() - bottom },
    };
    for (const PanelRect& part : parts) {
        if (!part.empty())
            out.push_back(part);
    }
}

} // namespace

void PanelRegion::add(const PanelRect& rect)
{
    if (rect.empty())
        return;
    std::erase_if(m_rects, [&rect](const PanelRect& kept) { return rect.contains(kept); });
    std::vector<PanelRect> pieces { rect };
    std::vector<PanelRect> outside;
    for (const PanelRect& kept : m_rects) {
        outside.clear();
        for (const PanelRect& piece : pieces)
            appendOutside(piece, kept, outside);
        pieces.swap(outside);
        if (pieces.empty())
            return;
    }
    m_rects.insert(m_rects.end(), pieces.begin(), pieces.end());
    if (m_rects.size() <= kMaxRectangles)
        return;
    PanelRect bounds;
    for (const PanelRect& kept : m_rects)
        bounds = bounds.united(kept);
    m_rects.assign(1, bounds);
}

void PanelRegion::add(const PanelRegion& other)
{
    for (const PanelRect& rect : other.m_rects)
        add(rect);
}

} // namespace sim
