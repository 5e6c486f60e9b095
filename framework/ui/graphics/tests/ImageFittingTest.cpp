/*
 * Checks the geometry of fitting, tiling and stretching bitmaps, and two operations on real
 * pixels. Most tests draw a logging bitmap on a logging device, and both write to one shared log,
 * so an expected result is the exact list of pieces in drawing order. An entry gives the source
 * rectangle, an arrow and the destination, each as left, top, right, bottom. The log grows with
 * each draw and is cleared between the steps of a test. The last tests use ordinary bitmaps and
 * read pixels back.
 */
#include "ui/graphics/bitmaps/ImageFitting.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/bitmaps/OpaqueBounds.h"
#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "ui/graphics/tests/BitmapDrawLog.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace Quillmark::Test;

namespace {

// Wide enough to contain each destination drawn with it, so the clip drops nothing.
constexpr Rect kNoClip(-30000, -30000, 30000, 30000);

class ImageFittingTest : public testing::Test {
protected:
    OPtr<UBitmap> bitmapOf(int32 width, int32 height) { return adoptRef<UBitmap>(new LoggedBitmap(log, "bitmap", width, height)); }

    // The log is declared before the device, which is constructed with it. Each test gets a new
    // fixture and so starts with an empty log.
    DrawLog log;
    LoggingDevice device { log };
};

TEST_F(ImageFittingTest, KeepAspectCentresWhatFitsAndScalesTheRest)
{
    // For 40 x 20 into 30 x 30 the width limits: the height becomes 15, and (30 - 15) / 2 = 7 puts
    // it at rows 7 to 22. Without force a bitmap that already fits keeps its size: 16 in 32 leaves
    // a margin of 8.
    struct Case {
        int32 width, height;
        Rect destination;
        bool force;
        const char* drawn;
    } cases[] = {
        { 16, 16, Rect(0, 0, 32, 32), false, "device 0,0,16,16 -> 8,8,24,24" },
        { 16, 16, Rect(0, 0, 32, 32), true, "device 0,0,16,16 -> 0,0,32,32" },
        { 40, 20, Rect(0, 0, 30, 30), false, "device 0,0,40,20 -> 0,7,30,22" },
        { 20, 40, Rect(10, 0, 40, 30), false, "device 0,0,20,40 -> 17,0,32,30" },
    };
    for (const Case& c : cases) {
        log.clear();
        drawImageKeepAspect(device, bitmapOf(c.width, c.height).get(), c.destination, c.force);
        EXPECT_EQ(log, DrawLog { c.drawn }) << c.width << " x " << c.height;
    }
    // Neither a missing nor an empty bitmap draws, nor divides by its size.
    log.clear();
    drawImageKeepAspect(device, nullptr, Rect(0, 0, 10, 10), true);
    drawImageKeepAspect(device, bitmapOf(0, 0).get(), Rect(0, 0, 10, 10), true);
    EXPECT_TRUE(log.empty());
}

TEST_F(ImageFittingTest, TilesKeepTheirPlaceUnderAClip)
{
    OPtr<UBitmap> tile = bitmapOf(10, 8);
    drawImageTiledHorizontally(device, tile.get(), Rect(0, 0, 25, 6), kNoClip);
    // The last tile is cut to the remaining 5 columns, and the height to 6 of its 8 rows; nothing
    // is scaled.
    EXPECT_EQ(log, (DrawLog { "device 0,0,10,6 -> 0,0,10,6", "device 0,0,10,6 -> 10,0,20,6", "device 0,0,5,6 -> 20,0,25,6" }));

    log.clear();
    drawImageTiledHorizontally(device, tile.get(), Rect(0, 0, 100, 6), Rect(35, 0, 48, 6));
    // The first tile that reaches the clip is the one at 30. Pieces are logged whole and not cut
    // to the clip, which keeps the pattern in place.
    EXPECT_EQ(log, (DrawLog { "device 0,0,10,6 -> 30,0,40,6", "device 0,0,10,6 -> 40,0,50,6" }));

    log.clear();
    drawImageTiledVertically(device, tile.get(), Rect(0, 0, 4, 20), kNoClip);
    EXPECT_EQ(log, (DrawLog { "device 0,0,4,8 -> 0,0,4,8", "device 0,0,4,8 -> 0,8,4,16", "device 0,0,4,4 -> 0,16,4,20" }));

    // Both ways, rows and tiles start at the top left of the part inside the clip.
    log.clear();
    // Clip and destination share a part 15 wide and 9 high, which gives columns of 10 and 5 and
    // rows of 8 and 1.
    drawImageTiled(device, tile.get(), Rect(0, 0, 100, 100), Rect(5, 3, 20, 12));
    EXPECT_EQ(log, (DrawLog { "device 0,0,10,8 -> 5,3,15,11", "device 0,0,5,8 -> 15,3,20,11", "device 0,0,10,1 -> 5,11,15,12", "device 0,0,5,1 -> 15,11,20,12" }));
}

TEST_F(ImageFittingTest, ThreePartsRepeatTheMiddleBetweenTheCaps)
{
    OPtr<UBitmap> bar = bitmapOf(10, 4);
    // The insets make a left cap of 3 and a right cap of 2. The middle is source columns 3 to 8,
    // and three copies of 5 fill the 15 pixels between the caps. The height stays the bitmap's 4,
    // not the destination's 9.
    drawImageThreePartHorizontal(device, bar.get(), Rect(0, 0, 20, 9), kNoClip, Rect(3, 0, 2, 0));
    EXPECT_EQ(log, (DrawLog { "device 0,0,3,4 -> 0,0,3,4", "device 3,0,8,4 -> 3,0,8,4", "device 3,0,8,4 -> 8,0,13,4", "device 3,0,8,4 -> 13,0,18,4", "device 8,0,10,4 -> 18,0,20,4" }));

    // Vertically from a band of rows 2 to 8 of a 4 x 10 bitmap; the clip leaves out the
    // first cap and the first middle piece.
    log.clear();
    OPtr<UBitmap> column = bitmapOf(4, 10);
    // The caps are 1 and 2 rows of the band, leaving source rows 3 to 6 as the middle. Its copies
    // would start at 1, 4 and 7, and the one at rows 1 to 4 ends before the clip at 5.
    drawImageThreePartVertical(device, column.get(), Rect(0, 0, 9, 12), Rect(0, 5, 9, 12), Rect(0, 1, 0, 2), 2, 6);
    EXPECT_EQ(log, (DrawLog { "device 0,3,4,6 -> 0,4,4,7", "device 0,3,4,6 -> 0,7,4,10", "device 0,6,4,8 -> 0,10,4,12" }));
}

TEST_F(ImageFittingTest, NinePartsTiledAndStretched)
{
    OPtr<UBitmap> frame = bitmapOf(6, 6);
    // Corners come first, then top and bottom pieces in pairs, then left and right in pairs. The
    // middle is 6 x 4, so there are three pairs across and two down. The frame has no centre
    // piece.
    drawImageFrameTiled(device, frame.get(), Rect(0, 0, 10, 8), kNoClip, Rect(2, 2, 2, 2));
    EXPECT_EQ(log, (DrawLog {
                       "device 0,0,2,2 -> 0,0,2,2",
                       "device 4,0,6,2 -> 8,0,10,2",
                       "device 0,4,2,6 -> 0,6,2,8",
                       "device 4,4,6,6 -> 8,6,10,8",
                       "device 2,0,4,2 -> 2,0,4,2",
                       "device 2,4,4,6 -> 2,6,4,8",
                       "device 2,0,4,2 -> 4,0,6,2",
                       "device 2,4,4,6 -> 4,6,6,8",
                       "device 2,0,4,2 -> 6,0,8,2",
                       "device 2,4,4,6 -> 6,6,8,8",
                       "device 0,2,2,4 -> 0,2,2,4",
                       "device 4,2,6,4 -> 8,2,10,4",
                       "device 0,2,2,4 -> 0,4,2,6",
                       "device 4,2,6,4 -> 8,4,10,6",
                   }));
    log.clear();
    // Under a clip only the pieces that meet it, touching included: two of the bottom edge
    // and two of the centre.
    drawImageNinePartTiled(device, frame.get(), Rect(0, 0, 10, 8), Rect(5, 5, 6, 6), Rect(2, 2, 2, 2));
    EXPECT_EQ(log, (DrawLog { "device 2,4,4,6 -> 4,6,6,8", "device 2,4,4,6 -> 6,6,8,8", "device 2,2,4,4 -> 4,4,6,6", "device 2,2,4,4 -> 6,4,8,6" }));

    // Insets of 10 and 10 into 15 pixels: left is lowered first in each pass, to 7 and 8;
    // the middle column has no width and is not drawn.
    log.clear();
    OPtr<UBitmap> wide = bitmapOf(30, 30);
    // The height of 30 holds both vertical insets, so they stay at 10. The right cap is now 8 wide
    // and is taken from the outer edge, source columns 22 to 30.
    drawImageNinePartStretched(device, wide.get(), Rect(0, 0, 15, 30), kNoClip, Rect(10, 10, 10, 10));
    EXPECT_EQ(log, (DrawLog {
                       "device 0,0,7,10 -> 0,0,7,10",
                       "device 22,0,30,10 -> 7,0,15,10",
                       "device 22,10,30,20 -> 7,10,15,20",
                       "device 22,20,30,30 -> 7,20,15,30",
                       "device 0,20,7,30 -> 0,20,7,30",
                       "device 0,10,7,20 -> 0,10,7,20",
                   }));

    // Insets that cannot be lowered to fit end the fitting instead of looping for ever.
    log.clear();
    // The sum of -5 exceeds the width of -10, but neither inset is above zero and can be lowered.
    drawImageNinePartStretched(device, wide.get(), Rect(0, 0, -10, 30), kNoClip, Rect(-5, 0, 0, 0));
    EXPECT_TRUE(log.empty());
}

TEST(ImageFittingInsets, FittingLowersEachPairInTurnsInOneStep)
{
    struct Case {
        Rect insets;
        int32 width, height;
        Rect fitted;
    };
    // The excess is taken from the pair in turns, left or top first, and an inset stops at zero
    // while the other goes on. With 5 and 80 in 60 the excess is 25: five turns bring them to 0
    // and 75, then the right one alone falls to 60. A negative inset is left as it is, so -5 and
    // 80 become -5 and 65.
    const Case cases[] = {
        { Rect(10, 10, 10, 10), 15, 30, Rect(7, 10, 8, 10) },
        { Rect(80, 80, 80, 80), 60, 60, Rect(30, 30, 30, 30) },
        { Rect(5, 0, 80, 0), 60, 0, Rect(0, 0, 60, 0) },
        { Rect(80, 0, 5, 0), 60, 0, Rect(60, 0, 0, 0) },
        { Rect(-5, 0, 80, 0), 60, 0, Rect(-5, 0, 65, 0) },
        { Rect(-5, 0, 0, 0), -10, 0, Rect(-5, 0, 0, 0) },
        { Rect(10, 10, 10, 10), -5, 0, Rect(0, 0, 0, 0) },
        { Rect(18, 18, 18, 18), 60, 60, Rect(18, 18, 18, 18) },
        // Far beyond the size: one step, not one pass per pixel.
        { Rect(2000000000, 0, 2000000000, 0), 60, 0, Rect(30, 0, 30, 0) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitInsets(c.insets, c.width, c.height), c.fitted)
            << c.insets.left << "," << c.insets.top << "," << c.insets.right << "," << c.insets.bottom;
}

TEST_F(ImageFittingTest, ModesReachTheirOperationsAndUnknownModesDrawNothing)
{
    OPtr<UBitmap> tile = bitmapOf(10, 10);
    for (int32 mode : { 7, 8, 11, -1 })
        drawImageMode(device, tile.get(), mode, Rect(0, 0, 30, 30), kNoClip, Rect(2, 2, 2, 2));
    EXPECT_TRUE(log.empty());
    drawImageMode(device, tile.get(), kWeaveTiledHorizontally, Rect(0, 0, 15, 10), kNoClip, Rect());
    EXPECT_EQ(log, (DrawLog { "device 0,0,10,10 -> 0,0,10,10", "device 0,0,5,10 -> 10,0,15,10" }));
}

TEST_F(ImageFittingTest, TilesFromAnOffsetFollowTheGrid)
{
    OPtr<UBitmap> tile = bitmapOf(10, 10);
    // The offset is the tile column shown at the left edge: columns 4 to 10 fill 6 pixels, then
    // the next tile supplies the other 6.
    drawImageTiledFrom(device, tile.get(), Rect(0, 0, 12, 5), Point(4, 0));
    EXPECT_EQ(log, (DrawLog { "device 4,0,10,5 -> 0,0,6,5", "device 0,0,6,5 -> 6,0,12,5" }));
    // A grid reaching below zero covers the destination too.
    log.clear();
    // An offset of -3 wraps to column 7 of the 10-wide tile, so 3 columns come first and 5 follow.
    drawImageTiledFrom(device, tile.get(), Rect(0, 0, 8, 5), Point(-3, 0));
    EXPECT_EQ(log, (DrawLog { "device 7,0,10,5 -> 0,0,3,5", "device 0,0,5,5 -> 3,0,8,5" }));
}

// Real pixels: a 4 x 4 bitmap, opaque only in its 2 x 2 middle.
OPtr<UBitmap> middleDot()
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(4, 4), 0));
    BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockWrite);
    // Rows and columns 1 and 2 are written. The tests below rely on the other pixels staying fully
    // transparent.
    for (int32 y = 1; y < 3; ++y) {
        for (int32 x = 1; x < 3; ++x)
            access.setArgb(access.row(y) + 4 * x, 0xFF336699);
    }
    return bitmap;
}

