#include "extension/rfb/RowCover.h"

#include <algorithm>
#include <limits>

namespace Quillmark::RFB {

int32 RowCover::takeIn(const Rect* starting, const Rect* startingEnd, int32 top)
{
    m_next.resize(m_rects.size() + size_t(startingEnd - starting));
    Rect* kept = m_next.data();
    int32 nextEnd = std::numeric_limits<int32>::max();
    // Written in any case, kept only when across: no branch on the data.
    auto keep = [&](const Rect& r) {
        const bool across = r.bottom > top;
        *kept = r;
        kept += across;
        nextEnd = across ? std::min(nextEnd, r.bottom) : nextEnd;
    };
    auto r = m_rects.cbegin();
    for (const Rect* s = starting; s != startingEnd; ++s) {
        for (; r != m_rects.cend() && r->left <= s->left; ++r)
            keep(*r);
        keep(*s);
    }
    for (; r != m_rects.cend(); ++r)
        keep(*r);
    m_next.resize(size_t(kept - m_next.data()));
    m_rects.swap(m_next);
    return nextEnd;
}

// One pass without branches on the data: each rectangle either extends the open span or,
// past a gap, opens the next one, whose slot takes the open one until then.
void RowCover::appendSpans(std::vector<Rect>& out, int32 top, int32 bottom) const
{
    if (m_rects.empty())
        return;
    const size_t start = out.size();
    out.resize(start + m_rects.size());
    Rect* spans = out.data() + start;
    size_t open = 0;
    int32 left = m_rects.front().left, right = m_rects.front().right;
    for (const Rect& r : m_rects) {
        const bool gap = r.left > right;
        spans[open] = { left, top, right, bottom };
        open += gap;
        left = gap ? r.left : left;
        right = gap ? r.right : std::max(right, r.right);
    }
    spans[open++] = { left, top, right, bottom };
    out.resize(start + open);
}

} // namespace Quillmark::RFB
