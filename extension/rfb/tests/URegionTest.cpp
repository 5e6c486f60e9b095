/*
 * Checks region arithmetic three ways: against hand-written tables, against pixel maps of random
 * sets, and against a plain reference implementation of the union. The helpers turn rectangle
 * lists into regions and back, and compare them as text so that a failure prints both lists. Since
 * several rectangle lists can cover the same pixels, expectBanded checks the form of a result
 * separately from its content. The random tests use fixed seeds, so a failing round can be run
 * again.
 */
#include "extension/rfb/URegion.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace Quillmark;
using Quillmark::RFB::URegion;

namespace {

using RectList = std::vector<Rect>;

// Folds the list through uniteWith, so the rectangles may overlap and come in any order. Nothing
// reads the region on the way, which leaves deferred unions pending for the caller to meet.
URegion regionOf(const RectList& rects)
{
    URegion region;
    for (const Rect& r : rects)
        region.uniteWith(URegion(r));
    return region;
}

RectList rectsOf(const URegion& region)
{
    return RectList(region.begin(), region.end());
}

// Keeps the order of the rectangles, so two lists that cover the same area in another order or
// division compare as different.
std::string described(const RectList& rects)
{
    std::string text;
    for (const Rect& r : rects)
        text += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
            + std::to_string(r.bottom) + ")";
    return text;
}

// Checks the band rules: no empty rectangles, bands sorted and apart, rectangles of a
// band sorted and apart, extents the bounding box.
void expectBanded(const URegion& region)
{
    const RectList rects = rectsOf(region);
    // Stays the zero rectangle when the loop finds nothing, which is what an empty region's
    // extents have to equal.
    Rect bounds;
    for (size_t i = 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_FALSE(r.isEmpty()) << described(rects);
        if (i == 0) {
            bounds = r;
        } else {
            const Rect& p = rects[i - 1];
            // An equal top means the same band, so the bottoms must agree too. The strict
            // comparison of right and left demands a gap: spans that merely touch should have been
            // joined into one.
            if (p.top == r.top) {
                EXPECT_EQ(p.bottom, r.bottom) << described(rects);
                EXPECT_LT(p.right, r.left) << described(rects);
            } else {
                // Equality is allowed here, as bands may touch without being merged.
                EXPECT_LE(p.bottom, r.top) << described(rects);
            }
            bounds = { std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                std::max(bounds.bottom, r.bottom) };
        }
    }
    EXPECT_EQ(region.extents(), bounds) << described(rects);
}

TEST(URegion, OperationTable)
{
    enum Op { kUnite,
        kIntersect,
        kSubtract };
    struct Case {
        const char* name;
        Op op;
        RectList a;
        RectList b;
        RectList expected;
    };
    // The expected lists run by band from the top, then from left to right, since they are
    // compared as text. In the second case rows 0 to 5 and 5 to 10 both span 0 to 10 and merge,
    // but rows 10 to 15 are left over from b alone and are appended as they are, so two rectangles
    // remain. In the diagonal case rows 0 to 5 belong to a, rows 5 to 10 span 0 to 15, and rows 10
    // to 15 belong to b.
    const Case cases[] = {
        { "touching in one band merge", kUnite, { { 0, 0, 10, 10 } }, { { 10, 0, 20, 10 } }, { { 0, 0, 20, 10 } } },
        { "overlapping rows coalesce, the rows below stay apart", kUnite, { { 0, 0, 10, 10 } }, { { 0, 5, 10, 15 } },
            { { 0, 0, 10, 10 }, { 0, 10, 10, 15 } } },
        { "touching bands stay two", kUnite, { { 0, 0, 10, 10 } }, { { 0, 10, 10, 20 } },
            { { 0, 0, 10, 10 }, { 0, 10, 10, 20 } } },
        { "diagonal overlap gives three bands", kUnite, { { 0, 0, 10, 10 } }, { { 5, 5, 15, 15 } },
            { { 0, 0, 10, 5 }, { 0, 5, 15, 10 }, { 5, 10, 15, 15 } } },
        { "apart in one band", kUnite, { { 0, 0, 10, 10 } }, { { 20, 0, 30, 10 } },
            { { 0, 0, 10, 10 }, { 20, 0, 30, 10 } } },
        { "a covering rectangle wins", kUnite, { { 2, 2, 4, 4 }, { 6, 6, 8, 8 } }, { { 0, 0, 10, 10 } },
            { { 0, 0, 10, 10 } } },
        { "with the empty region", kUnite, {}, { { 1, 2, 3, 4 } }, { { 1, 2, 3, 4 } } },
        { "touching edges meet in nothing", kIntersect, { { 0, 0, 10, 10 } }, { { 10, 0, 20, 10 } }, {} },
        { "overlap", kIntersect, { { 0, 0, 10, 10 } }, { { 5, 5, 15, 15 } }, { { 5, 5, 10, 10 } } },
        { "apart", kIntersect, { { 0, 0, 10, 10 } }, { { 20, 20, 30, 30 } }, {} },
        { "a frame and its hole", kIntersect, { { 0, 0, 10, 2 }, { 0, 2, 2, 8 }, { 8, 2, 10, 8 }, { 0, 8, 10, 10 } },
            { { 1, 1, 9, 9 } }, { { 1, 1, 9, 2 }, { 1, 2, 2, 8 }, { 8, 2, 9, 8 }, { 1, 8, 9, 9 } } },
        { "a hole", kSubtract, { { 0, 0, 10, 10 } }, { { 2, 2, 8, 8 } },
            { { 0, 0, 10, 2 }, { 0, 2, 2, 8 }, { 8, 2, 10, 8 }, { 0, 8, 10, 10 } } },
        { "all of it", kSubtract, { { 0, 0, 10, 10 } }, { { 0, 0, 10, 10 } }, {} },
        { "the left half", kSubtract, { { 0, 0, 10, 10 } }, { { -5, -5, 5, 15 } }, { { 5, 0, 10, 10 } } },
        { "a middle strip splits a band", kSubtract, { { 0, 0, 10, 4 } }, { { 3, 0, 6, 4 } },
            { { 0, 0, 3, 4 }, { 6, 0, 10, 4 } } },
        { "touching leaves it whole", kSubtract, { { 0, 0, 10, 10 } }, { { 10, 0, 20, 10 } }, { { 0, 0, 10, 10 } } },
    };
    for (const Case& c : cases) {
        const URegion a = regionOf(c.a);
        const URegion b = regionOf(c.b);
        const URegion result = c.op == kUnite ? a.unite(b) : c.op == kIntersect ? a.intersect(b)
                                                                                : a.subtract(b);
        EXPECT_EQ(described(rectsOf(result)), described(c.expected)) << c.name;
        expectBanded(result);
    }
    // A hole in the middle does not shrink the bounding box: the frame around it still reaches all
    // four sides.
    EXPECT_EQ(regionOf({ { 0, 0, 10, 10 } }).subtract(URegion(Rect(2, 2, 8, 8))).extents(), Rect(0, 0, 10, 10));
}

TEST(URegion, EmptyRegionsHaveZeroExtents)
{
    // Zero width with a height of 4 counts as empty, and its position must not survive in the
    // extents.
    EXPECT_TRUE(URegion(Rect(5, 5, 5, 9)).isEmpty());
    EXPECT_EQ(URegion(Rect(5, 5, 5, 9)).extents(), Rect());
    const URegion gone = URegion(Rect(1, 1, 4, 4)).subtract(URegion(Rect(0, 0, 5, 5)));
    EXPECT_TRUE(gone.isEmpty());
    EXPECT_EQ(gone.extents(), Rect());
    URegion set(Rect(1, 1, 2, 2));
    // Setting an empty rectangle has to clear what the region held, extents included.
    set.setRect(Rect(3, 3, 3, 3));
    EXPECT_TRUE(set.isEmpty());
    EXPECT_EQ(set.extents(), Rect());
}

TEST(URegion, GetRectsWalksBothWaysAndCutsStrips)
{
    // Two bands: (0,0,4,2) (6,0,8,2), then (0,2,8,5).
    const URegion region = regionOf({ { 0, 0, 4, 2 }, { 6, 0, 8, 2 }, { 0, 2, 8, 5 } });
    // An ASSERT, because region[2] below needs three rectangles to exist.
    ASSERT_EQ(region.count(), 3);
    EXPECT_EQ(region[2], Rect(0, 2, 8, 5));
    struct Walk {
        bool leftToRight;
        bool topToBottom;
        RectList expected;
    };
    // The two flags act independently: one reverses the order within a band, the other the order
    // of the bands. With right to left and top to bottom, (6,0,8,2) comes before (0,0,4,2), yet
    // both still precede the lower band.
    const Walk walks[] = {
        { true, true, { { 0, 0, 4, 2 }, { 6, 0, 8, 2 }, { 0, 2, 8, 5 } } },
        { false, true, { { 6, 0, 8, 2 }, { 0, 0, 4, 2 }, { 0, 2, 8, 5 } } },
        { true, false, { { 0, 2, 8, 5 }, { 0, 0, 4, 2 }, { 6, 0, 8, 2 } } },
        { false, false, { { 0, 2, 8, 5 }, { 6, 0, 8, 2 }, { 0, 0, 4, 2 } } },
    };
    for (const Walk& walk : walks) {
        TArray<Rect> out;
        // A last argument of 0 leaves the rectangles uncut.
        EXPECT_TRUE(region.getRects(out, walk.leftToRight, walk.topToBottom, 0));
        EXPECT_EQ(described(RectList(out.begin(), out.end())), described(walk.expected));
    }
    TArray<Rect> strips;
    // With a limit of 16, a rectangle 8 wide is cut every 2 rows (8 * 2 = 16), so 5 rows give
    // strips of 2, 2 and 1.
    EXPECT_TRUE(URegion(Rect(0, 0, 8, 5)).getRects(strips, true, true, 16));
    EXPECT_EQ(described(RectList(strips.begin(), strips.end())), described({ { 0, 0, 8, 2 }, { 0, 2, 8, 4 }, { 0, 4, 8, 5 } }));
    TArray<Rect> whole;
    // A limit of 4 is less than one row of 8, and the rectangle then comes back whole instead of
    // being cut within a row.
    EXPECT_TRUE(URegion(Rect(0, 0, 8, 5)).getRects(whole, true, true, 4));
    EXPECT_EQ(whole.count(), 1);
    TArray<Rect> none;
    EXPECT_FALSE(URegion().getRects(none, true, true, 0));
}

// An operation of a region with itself gives what it gives with a copy: union and
// intersection the region, difference nothing. The region's own rectangles are the other
// operand, also while unions wait to be swept in.
TEST(URegion, OperationsWithItselfMatchThoseWithACopy)
{
    struct Shape {
        const char* name;
        RectList rects;
    };
    const Shape shapes[] = {
        { "one rectangle", { { 2, 3, 9, 7 } } },
        { "two bands", { { 0, 0, 4, 2 }, { 1, 2, 8, 5 } } },
        { "apart in one band", { { 0, 0, 4, 4 }, { 6, 0, 9, 4 } } },
        { "empty", {} },
    };
    for (const Shape& shape : shapes) {
        const URegion original = regionOf(shape.rects);
        const std::string expected = described(rectsOf(original));
        // Built anew for each operation rather than copied from original, which has already been
        // read, so that the operation starts on a region whose unions may still be waiting.
        URegion united = regionOf(shape.rects);
        united.uniteWith(united);
        EXPECT_EQ(described(rectsOf(united)), expected) << shape.name;
        URegion met = regionOf(shape.rects);
        met.intersectWith(met);
        EXPECT_EQ(described(rectsOf(met)), expected) << shape.name;
        URegion rest = regionOf(shape.rects);
        rest.subtractFrom(rest);
        EXPECT_TRUE(rest.isEmpty()) << shape.name;
        URegion reset = regionOf(shape.rects);
        // An empty region has no rectangle 0 to hand back. For the others the argument comes from
        // the region that is being overwritten.
        if (!reset.isEmpty())
            reset.setRect(reset[0]);
        EXPECT_EQ(reset.isEmpty(), shape.rects.empty()) << shape.name;
        expectBanded(united);
        expectBanded(met);
    }
}

// Random rectangles on a small grid: the operations agree with a pixel map of the same sets.
TEST(URegion, RandomOperationsMatchPixelSets)
{
    constexpr int kSide = 24;
    using Pixels = std::vector<bool>;
    auto pixelsOf = [](const URegion& region) {
        Pixels pixels(kSide * kSide, false);
        // Right and bottom are exclusive, so a coordinate of 24 is a valid edge while the last
        // pixel set is 23.
        for (const Rect& r : region)
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    pixels[size_t(y * kSide + x)] = true;
        return pixels;
    };
    std::mt19937 random(86);
    std::uniform_int_distribution<int> coordinate(0, kSide);
    auto randomRegion = [&] {
        URegion region;
        for (int i = 0; i < 6; ++i) {
            int x0 = coordinate(random), x1 = coordinate(random), y0 = coordinate(random), y1 = coordinate(random);
            // Two equal coordinates give an empty rectangle, so uniting with nothing is exercised
            // as well.
            region.uniteWith(URegion(Rect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1))));
        }
        return region;
    };
    for (int round = 0; round < 200; ++round) {
        const URegion a = randomRegion();
        const URegion b = randomRegion();
        const Pixels pa = pixelsOf(a), pb = pixelsOf(b);
        Pixels both(pa.size()), either(pa.size()), only(pa.size());
        // The expected sets are worked out pixel by pixel, without any region code beyond reading
        // a and b.
        for (size_t i = 0; i < pa.size(); ++i) {
            both[i] = pa[i] && pb[i];
            either[i] = pa[i] || pb[i];
            only[i] = pa[i] && !pb[i];
        }
        const URegion united = a.unite(b), met = a.intersect(b), rest = a.subtract(b);
        ASSERT_EQ(pixelsOf(united), either) << round;
        ASSERT_EQ(pixelsOf(met), both) << round;
        ASSERT_EQ(pixelsOf(rest), only) << round;
        // The pixel maps cannot see a band split needlessly or extents that are too large, so the
        // form is checked as well.
        expectBanded(united);
        expectBanded(met);
        expectBanded(rest);
    }
}

