#include "extension/rfb/URegion.h"

#include "extension/rfb/URegionRooms.h"

#include <algorithm>
#include <limits>

namespace Quillmark::RFB {

namespace {

constexpr int32 kRegionGrowth = 10;
// The band walk gives back its room when less than half of it is used, unless the result
// is this small.
constexpr int32 kRegionKeptRoom = 4;

using Rects = URegion::Rects;
using Band = URegion::Band;

const Rect* bandEnd(const Rect* first, const Rect* end)
{
    const Rect* r = first;
    while (r != end && r->top == first->top)
        ++r;
    return r;
}

// The parts of area that cut leaves: up to four rectangles, put in pieces; answers how many.
int piecesOutside(const Rect& area, const Rect& cut, Rect pieces[4])
{
    if (area.isEmpty())
        return 0;
    if (!area.intersects(cut)) {
        pieces[0] = area;
        return 1;
    }
    int n = 0;
    auto put = [&](const Rect& r) {
        if (!r.isEmpty())
            pieces[n++] = r;
    };
    const int32 top = std::max(area.top, cut.top);
    const int32 bottom = std::min(area.bottom, cut.bottom);
    put({ area.left, area.top, area.right, cut.top });
    put({ area.left, cut.bottom, area.right, area.bottom });
    put({ area.left, top, cut.left, bottom });
    put({ cut.right, top, area.right, bottom });
    return n;
}

// The largest of the rectangles that make up the part of area outside a and b; empty when
// they cover it.
Rect largestOutside(const Rect& area, const Rect& a, const Rect& b)
{
    Rect largest;
    int64 largestArea = 0;
    Rect first[4];
    const int firstCount = piecesOutside(area, a, first);
    for (int i = 0; i < firstCount; ++i) {
        Rect second[4];
        const int secondCount = piecesOutside(first[i], b, second);
        for (int j = 0; j < secondCount; ++j) {
            const int64 pieceArea = int64(width(second[j])) * height(second[j]);
            if (pieceArea > largestArea) {
                largest = second[j];
                largestArea = pieceArea;
            }
        }
    }
    return largest;
}

// Merges the band that starts at current into the one that starts at previous when it
// continues it with the same edges; answers where the last band now starts.
size_t coalesce(Rects& out, size_t previous, size_t current)
{
    const size_t previousCount = current - previous;
    if (previousCount == 0 || out.size() - current != previousCount || out[previous].bottom != out[current].top)
        return current;
    for (size_t i = 0; i < previousCount; ++i) {
        if (out[previous + i].left != out[current + i].left || out[previous + i].right != out[current + i].right)
            return current;
    }
    const int32 bottom = out[current].bottom;
    for (size_t i = previous; i < current; ++i)
        out[i].bottom = bottom;
    out.resize(current);
    return previous;
}

void copyBand(Rects& out, Band band, int32 top, int32 bottom)
{
    if (bottom <= top)
        return;
    for (const Rect* r = band.begin; r != band.end; ++r)
        out.push_back({ r->left, top, r->right, bottom });
}

void uniteBands(Rects& out, Band a, Band b, int32 top, int32 bottom)
{
    const size_t bandStart = out.size();
    auto add = [&](const Rect& r) {
        if (out.size() > bandStart && out.back().right >= r.left) {
            out.back().right = std::max(out.back().right, r.right);
            return;
        }
        out.push_back({ r.left, top, r.right, bottom });
    };
    const Rect* ra = a.begin;
    const Rect* rb = b.begin;
    while (ra != a.end && rb != b.end)
        add(ra->left < rb->left ? *ra++ : *rb++);
    while (ra != a.end)
        add(*ra++);
    while (rb != b.end)
        add(*rb++);
}

void intersectBands(Rects& out, Band a, Band b, int32 top, int32 bottom)
{
    const Rect* ra = a.begin;
    const Rect* rb = b.begin;
    while (ra != a.end && rb != b.end) {
        const int32 left = std::max(ra->left, rb->left);
        const int32 right = std::min(ra->right, rb->right);
        if (right > left)
            out.push_back({ left, top, right, bottom });
        if (ra->right < rb->right) {
            ++ra;
        } else if (rb->right < ra->right) {
            ++rb;
        } else {
            ++ra;
            ++rb;
        }
    }
}

void subtractBands(Rects& out, Band a, Band b, int32 top, int32 bottom)
{
    const Rect* ra = a.begin;
    const Rect* rb = b.begin;
    int32 x = ra->left;
    auto nextA = [&] {
        ++ra;
        if (ra != a.end)
            x = ra->left;
    };
    while (ra != a.end && rb != b.end) {
        if (rb->right <= x) {
            ++rb; // wholly left of what is left of A's rectangle
        } else if (rb->left <= x) {
            // Covers A's rectangle from the current left edge on.
            x = rb->right;
            if (x >= ra->right)
                nextA();
            else
                ++rb;
        } else if (rb->left < ra->right) {
            out.push_back({ x, top, rb->left, bottom });
            x = rb->right;
            if (x >= ra->right)
                nextA();
            else
                ++rb;
        } else {
            if (ra->right > x)
                out.push_back({ x, top, ra->right, bottom });
            nextA();
        }
    }
    while (ra != a.end) {
        out.push_back({ x, top, ra->right, bottom });
        nextA();
    }
}

} // namespace

URegion::URegion()
    : m_rects(0, kRegionGrowth)
{
}

URegion::URegion(const Rect& rect)
    : URegion()
{
    setRect(rect);
}

URegion::URegion(const URegion& other)
    : URegion()
{
    *this = other;
}

URegion::~URegion()
{
    giveRoom();
}

URegion& URegion::operator=(const URegion& other)
{
    if (this == &other)
        return *this;
    takeRects(other.m_rects.begin(), other.m_rects.count());
    m_pending = other.m_pending;
    m_extents = other.m_extents;
    m_hole = other.m_hole;
    return *this;
}

int32 URegion::count() const
{
    settle();
    return m_rects.count();
}

const Rect& URegion::operator[](int32 index) const
{
    QM_ASSERT(index >= 0 && index < count(), "the index is that of a rectangle");
    return begin()[index];
}

const Rect* URegion::begin() const
{
    settle();
    return m_rects.begin();
}

const Rect* URegion::end() const
{
    settle();
    return m_rects.end();
}

void URegion::clear()
{
    m_rects.removeAll();
    m_pending.reset();
    m_extents = Rect();
    m_hole = Rect();
}

void URegion::setRect(Rect rect)
{
    clear();
    if (rect.isEmpty())
        return;
    m_rects.add(rect);
    m_extents = rect;
}

bool URegion::isSingle() const
{
    return m_pending.rects.empty() ? m_rects.count() == 1 : m_pending.single;
}

URegion URegion::unite(const URegion& other) const
{
    URegion result(*this);
    result.uniteWith(other);
    return result;
}

void URegion::uniteWith(const URegion& other)
{
    if (other.isEmpty())
        return;
    if (other.count() == 1) {
        uniteWithRect(other.m_rects.at(0));
        return;
    }
    settle();
    if (*this == other || (count() == 1 && m_extents.rectInside(other.m_extents)))
        return;
    if (isEmpty()) {
        *this = other;
        return;
    }
    walkUnion(other);
}

// The quick cases of a union are decided here, on what the pending unions leave; a union
// that would walk the bands is kept for the sweep, with the row its walk would end at: the
// walk merges alike bands above that row and leaves the bands below it as they are.
void URegion::uniteWithRect(const Rect& rect)
{
    QM_ASSERT(!rect.isEmpty(), "an empty rectangle makes an empty region");
    if (isEmpty() || rect.rectInside(m_extents)) {
        setRect(rect);
        return;
    }
    const bool single = isSingle();
    if (single && m_extents.rectInside(rect))
        return;
    Rect extents = m_extents;
    extents.join(rect);
    // A part of the extents that the union leaves out: what the rectangle leaves of the one
    // known, else a corner of the new extents outside both.
    Rect hole = largestOutside(m_hole, rect, Rect());
    if (hole.isEmpty())
        hole = largestOutside(extents, m_extents, rect);
    // Whether the union is one rectangle, which decides the quick case of the next one. Two
    // rectangles make one when they share their rows and meet; bands that end apart make
    // two; and a region with a hole is not one. Else only the bands tell.
    bool known = true;
    bool nowSingle = false;
    if (single)
        nowSingle = rect.top == m_extents.top && rect.bottom == m_extents.bottom && rect.left <= m_extents.right
            && rect.right >= m_extents.left;
    else
        known = rect.bottom != m_extents.bottom || !hole.isEmpty();
    const int32 walkedTo = std::min(m_extents.bottom, rect.bottom);
    std::vector<int32>& splits = m_pending.splits;
    while (!splits.empty() && splits.back() < walkedTo)
        splits.pop_back();
    splits.push_back(walkedTo);
    m_pending.single = nowSingle;
    m_pending.rects.push_back(rect);
    m_extents = extents;
    m_hole = hole;
    if (known)
        return;
    sweep();
    m_hole = m_rects.count() == 1 ? Rect() : findHole();
}

Rect URegion::findHole() const
{
    int32 above = m_extents.top;
    for (const Rect* r = m_rects.begin(); r != m_rects.end();) {
        const Rect* end = bandEnd(r, m_rects.end());
        if (r->top > above)
            return { m_extents.left, above, m_extents.right, r->top };
        int32 left = m_extents.left;
        for (const Rect* span = r; span != end; ++span) {
            if (span->left > left)
                return { left, r->top, span->left, r->bottom };
            left = span->right;
        }
        if (left < m_extents.right)
            return { left, r->top, m_extents.right, r->bottom };
        above = r->bottom;
        r = end;
    }
    return Rect();
}

// One sweep down the rows: at each row where a rectangle starts or ends, or a settled band
// does, the spans that the rectangles across it cover and the settled band there make the
// next band, which merges with the one above when alike, except at a pending split and at a
// settled band's own edge below every pending walk.
void URegion::sweep() const
{
    // One union waiting is the band walk's union with its rectangle: a region read after
    // every union takes the walk alone.
    if (m_pending.rects.size() == 1) {
        const URegion rect(m_pending.rects.front());
        m_pending.reset();
        bandWalk(*this, rect, uniteBands, copyBand, copyBand, *this);
        return;
    }
    constexpr int32 kNone = std::numeric_limits<int32>::max();
    const URegionRooms::WorkLease work;
    Rects& out = work->walk;
    RowCover& cover = work->cover;
    Rects& byTop = work->byTop;
    out.clear();
    cover.clear();
    byTop.assign(m_pending.rects.begin(), m_pending.rects.end());
    std::sort(byTop.begin(), byTop.end(),
        [](const Rect& a, const Rect& b) { return a.top < b.top || (a.top == b.top && a.left < b.left); });
    const Rect* starting = byTop.data();
    const Rect* const startingLast = starting + byTop.size();
    const Rect* settled = m_rects.begin();
    const Rect* settledEnd = m_rects.end();
    const Rect* settledBandEnd = settled == settledEnd ? settledEnd : bandEnd(settled, settledEnd);
    int32 settledBottom = std::numeric_limits<int32>::min();
    auto split = m_pending.splits.crbegin();
    int32 y = std::min(byTop.front().top, settled == settledEnd ? kNone : settled->top);
    // The row at which the first rectangle across the current one ends.
    int32 acrossEnd = kNone;
    size_t previousBand = 0;
    for (;;) {
        const Rect* const startingFirst = starting;
        for (; starting != startingLast && starting->top == y; ++starting)
            acrossEnd = std::min(acrossEnd, starting->bottom);
        while (settled != settledEnd && settled->bottom <= y) {
            settledBottom = settled->bottom;
            settled = settledBandEnd;
            settledBandEnd = settled == settledEnd ? settledEnd : bandEnd(settled, settledEnd);
        }
        Band band { nullptr, nullptr };
        int32 settledEdge = kNone;
        if (settled != settledEnd) {
            if (settled->top <= y) {
                band = { settled, settledBandEnd };
                settledEdge = settled->bottom;
            } else {
                settledEdge = settled->top;
            }
        }
        if (acrossEnd != kNone)
            acrossEnd = cover.takeIn(startingFirst, starting, y);
        const int32 next = std::min({ acrossEnd, settledEdge, starting == startingLast ? kNone : starting->top });
        if (next == kNone)
            break;
        const size_t current = out.size();
        if (band.begin)
            uniteBands(out, band, { cover.rects().data(), cover.rects().data() + cover.rects().size() }, y, next);
        else
            cover.appendSpans(out, y, next);
        if (out.size() != current) {
            while (split != m_pending.splits.crend() && *split < y)
                ++split;
            const bool settledSplit = band.begin && settled->top == y && settledBottom == y && y >= m_pending.splits.front();
            const bool apart = settledSplit || (split != m_pending.splits.crend() && *split == y);
            previousBand = apart ? current : coalesce(out, previousBand, current);
        }
        y = next;
    }
    takeRects(out.data(), int32(out.size()));
    m_pending.reset();
}

URegion URegion::intersect(const URegion& other) const
{
    URegion result;
    intersection(*this, other, result);
    return result;
}

void URegion::intersectWith(const URegion& other)
{
    intersection(*this, other, *this);
}

URegion URegion::subtract(const URegion& other) const
{
    URegion result;
    difference(*this, other, result);
    return result;
}

void URegion::subtractFrom(const URegion& other)
{
    difference(*this, other, *this);
}

void URegion::walkUnion(const URegion& other)
{
    Rect extents = m_extents;
    extents.join(other.m_extents);
    bandWalk(*this, other, uniteBands, copyBand, copyBand, *this);
    m_extents = extents;
    m_hole = Rect();
}

void URegion::intersection(const URegion& a, const URegion& b, URegion& result)
{
    if (a.isEmpty() || b.isEmpty() || !a.m_extents.rectOverlap(b.m_extents)) {
        result.clear();
        return;
    }
    bandWalk(a, b, intersectBands, nullptr, nullptr, result);
    result.computeExtents();
}

void URegion::difference(const URegion& a, const URegion& b, URegion& result)
{
    if (a.isEmpty() || b.isEmpty() || !a.m_extents.rectOverlap(b.m_extents)) {
        result = a;
        return;
    }
    bandWalk(a, b, subtractBands, copyBand, nullptr, result);
    result.computeExtents();
}

void URegion::bandWalk(const URegion& a, const URegion& b, OverlapOp overlap, NonOverlapOp nonOverlapA,
    NonOverlapOp nonOverlapB, const URegion& result)
{
    // The walk reads the settled bands.
    a.settle();
    b.settle();
    const URegionRooms::WorkLease work;
    Rects& out = work->walk;
    out.clear();
    out.reserve(size_t(a.m_rects.count() + b.m_rects.count()));
    const Rect* ra = a.m_rects.begin();
    const Rect* rb = b.m_rects.begin();
    const Rect* aEnd = a.m_rects.end();
    const Rect* bEnd = b.m_rects.end();
    int32 ybot = std::min(a.m_extents.top, b.m_extents.top);
    size_t previousBand = 0;
    // The bands of one region that end above the other's first row go to its callback whole
    // (or are dropped, where the operation keeps no rows of that region alone), each merging
    // with the one above when alike, and the walk starts after them.
    auto bandsAbove = [&](const Rect*& r, const Rect* end, int32 otherTop, NonOverlapOp op) {
        const Rect* first = r;
        r = std::partition_point(first, end, [otherTop](const Rect& rect) { return rect.bottom <= otherTop; });
        if (!op)
            return;
        for (const Rect* band = first; band != r;) {
            const Rect* next = bandEnd(band, r);
            const size_t current = out.size();
            out.insert(out.end(), band, next);
            previousBand = coalesce(out, previousBand, current);
            band = next;
        }
    };
    bandsAbove(ra, aEnd, b.m_extents.top, nonOverlapA);
    bandsAbove(rb, bEnd, a.m_extents.top, nonOverlapB);
    while (ra != aEnd && rb != bEnd) {
        const Band bandA { ra, bandEnd(ra, aEnd) };
        const Band bandB { rb, bandEnd(rb, bEnd) };
        size_t currentBand = out.size();
        int32 ytop = ra->top;
        if (ra->top < rb->top) {
            const int32 top = std::max(ra->top, ybot);
            const int32 bottom = std::min(ra->bottom, rb->top);
            if (nonOverlapA && top < bottom)
                nonOverlapA(out, bandA, top, bottom);
            ytop = rb->top;
        } else if (rb->top < ra->top) {
            const int32 top = std::max(rb->top, ybot);
            const int32 bottom = std::min(rb->bottom, ra->top);
            if (nonOverlapB && top < bottom)
                nonOverlapB(out, bandB, top, bottom);
            ytop = ra->top;
        }
        if (out.size() != currentBand)
            previousBand = coalesce(out, previousBand, currentBand);
        ybot = std::min(ra->bottom, rb->bottom);
        currentBand = out.size();
        if (ytop < ybot)
            overlap(out, bandA, bandB, ytop, ybot);
        if (out.size() != currentBand)
            previousBand = coalesce(out, previousBand, currentBand);
        if (ra->bottom == ybot)
            ra = bandA.end;
        if (rb->bottom == ybot)
            rb = bandB.end;
    }
    // What is left of one region: its first band may have begun above the walked rows; the
    // bands after it lie wholly below them and are copied as they are.
    auto rest = [&](const Rect* r, const Rect* end, NonOverlapOp op) {
        if (!op || r == end)
            return;
        const Band first { r, bandEnd(r, end) };
        op(out, first, std::max(r->top, ybot), r->bottom);
        out.insert(out.end(), first.end, end);
    };
    rest(ra, aEnd, nonOverlapA);
    rest(rb, bEnd, nonOverlapB);
    result.takeRects(out.data(), int32(out.size()));
}

void URegion::takeRects(const Rect* rects, int32 n) const
{
    // Room that less than half of the rectangles would use is given back, unless it is small.
    const int32 room = m_rects.capacity();
    if (n > room || std::max(n, kRegionKeptRoom) < room / 2) {
        giveRoom();
        int32 size = 0;
        std::unique_ptr<Rect[]> block = URegionRooms::shared().take(n, size);
        if (block)
            m_rects.adoptRoom(std::move(block), size);
        else
            m_rects.setCapacity(n);
    }
    m_rects.assign(rects, n);
}

void URegion::giveRoom() const
{
    int32 size = 0;
    std::unique_ptr<Rect[]> block = m_rects.releaseRoom(size);
    URegionRooms::shared().give(std::move(block), size);
}

void URegion::computeExtents()
{
    m_hole = Rect();
    if (isEmpty()) {
        m_extents = Rect();
        return;
    }
    m_extents = m_rects.at(0);
    for (const Rect& r : m_rects) {
        m_extents.left = std::min(m_extents.left, r.left);
        m_extents.top = std::min(m_extents.top, r.top);
        m_extents.right = std::max(m_extents.right, r.right);
        m_extents.bottom = std::max(m_extents.bottom, r.bottom);
    }
}

bool URegion::getRects(TArray<Rect>& out, bool leftToRight, bool topToBottom, int32 maxArea) const
{
    std::vector<Band> bands;
    for (const Rect* r = begin(); r != end();) {
        bands.push_back({ r, bandEnd(r, end()) });
        r = bands.back().end;
    }
    if (!topToBottom)
        std::reverse(bands.begin(), bands.end());
    auto put = [&](const Rect& r) {
        const int32 rows = maxArea > 0 ? maxArea / width(r) : 0;
        if (rows <= 0) {
            out.add(r);
            return;
        }
        for (int32 top = r.top; top < r.bottom; top += rows)
            out.add({ r.left, top, r.right, std::min(r.bottom, top + rows) });
    };
    for (const Band& band : bands) {
        if (leftToRight) {
            for (const Rect* r = band.begin; r != band.end; ++r)
                put(*r);
        } else {
            for (const Rect* r = band.end; r != band.begin;)
                put(*--r);
        }
    }
    return !out.isEmpty();
}

bool URegion::operator==(const URegion& other) const
{
    return count() == other.count() && m_extents == other.m_extents && std::equal(begin(), end(), other.begin());
}

bool URegion::containsPoint(const Point& point) const
{
    return std::any_of(begin(), end(), [&](const Rect& r) { return r.pointInside(point); });
}

bool URegion::containsRect(const Rect& rect) const
{
    return !rect.isEmpty() && URegion(rect).subtract(*this).isEmpty();
}

void URegion::translate(int32 dx, int32 dy)
{
    if (isEmpty())
        return;
    settle();
    auto move = [dx, dy](Rect& r) { r = { r.left + dx, r.top + dy, r.right + dx, r.bottom + dy }; };
    for (Rect& r : m_rects)
        move(r);
    move(m_extents);
    if (!m_hole.isEmpty())
        move(m_hole);
}

} // namespace Quillmark::RFB
