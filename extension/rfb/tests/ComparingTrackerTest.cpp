#include "extension/rfb/ComparingTracker.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/rfb/tests/PaintedBitmap.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;
using Quillmark::RFB::ComparingTracker;
using Quillmark::RFB::FramebufferBitmap;
using Quillmark::RFB::URegion;

namespace {

// The cases' blocks, and a framebuffer whose sides are no multiples of them: its last blocks
// are cut.
constexpr int32 kBlock = 16;
constexpr int32 kWidth = 70;
constexpr int32 kHeight = 40;
const Rect kFrame(0, 0, kWidth, kHeight);

uint32 pattern(int32 x, int32 y)
{
    return 0xFF000000 | uint32(x * 3) << 16 | uint32(y * 5) << 8 | uint32((x ^ y) & 0xFF);
}

URegion unionOf(const std::vector<Rect>& rects)
{
    URegion region;
    for (const Rect& rect : rects)
        region.uniteWith(URegion(rect));
    return region;
}

class TrackedFramebuffer : public ::testing::Test {
protected:
    TrackedFramebuffer()
        : m_bitmap(RFBTest::paintedBitmap(kWidth, kHeight, pattern))
        , m_framebuffer(m_bitmap.get())
    {
    }

    // Changes the pixels, as a redraw that draws them anew does.
    void change(const std::vector<Point>& points)
    {
        auto* pixels = static_cast<uint32*>(m_framebuffer.lockPixels().first);
        ASSERT_NE(pixels, nullptr);
        for (const Point& point : points)
            pixels[point.y * kWidth + point.x] = ~pixels[point.y * kWidth + point.x];
        m_framebuffer.unlockPixels();
    }

    OPtr<UBitmap> m_bitmap;
    FramebufferBitmap m_framebuffer;
    ComparingTracker m_tracker { kBlock };
};

// Each redraw answers the blocks, cut to what was redrawn and to the framebuffer, whose
// pixels changed, and nothing once they are compared.
TEST_F(TrackedFramebuffer, ARedrawAnswersTheBlocksWhosePixelsChanged)
{
    struct Case {
        const char* what;
        Rect redrawn;
        std::vector<Point> changed;
        std::vector<Rect> answer;
    };
    const Case cases[] = {
        { "nothing changed", kFrame, {}, {} },
        { "one pixel", kFrame, { { 37, 21 } }, { { 32, 16, 48, 32 } } },
        { "one pixel of a block that the redrawn rectangle cuts", { 30, 18, 40, 25 }, { { 37, 21 } },
            { { 32, 18, 40, 25 } } },
        { "the last pixel, in the block that the framebuffer cuts", kFrame, { { kWidth - 1, kHeight - 1 } },
            { { 64, 32, kWidth, kHeight } } },
        { "blocks side by side and below each other", kFrame, { { 15, 0 }, { 16, 15 }, { 0, 16 } },
            { { 0, 0, 32, 16 }, { 0, 16, 16, 32 } } },
        { "a change at each end of one row", kFrame, { { 0, 5 }, { kWidth - 1, 5 } },
            { { 0, 0, 16, 16 }, { 64, 0, kWidth, 16 } } },
        { "a redrawn rectangle past the framebuffer", { -10, 30, 200, 100 }, { { 69, 30 }, { 3, 39 } },
            { { 64, 30, kWidth, 32 }, { 0, 32, 16, kHeight } } },
    };
    EXPECT_EQ(m_tracker.compare(&m_framebuffer, kFrame), URegion(kFrame)) << "the first comparison";
    for (const Case& c : cases) {
        change(c.changed);
        EXPECT_EQ(m_tracker.compare(&m_framebuffer, c.redrawn), unionOf(c.answer)) << c.what;
        EXPECT_TRUE(m_tracker.compare(&m_framebuffer, c.redrawn).isEmpty()) << c.what << ", compared again";
    }
}

// Without a copy to compare with, the redrawn rectangle is answered whole: before the first
// comparison, after clear and without pixels to read.
TEST_F(TrackedFramebuffer, WithoutACopyTheRedrawnRectangleIsAnsweredWhole)
{
    const Rect redrawn(5, 6, 50, 30);
    EXPECT_EQ(m_tracker.compare(&m_framebuffer, redrawn), URegion(redrawn));
    EXPECT_TRUE(m_tracker.compare(&m_framebuffer, kFrame).isEmpty()) << "the whole framebuffer was copied";
    m_tracker.clear();
    EXPECT_EQ(m_tracker.compare(&m_framebuffer, redrawn), URegion(redrawn)) << "after clear";
    EXPECT_EQ(m_tracker.compare(nullptr, redrawn), URegion(redrawn)) << "without a framebuffer";
    EXPECT_EQ(m_tracker.compare(&m_framebuffer, redrawn), URegion(redrawn)) << "after a comparison without pixels";

    // A framebuffer of another size is copied anew.
    OPtr<UBitmap> larger = RFBTest::paintedBitmap(kWidth + 1, kHeight, pattern);
    FramebufferBitmap other(larger.get());
    EXPECT_EQ(m_tracker.compare(&other, redrawn), URegion(redrawn));
    EXPECT_TRUE(m_tracker.compare(&other, redrawn).isEmpty());
}

} // namespace