TEST(OpaqueBoundsTest, FindsThePixelsAboveTheThreshold)
{
    OPtr<UBitmap> bitmap = middleDot();
    Rect bounds(-5, -5, 50, 50);
    getOpaqueBounds(*bitmap, bounds, 0.5f);
    // Right and bottom lie one past the last opaque pixel, so pixels 1 and 2 give 1 to 3. The
    // rectangle passed in, larger than the bitmap, is replaced.
    EXPECT_EQ(bounds, Rect(1, 1, 3, 3));
    // No alpha exceeds 255.
    Rect unchanged(0, 0, 4, 4);
    // When no pixel passes the threshold, the caller's rectangle keeps its value.
    getOpaqueBounds(*bitmap, unchanged, 1.0f);
    EXPECT_EQ(unchanged, Rect(0, 0, 4, 4));
}

TEST(WeaveBitmapTest, DrawsTheSourceOverTheWholeTargetOrLeavesItForAnUnknownMode)
{
    OPtr<UBitmap> source = middleDot();
    OPtr<UBitmap> target = adoptRef(new UBitmap(Point(8, 4), 0));
    auto pixel = [&target](int32 x, int32 y) {
        // A new access for each read sees the result of the latest draw and is gone before the
        // next one.
        BitmapPixelAccess access(target->getImage(), 0);
        return access.argb(access.row(y) + 4 * x);
    };
    weaveBitmap(source.get(), target.get(), 7, Rect());
    EXPECT_EQ(pixel(5, 1), 0u);

    weaveBitmap(source.get(), target.get(), kWeaveTiledHorizontally, Rect());
    // The 4-wide source repeats from x = 4, so x = 5 shows its column 1: opaque in row 1,
    // transparent in row 0.
    EXPECT_EQ(pixel(5, 1), 0xFF336699u);
    EXPECT_EQ(pixel(5, 0), 0u);
}

} // namespace
