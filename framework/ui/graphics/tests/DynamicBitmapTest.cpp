/*
 * Checks how a nine-part bitmap maps source parts onto a destination, by comparing the text of the
 * drawing calls it makes. The fixture's picture and its device write into one shared log, so the
 * order of corners, tiles and stretched parts is checked along with their rectangles. The last
 * test drives the tiling helpers directly, with a callback that collects source and destination
 * pairs and no bitmap at all.
 */
#include "ui/graphics/bitmaps/PartTiling.h"
#include "ui/graphics/bitmaps/UDynamicBitmap.h"
#include "ui/graphics/tests/BitmapDrawLog.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Quillmark;
using namespace Quillmark::Test;

namespace {

// A 30 x 30 picture cut at (10, 10, 20, 20); "part" lines are the delegate drawing a corner
// or a tile, "device" lines a stretched part.
class DynamicBitmapTest : public testing::Test {
protected:
    // Builds a fresh bitmap for every call and empties the log first, so the returned copy holds
    // the lines of this one draw.
    DrawLog draw(int32 flags, const Rect& source, const Rect& destination)
    {
        log.clear();
        OPtr<UDynamicBitmap> bitmap = adoptRef(new UDynamicBitmap(picture.get(), flags, Rect(10, 10, 20, 20)));
        LoggingDevice device(log);
        EXPECT_TRUE(bitmap->draw(device, source, destination, 0));
        return log;
    }

