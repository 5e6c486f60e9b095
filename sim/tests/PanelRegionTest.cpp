#include "sim/masterunit/PanelRegion.h"

#include <gtest/gtest.h>
#include <cstddef>
#include <random>
#include <vector>

using namespace sim;

namespace {

constexpr int kSide = 64;

// Each pixel of a kSide square: how many of the rectangles hold it.
std::vector<int> coverage(const std::vector<PanelRect>& rects)
{
    std::vector<int> counts(std::size_t(kSide) * kSide, 0);
    for (const PanelRect& rect : rects) {
        for (int y = rect.y; y < rect.bottom(); ++y) {
            for (int x = rect.x; x < rect.right(); ++x)
                ++counts[std::size_t(y) * kSide + std::size_t(x)];
        }
    }
    return counts;
}

} // namespace

// Rectangles added at random, overlapping, covering, inside others and empty: the region's
// rectangles hold each pixel of them once and no other pixel. Past the most rectangles it
// keeps, the region is their bounding rectangle.
TEST(PanelRegion, HoldsEachPixelAddedOnce)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> place(0, kSide - 1);
    PanelRegion region;
    std::vector<PanelRect> added;
    for (int count = 0; count < 200; ++count) {
        const int x = place(random);
        const int y = place(random);
        const PanelRect rect { x, y, std::uniform_int_distribution<int>(0, kSide - x)(random),
            std::uniform_int_distribution<int>(0, kSide - y)(random) };
        region.add(rect);
        added.push_back(rect);
        std::vector<int> wanted = coverage(added);
        for (int& pixel : wanted)
            pixel = pixel > 0 ? 1 : 0;
        ASSERT_EQ(coverage(region.rectangles()), wanted) << "after " << added.size() << " rectangles";
    }

    PanelRegion dots;
    PanelRect bounds;
    for (std::size_t count = 0; count <= PanelRegion::kMaxRectangles; ++count) {
        const PanelRect dot { int(count % 32) * 2, int(count / 32) * 2, 1, 1 };
        dots.add(dot);
        bounds = bounds.united(dot);
        if (count < PanelRegion::kMaxRectangles) {
            ASSERT_EQ(dots.rectangles().size(), count + 1);
        }
    }
    ASSERT_EQ(dots.rectangles().size(), 1u);
    const PanelRect& kept = dots.rectangles().front();
    EXPECT_EQ(std::vector<int>({ kept.x, kept.y, kept.width, kept.height }), std::vector<int>({ bounds.x, bounds.y, bounds.width, bounds.height }));
}