// The union of a region and one rectangle as the band walk builds it, written out plainly
// from the rules: the quick cases, then the rows from the top, each band merging with the one
// above when alike, and what is left of either side below the other appended as it is.
RectList walkedUnion(const RectList& region, const Rect& rect)
{
    // One row of the region: every span shares top and bottom, and the spans run from left to
    // right without touching.
    struct Band {
        int32 top;
        int32 bottom;
        std::vector<std::pair<int32, int32>> spans;
    };
    std::vector<Band> a;
    Rect extents = region.empty() ? Rect() : region.front();
    for (const Rect& r : region) {
        // Relies on the input being banded: rectangles of one band follow each other, so a new top
        // starts a new band.
        if (a.empty() || a.back().top != r.top)
            a.push_back({ r.top, r.bottom, {} });
        a.back().spans.emplace_back(r.left, r.right);
        extents = { std::min(extents.left, r.left), std::min(extents.top, r.top), std::max(extents.right, r.right),
            std::max(extents.bottom, r.bottom) };
    }
    auto contains = [](const Rect& outer, const Rect& inner) {
        return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right
            && outer.bottom >= inner.bottom;
    };
    // An empty region returns rect unchecked, so the caller must not pass an empty rect.
    if (region.empty() || contains(rect, extents))
        return { rect };
    // Only for a single rectangle, because with several the extents may contain rect while a gap
    // between them does not.
    if (region.size() == 1 && contains(extents, rect))
        return region;
    const std::vector<Band> b = { { rect.top, rect.bottom, { { rect.left, rect.right } } } };
    std::vector<Band> out;
    // Merging extends the last band when it ends exactly where this one starts and has the same
    // spans. Empty rows or spans are dropped, so callers need not test for them.
    auto emit = [&](int32 top, int32 bottom, const std::vector<std::pair<int32, int32>>& spans, bool merge) {
        if (top >= bottom || spans.empty())
            return;
        if (merge && !out.empty() && out.back().bottom == top && out.back().spans == spans)
            out.back().bottom = bottom;
        else
            out.push_back({ top, bottom, spans });
    };
    auto united = [](const Band& x, const Band& y) {
        std::vector<std::pair<int32, int32>> all = x.spans, spans;
        all.insert(all.end(), y.spans.begin(), y.spans.end());
        std::sort(all.begin(), all.end());
        for (const auto& span : all) {
            // Sorted by left edge, a span can only join the last one kept. The comparison includes
            // equality, so 0 to 10 and 10 to 20 become 0 to 20.
            if (!spans.empty() && spans.back().second >= span.first)
                spans.back().second = std::max(spans.back().second, span.second);
            else
                spans.push_back(span);
        }
        return spans;
    };
    size_t i = 0, j = 0;
    // The row down to which output is done. A band used up only in part is resumed from here
    // through the max with its top.
    int32 ybot = std::min(a[0].top, b[0].top);
    while (i < a.size() && j < b.size()) {
        int32 ytop = a[i].top;
        // First the rows that only the higher band covers, then from ytop the rows both share. For
        // a = (0,0,10,10) and b = (0,5,10,15), rows 0 to 5 come from a, then ytop is 5 and ybot
        // 10, and the shared rows merge into 0 to 10. When the bands do not overlap, ybot is not
        // below ytop and nothing shared is emitted.
        if (a[i].top < b[j].top) {
            emit(std::max(a[i].top, ybot), std::min(a[i].bottom, b[j].top), a[i].spans, true);
            ytop = b[j].top;
        } else if (b[j].top < a[i].top) {
            emit(std::max(b[j].top, ybot), std::min(b[j].bottom, a[i].top), b[j].spans, true);
            ytop = a[i].top;
        }
        ybot = std::min(a[i].bottom, b[j].bottom);
        if (ytop < ybot)
            emit(ytop, ybot, united(a[i], b[j]), true);
        // Both flags are taken before either index moves, since both sides advance when their
        // bands end on the same row.
        const bool pastA = a[i].bottom == ybot, pastB = b[j].bottom == ybot;
        i += pastA;
        j += pastB;
    }
    // At most one of the two loops finds anything. Merging is off: in the example above b's rows
    // 10 to 15 stay a band of their own although their spans equal those above.
    for (; i < a.size(); ++i)
        emit(std::max(a[i].top, ybot), a[i].bottom, a[i].spans, false);
    for (; j < b.size(); ++j)
        emit(std::max(b[j].top, ybot), b[j].bottom, b[j].spans, false);
    RectList rects;
    for (const Band& band : out) {
        for (const auto& span : band.spans)
            rects.emplace_back(span.first, band.top, span.second, band.bottom);
    }
    return rects;
}

