#include "extension/rfb/URegion.h"

#include <algorithm>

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

bool extentsContain(const Rect& outer, const Rect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right
        && outer.bottom >= inner.bottom;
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
    : TArray<Rect>(0, kRegionGrowth)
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

URegion& URegion::operator=(const URegion& other)
{
    if (this == &other)
        return *this;
    TArray<Rect>::assign(other.begin(), other.count());
    m_extents = other.m_extents;
    return *this;
}

void URegion::clear()
{
    removeAll();
    m_extents = Rect();
}

void URegion::setRect(const Rect& rect)
{
    clear();
    if (rect.isEmpty())
        return;
    add(rect);
    m_extents = rect;
}

URegion URegion::unite(const URegion& other) const
{
    URegion result(*this);
    result.uniteWith(other);
    return result;
}

void URegion::uniteWith(const URegion& other)
{
    if (other.isEmpty() || *this == other || (count() == 1 && extentsContain(m_extents, other.m_extents)))
        return;
    if (isEmpty() || (other.count() == 1 && extentsContain(other.m_extents, m_extents))) {
        *this = other;
        return;
    }
    const Rect extents = { std::min(m_extents.left, other.m_extents.left), std::min(m_extents.top, other.m_extents.top),
        std::max(m_extents.right, other.m_extents.right), std::max(m_extents.bottom, other.m_extents.bottom) };
    bandWalk(*this, other, uniteBands, copyBand, copyBand, m_walk);
    assign(m_walk);
    m_extents = extents;
}

URegion URegion::intersect(const URegion& other) const
{
    URegion result(*this);
    result.intersectWith(other);
    return result;
}

void URegion::intersectWith(const URegion& other)
{
    if (isEmpty() || other.isEmpty() || !m_extents.rectOverlap(other.m_extents)) {
        clear();
        return;
    }
    bandWalk(*this, other, intersectBands, nullptr, nullptr, m_walk);
    assign(m_walk);
    computeExtents();
}

URegion URegion::subtract(const URegion& other) const
{
    URegion result(*this);
    result.subtractFrom(other);
    return result;
}

void URegion::subtractFrom(const URegion& other)
{
    if (isEmpty() || other.isEmpty() || !m_extents.rectOverlap(other.m_extents))
        return;
    bandWalk(*this, other, subtractBands, copyBand, nullptr, m_walk);
    assign(m_walk);
    computeExtents();
}

void URegion::bandWalk(const URegion& a, const URegion& b, OverlapOp overlap, NonOverlapOp nonOverlapA,
    NonOverlapOp nonOverlapB, Rects& out)
{
    out.clear();
    out.reserve(size_t(a.count() + b.count()));
    const Rect* ra = a.begin();
    const Rect* rb = b.begin();
    int32 ybot = std::min(a.m_extents.top, b.m_extents.top);
    // The bands of one region that end above the other's first row are copied as they are,
    // in one block (or dropped, where the operation keeps no rows of that region alone), and
    // the walk starts after them; the band built next may still merge with the last of them.
    auto bandsAbove = [&](const Rect*& r, const Rect* end, int32 otherTop, NonOverlapOp op) {
        const Rect* first = r;
        r = std::partition_point(first, end, [otherTop](const Rect& rect) { return rect.bottom <= otherTop; });
        if (op)
            out.insert(out.end(), first, r);
    };
    bandsAbove(ra, a.end(), b.m_extents.top, nonOverlapA);
    bandsAbove(rb, b.end(), a.m_extents.top, nonOverlapB);
    size_t previousBand = out.size();
    while (previousBand > 0 && out[previousBand - 1].top == out.back().top)
        --previousBand;
    while (ra != a.end() && rb != b.end()) {
        const Band bandA { ra, bandEnd(ra, a.end()) };
        const Band bandB { rb, bandEnd(rb, b.end()) };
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
    rest(ra, a.end(), nonOverlapA);
    rest(rb, b.end(), nonOverlapB);
}

void URegion::assign(const Rects& rects)
{
    // A region that grows gets room for as many again; room that less than half of the
    // rectangles would use is given back, unless it is small.
    const int32 n = int32(rects.size());
    if (n > capacity() || std::max(n, kRegionKeptRoom) < capacity() / 2) {
        removeAll();
        setCapacity(n > capacity() ? 2 * n : n);
    }
    TArray<Rect>::assign(rects.data(), n);
}

void URegion::computeExtents()
{
    if (isEmpty()) {
        m_extents = Rect();
        return;
    }
    m_extents = at(0);
    for (const Rect& r : *this) {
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
    auto move = [dx, dy](Rect& r) { r = { r.left + dx, r.top + dy, r.right + dx, r.bottom + dy }; };
    for (Rect& r : *this)
        move(r);
    move(m_extents);
}

} // namespace Quillmark::RFB
