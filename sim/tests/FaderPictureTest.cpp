#include "sim/common/MonoPicture.h"
#include "sim/common/GreyImage.h"
#include "sim/tests/PictureBytes.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace sim;

namespace {

bool hasPil()
{
    return std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0;
}

// What PIL reads: the exit status of read_png.py given the PNG on its standard input.
int readByPil(const Bytes& png, const std::string& arguments)
{
    std::FILE* python = ::popen(("/usr/bin/python3 " SIM_READ_PNG " " + arguments).c_str(), "w");
    if (!python)
        return -1;
    std::fwrite(png.data(), 1, png.size(), python);
    return ::pclose(python);
}

} // namespace

TEST(FaderPicture, BitmapRowsAreStoredBottomUpWithTheLeftPixelInTheTopBit)
{
    std::optional<MonoPicture> picture = MonoPicture::parse(pictureBytes(0, 0, 9, 1));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->isLit(0, 0));
    EXPECT_TRUE(picture->isLit(8, 0));
    EXPECT_FALSE(picture->isLit(9, 0));
    EXPECT_FALSE(picture->isLit(0, 1));
    EXPECT_EQ(picture->litCount(), 9);

    picture = MonoPicture::parse(pictureBytes(90, 30, 96, 39));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->litIn(90, 30, 96, 39), 54);
    EXPECT_EQ(picture->litIn(0, 0, 90, 39), 0);
    EXPECT_EQ(picture->litIn(-5, -5, 200, 200), 54) << "clipped to the picture";
    EXPECT_FALSE(picture->isLit(96, 38));
}

TEST(FaderPicture, OtherBitmapsAreRefused)
{
    const Bytes good = pictureBytes(0, 0, 1, 1);
    EXPECT_FALSE(MonoPicture::parse(Bytes(good.begin(), good.end() - 1)));
    for (std::size_t offset : { 0u, 4u, 8u, 14u }) {
        Bytes bad = good;
        bad[offset] = 2;
        EXPECT_FALSE(MonoPicture::parse(bad)) << offset;
    }
}

// Enlarged x4: the picture's pixel (x, y) is the square from (4x, 4y); lit is white.
TEST(FaderPicture, PictureAsPngIsReadByPil)
{
    if (!hasPil())
        GTEST_SKIP() << "python3 with PIL is needed";
    std::optional<MonoPicture> picture = MonoPicture::parse(pictureBytes(10, 5, 30, 15));
    ASSERT_TRUE(picture);
    const GreyImage image = GreyImage::ofPicture(*picture, 4);
    std::optional<Bytes> png = image.png();
    ASSERT_TRUE(png);
    EXPECT_EQ(readByPil(*png, "384 156 40 20 120 60 255 0 0 40 156 0 120 60 384 156 0"), 0);
    EXPECT_NE(readByPil(*png, "384 156 36 20 120 60 255"), 0) << "the checker sees a dark column";
}

TEST(FaderPicture, SheetShowsEveryStripInRowsOfEightUnderItsLabel)
{
    if (!hasPil())
        GTEST_SKIP() << "python3 with PIL is needed";
    std::vector<std::optional<MonoPicture>> pictures(16);
    pictures[0] = MonoPicture::parse(pictureBytes(0, 0, 96, 39));
    pictures[9] = MonoPicture::parse(pictureBytes(0, 0, 1, 1));
    std::optional<Bytes> png = GreyImage::sheet(pictures, 0, 1).png();
    ASSERT_TRUE(png);
    // "UNIT 0" at (4, 4), then rows of cells 96 wide with 4-pixel frames: each cell an 8-pixel
    // label band ("STRIP k") above its 96 x 39 picture. Strip 0's picture at (4, 23), strip 1's
    // at (104, 23), strip 9's at (104, 74); a strip without picture shows the frame's grey.
    EXPECT_EQ(readByPil(*png,
                  "804 117 4 23 100 62 255 0 0 804 4 64 104 23 200 62 64 104 74 105 75 255 105 74 200 113 0"),
        0);
    // The first row of "U" (lit, dark, dark, dark, lit) and of "S" (dark, then four lit), in
    // the title and in the labels of strips 0 and 9.
    EXPECT_EQ(readByPil(*png, "804 117 4 4 5 5 255 5 4 8 5 64 8 4 9 5 255 4 15 5 16 64 5 15 9 16 255 105 66 109 67 255"),
        0);
}