    // Must stay above picture: members are initialised in declaration order, and picture is handed
    // this log when it is made.
    DrawLog log;
    OPtr<LoggedBitmap> picture = adoptRef(new LoggedBitmap(log, "part", 30, 30));
};

TEST_F(DynamicBitmapTest, CornersKeepTheirSizeAndTheRestIsStretched)
{
    // Corners take 10 pixels on each side, which leaves 100 - 20 = 80 columns and 50 - 20 = 30
    // rows for the middle. The lines run row by row from the left, and the five parts between the
    // corners reach the device because their size changes.
    EXPECT_EQ(draw(0, Rect(0, 0, 30, 30), Rect(0, 0, 100, 50)), (DrawLog {
                                                                    "part 0,0,10,10 -> 0,0,10,10",
                                                                    "device 10,0,20,10 -> 10,0,90,10",
                                                                    "part 20,0,30,10 -> 90,0,100,10",
                                                                    "device 0,10,10,20 -> 0,10,10,40",
                                                                    "device 10,10,20,20 -> 10,10,90,40",
                                                                    "device 20,10,30,20 -> 90,10,100,40",
                                                                    "part 0,20,10,30 -> 0,40,10,50",
                                                                    "device 10,20,20,30 -> 10,40,90,50",
                                                                    "part 20,20,30,30 -> 90,40,100,50",
                                                                }));
}

// The missing 5 rows are cut from the bottom of the top row, so its corners show source rows 0 to
// 5. The stretched top edge loses them in the source only and still fills rows 0 to 10; the bottom
// row comes later and draws over it from row 5 on.
TEST_F(DynamicBitmapTest, ADestinationLowerThanBothRowsCutsTheTopRowAndSkipsTheMiddle)
{
    // 15 rows: the middle height is 15 - 10 - 10 = -5.
    EXPECT_EQ(draw(0, Rect(0, 0, 30, 30), Rect(0, 0, 100, 15)), (DrawLog {
                                                                    "part 0,0,10,5 -> 0,0,10,5",
                                                                    "device 10,0,20,5 -> 10,0,90,10",
                                                                    "part 20,0,30,5 -> 90,0,100,5",
                                                                    "part 0,20,10,30 -> 0,5,10,15",
                                                                    "device 10,20,20,30 -> 10,5,90,15",
                                                                    "part 20,20,30,30 -> 90,5,100,15",
                                                                }));
}

TEST_F(DynamicBitmapTest, TiledEdgesRepeatThePartAndCutTheLastTile)
{
    // Tiled both ways into 45 x 35: edges of 25 and 15 pixels between the corners.
    DrawLog drawn = draw(UDynamicBitmap::kTileHorizontally | UDynamicBitmap::kTileVertically, Rect(0, 0, 30, 30),
        Rect(0, 0, 45, 35));
    // Entry 0 is the top left corner, so entries 1 to 3 are the top edge: 25 columns laid as 10,
    // 10 and 5, the last tile with its source cut to match.
    EXPECT_EQ(DrawLog(drawn.begin() + 1, drawn.begin() + 4), (DrawLog {
                                                                 "part 10,0,20,10 -> 10,0,20,10",
                                                                 "part 10,0,20,10 -> 20,0,30,10",
                                                                 "part 10,0,15,10 -> 30,0,35,10",
                                                             }));
    // The centre: columns of 10, 10 and 5, each filled with rows of 10 and 5.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "part 10,10,15,15 -> 30,20,35,25"), 1);
    // A count of 1 also proves that no tile is laid twice. This one is whole, in the second column
    // and first row of the centre.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "part 10,10,20,20 -> 20,10,30,20"), 1);
    // The left edge, tiled down: 10 and then 5 rows.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "part 0,10,10,15 -> 0,20,10,25"), 1);
}

TEST_F(DynamicBitmapTest, PartsOutsideTheSourceAreSkippedAndTilesStartAtTheirOffset)
{
    // Only the columns from 13 on: the top edge starts three columns in.
    DrawLog drawn = draw(UDynamicBitmap::kTileHorizontally, Rect(13, 0, 30, 10), Rect(0, 0, 40, 30));
    // The top left corner ends at column 10 and is left out, as are the lower rows, since the
    // source stops at row 10. The first tile shows part columns 3 to 10, 7 pixels wide, and the
    // next starts at 20 with a whole part.
    EXPECT_EQ(drawn, (DrawLog {
                         "part 13,0,20,10 -> 13,0,20,10",
                         "part 10,0,20,10 -> 20,0,30,10",
                         "part 10,0,10,10 -> 30,0,30,10",
                         "part 20,0,30,10 -> 30,0,40,10",
                     }));
}

TEST(PartTilingTest, AnOffsetBeyondThePartWidthStartsAtItsRemainder)
{
    DrawLog tiles;
    auto record = [&tiles](const Rect& source, const Rect& destination) {
        tiles.push_back(rectText(source) + " -> " + rectText(destination));
    };
    // The part is 10 wide, so an offset of 13 acts as 3: the first tile has 7 columns, then come
    // 10 and a cut one of 8, together 25.
    PartTiling::tileHorizontally(Rect(10, 0, 20, 10), Rect(0, 0, 25, 10), 13, false, record);
    EXPECT_EQ(tiles, (DrawLog { "13,0,20,10 -> 0,0,7,10", "10,0,20,10 -> 7,0,17,10", "10,0,18,10 -> 17,0,25,10" }));

    tiles.clear();
    // With true, tiles 10 columns wide in the source span all 30 columns of the destination, while
    // the rows are still cut to 10, 10 and 5.
    PartTiling::tileVertically(Rect(0, 10, 10, 20), Rect(0, 0, 30, 25), 0, true, record);
    EXPECT_EQ(tiles, (DrawLog { "0,10,10,20 -> 0,0,30,10", "0,10,10,20 -> 0,10,30,20", "0,10,10,15 -> 0,20,30,25" }));

    // A part without width lays no tiles.
    tiles.clear();
    // Left and right are both 10. Stepping by a width of zero would never reach column 25, so the
    // callback must not run.
    PartTiling::tileHorizontally(Rect(10, 0, 10, 10), Rect(0, 0, 25, 10), 0, false, record);
    EXPECT_TRUE(tiles.empty());
}

} // namespace