// Rectangles united one by one give the bands that walking each union gives, whether the
// region is read between them or not, on a region of unions or of a difference; the grid is
// small, so that rectangles often share an edge or a row.
TEST(URegion, DeferredUnionsGiveTheWalkedBands)
{
    constexpr int kSide = 12;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, kSide);
    auto randomRect = [&] {
        const int x0 = coordinate(random), x1 = coordinate(random), y0 = coordinate(random), y1 = coordinate(random);
        return Rect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    };
    for (int round = 0; round < 3000; ++round) {
        URegion region;
        // Every third round starts from a square with up to two pieces cut out, the others from
        // nothing.
        if (round % 3 == 0)
            region = URegion(Rect(0, 0, kSide, kSide)).subtract(regionOf({ randomRect(), randomRect() }));
        RectList expected = rectsOf(region);
        const int unions = 1 + round % 16;
        for (int k = 0; k < unions; ++k) {
            const Rect rect = randomRect();
            region.uniteWith(URegion(rect));
            // An empty rectangle must leave the region as it was, whereas walkedUnion would return
            // it for an empty region.
            if (!rect.isEmpty())
                expected = walkedUnion(expected, rect);
            // Reading about one time in five leaves runs of unions of varying length pending, and
            // checks that a read in the middle does not alter the later results.
            if (random() % 5 == 0) {
                ASSERT_EQ(described(rectsOf(region)), described(expected)) << "round " << round << ", union " << k;
            }
        }
        ASSERT_EQ(described(rectsOf(region)), described(expected)) << "round " << round;
        expectBanded(region);
    }
}

} // namespace
