/*
 * Checks 2D transforms, film strips, bitmap sections and delegating bitmaps in three ways: by
 * their geometry, by the back-end calls they cause and by pixels read back. Test pictures carry
 * their own coordinates in their colours, so a copied pixel tells where it came from. Drawing goes
 * through a device wrapped around a recorder, which turns bitmap calls into text. The recorder
 * keeps its lines for the whole test, so expected lists cover the draws in order.
 */
#include "ui/graphics/tests/FilterTestSupport.h"
#include "ui/graphics/tests/RecordingDrawDevice.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UBitmapSection.h"
#include "ui/graphics/bitmaps/UDelegatedBitmap.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/graphics/devices/UPhysicalDrawDevice.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/UTransform2D.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::Graphics::FilterTestSupport;
using Quillmark::Test::BackEndDevice;
using Quillmark::Test::RecordingDrawDevice;

namespace {

// Records the bitmap calls with their rectangles.
class FrameRecorder : public RecordingDrawDevice {
public:
    // The source is written as left, top, width and height, not as right and bottom edges. Opacity
    // is left out of the text, so a change of opacity does not show in these tests.
    tresult drawBitmap(Graphics::IBitmap*, Graphics::Rect source, Graphics::Point to, double) override
    {
        char line[96];
        std::snprintf(line, sizeof line, "bitmap %g,%g %gx%g at %g,%g", source.left, source.top, source.width, source.height, to.x, to.y);
        calls.push_back(line);
        return kResultOk;
    }
    // This call receives no source rectangle, so the line proves the target size but not which
    // part of the picture was drawn.
    tresult drawBitmapStretched(Graphics::IBitmap*, Graphics::Rect to, double) override
    {
        char line[96];
        std::snprintf(line, sizeof line, "stretched %g,%g %gx%g", to.left, to.top, to.width, to.height);
        calls.push_back(line);
        return kResultOk;
    }
};

class FilmStripTest : public testing::Test, public FilterFixture {
protected:
    // Column x of the picture has the colour 0xFF000000 | x, so that copies show where
    // they came from.
    OPtr<UBitmap> columns(int32 width, int32 height)
    {
        // Green holds x and blue holds y: column 10 of row 10 is 0xFF000A0A. A y above 255 would
        // spill into green and an x above 255 into red, so pixel checks should stay within the
        // first 256 columns and rows.
        std::vector<uint32> values;
        for (int32 y = 0; y < height; ++y)
            for (int32 x = 0; x < width; ++x)
                values.push_back(0xFF000000u | uint32(x) << 8 | uint32(y));
        OPtr<Graphics::IBitmap> image = make(width, height, values);
        return adoptRef(new UBitmap(image));
    }

    // Declared before device, whose initialiser uses it.
    OPtr<FrameRecorder> recorder = adoptRef(new FrameRecorder);
    BackEndDevice device { recorder };
};

} // namespace

TEST(TransformTest, MapsAndInvertsPointsAndRects)
{
    // The constructor argument is an offset with a scale of 1: 5 + 10 = 15 and 5 + 20 = 25.
    OPtr<UTransform2D> transform = adoptRef(new UTransform2D(Quillmark::Point(10, 20)));
    EXPECT_STREQ(transform->getClassName(), "UTransform2D");
    EXPECT_TRUE(transform->isTypeOf("CmObject", true));
    Quillmark::Point point(5, 5);
    transform->transform(point);
    EXPECT_EQ(point, Quillmark::Point(15, 25));
    transform->inverseTransform(point);
    EXPECT_EQ(point, Quillmark::Point(5, 5));

    // Drops the offset of (10, 20) first. Scaling after the translation leaves the offset
    // unscaled: x = 3 becomes 3 * 2 + 10 = 16, and y = 3 becomes 6. Were the offset doubled too,
    // the left edge would be 20.
    transform->reset();
    transform->translate(Quillmark::Point(10, 0));
    transform->scale(Quillmark::Point(2, 2));
    Quillmark::Rect rect(0, 0, 3, 3);
    transform->transform(rect);
    EXPECT_EQ(rect, Quillmark::Rect(10, 0, 16, 6));
    transform->inverseTransform(rect);
    EXPECT_EQ(rect, Quillmark::Rect(0, 0, 3, 3));

    OPtr<UTransform2D> halves = adoptRef(new UTransform2D(Quillmark::Point(0, 0)));
    halves->scale(Quillmark::Point(2, 2));
    // The inverse divides and cuts towards zero: -3 / 2 gives -1, where rounding down would give
    // -2.
    Quillmark::Point negative(-3, 0);
    halves->inverseTransform(negative);
    EXPECT_EQ(negative.x, -1);

    // The clone must be a UTransform2D itself, as the cast below does not check it, and must carry
    // the scale over.
    OPtr<CmObject> copy = adoptRef(halves->clone());
    EXPECT_EQ(static_cast<UTransform2D*>(copy.get())->getScale(), Quillmark::Point(2, 2));
    // Two translations on top of a scale, so that reset has a composed state to undo and must
    // return both offset and scale to their starting values.
    halves->translate(Quillmark::Point(5, 5));
    halves->translate(Quillmark::Point(5, 5));
    halves->reset();
    EXPECT_EQ(halves->getOffset(), Quillmark::Point(0, 0));
    EXPECT_EQ(halves->getScale(), Quillmark::Point(1, 1));
}

TEST_F(FilmStripTest, FrameGeometry)
{
    // 400 columns in 10 frames make frames of 40, so frame 3 covers columns 120 to 160.
    OPtr<UBitmap> wide = columns(400, 40);
    OPtr<UFilmStrip> horizontal = adoptRef(new UFilmStrip(wide, 10, true, 50, 0));
    EXPECT_EQ(horizontal->getWidth(), 40);
    EXPECT_EQ(horizontal->getHeight(), 40);
    EXPECT_EQ(horizontal->getFrameRect(3), Quillmark::Rect(120, 0, 160, 40));
    EXPECT_TRUE(horizontal->isTypeOf("UBitmap", true));

    // 100 rows in 3 frames give 33 each by whole division; row 99 belongs to no frame. The last
    // constructor argument is the current frame, 2, hence a frame transform of 2 * 33 = 66 rows.
    OPtr<UBitmap> tall = columns(30, 100);
    OPtr<UFilmStrip> vertical = adoptRef(new UFilmStrip(tall, 3, false, 0, 2));
    EXPECT_EQ(vertical->getWidth(), 30);
    EXPECT_EQ(vertical->getHeight(), 33);
    EXPECT_EQ(vertical->getFrameRect(2), Quillmark::Rect(0, 66, 30, 99));
    EXPECT_EQ(vertical->getFrameTransform().getOffset(), Quillmark::Point(0, 66));

    // A frame count of 0 is raised to 1, so there is a divisor and the frame is the whole width of
    // 400.
    OPtr<UFilmStrip> none = adoptRef(new UFilmStrip(wide, 0, true, 0, 0));
    EXPECT_EQ(none->getFrameCount(), 1);
    EXPECT_EQ(none->getWidth(), 400);
}

TEST_F(FilmStripTest, DrawsFramesByIndexValueAndLeadingBlock)
{
    OPtr<UBitmap> wide = columns(400, 40);
    OPtr<UFilmStrip> strip = adoptRef(new UFilmStrip(wide, 10, true, 50, 0));
    // 0.5 picks frame 5, at column 5 * 40 = 200. Values outside 0 to 1 are clamped: -1 draws frame
    // 0 and 2 draws the last frame, at 360.
    strip->drawValue(device, Quillmark::Point(1, 2), 0.5f, 0);
    strip->drawValue(device, Quillmark::Point(1, 2), -1.0f, 0);
    strip->drawValue(device, Quillmark::Point(1, 2), 2.0f, 0);
    strip->drawFrame(device, Quillmark::Point(0, 0), 3, 0);
    // A target size of 80 x 20 differs from the 40 x 40 frame and takes the stretched call. The
    // leading block for 0.25 is then two whole frames, 80 columns from the strip's start, drawn as
    // one piece.
    strip->drawValue(device, Quillmark::Point(0, 0), Quillmark::Point(80, 20), 1.0f, 0);
    strip->drawLeading(device, Quillmark::Point(5, 5), 0.25f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string> {
                                   "bitmap 200,0 40x40 at 1,2",
                                   "bitmap 0,0 40x40 at 1,2",
                                   "bitmap 360,0 40x40 at 1,2",
                                   "bitmap 120,0 40x40 at 0,0",
                                   "stretched 0,0 80x20",
                                   "bitmap 0,0 80x40 at 5,5",
                               }));
}

TEST_F(FilmStripTest, CopiesLandInTheCurrentFrameAndScalingKeepsFrameOrder)
{
    OPtr<UBitmap> wide = columns(40, 10);
    OPtr<UFilmStrip> strip = adoptRef(new UFilmStrip(wide, 4, true, 0, 2));
    // The region is relative to the current frame, 2, so its first pixel is strip column 20, which
    // is 0x14 in green.
    OPtr<UBitmap> region = adoptRef(strip->copyRegion(Quillmark::Rect(0, 0, 10, 10)));
    ASSERT_TRUE(region);
    EXPECT_EQ(pixels(region->getImage())[0], 0xFF001400u);

    // Scaled frames come from frames 0..3 of the strip, not shifted by the current frame.
    OPtr<UBitmap> scaled = adoptRef(strip->createScaled(5, 5, 2));
    // The size given to createScaled is that of one frame: four frames of 5 make a strip of 20.
    // The result must be a film strip again, since the cast is unchecked. Column frame * 5 should
    // then show the old column frame * 10.
    ASSERT_TRUE(scaled);
    auto* scaledStrip = static_cast<UFilmStrip*>(scaled.get());
    EXPECT_EQ(scaledStrip->getCurrentFrame(), 2);
    ASSERT_EQ(scaledStrip->getStrip()->getWidth(), 20);
    std::vector<uint32> scaledPixels = pixels(scaledStrip->getStrip()->getImage());
    for (int32 frame = 0; frame < 4; ++frame)
        EXPECT_EQ((scaledPixels[size_t(frame * 5)] >> 8) & 0xFF, uint32(frame * 10)) << frame;

    OPtr<UBitmap> source = columns(10, 10);
    // The target rectangle is relative to the frame too. Pixel 20 turns from 0xFF001400 into the
    // source's column 0, while pixel 10, the start of frame 1, keeps its colour. The write is
    // visible in wide, as the strip does not work on a copy.
    EXPECT_TRUE(strip->copyFrom(*source, Quillmark::Rect(0, 0, 10, 10), Quillmark::Rect(0, 0, 10, 10), 0));
    std::vector<uint32> after = pixels(wide->getImage());
    EXPECT_EQ(after[20], 0xFF000000u);
    EXPECT_EQ(after[0], 0xFF000000u);
    EXPECT_EQ(after[10], 0xFF000A00u);
}

TEST_F(FilmStripTest, SectionsMoveByTheirOrigin)
{
    OPtr<UBitmap> picture = columns(40, 30);
    OPtr<UBitmapSection> section = adoptRef(new UBitmapSection(picture, URect(10, 10, 30, 20)));
    EXPECT_EQ(section->getWidth(), 20);
    EXPECT_EQ(section->getHeight(), 10);
    EXPECT_TRUE(section->isTypeOf("UDelegatedBitmap", true));
    Quillmark::Point offset;
    section->getOffset(offset);
    EXPECT_EQ(offset, Quillmark::Point(10, 10));

    // An unscaled draw has its source moved by the section's origin to (10, 10). Doubling the
    // target switches to the stretched call.
    EXPECT_TRUE(section->draw(device, Quillmark::Rect(0, 0, 20, 10), Quillmark::Rect(0, 0, 20, 10), 0));
    EXPECT_TRUE(section->draw(device, Quillmark::Rect(0, 0, 20, 10), Quillmark::Rect(0, 0, 40, 20), 0));
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "bitmap 10,10 20x10 at 0,0", "stretched 0,0 40x20" }));

    OPtr<UBitmap> region = adoptRef(section->copyRegion(Quillmark::Rect(0, 0, 2, 2)));
    ASSERT_TRUE(region);
    // Pixel (0, 0) of the section is column 10, row 10 of the picture, so green and blue are both
    // 0x0A.
    EXPECT_EQ(pixels(region->getImage())[0], 0xFF000A0Au);

    OPtr<CmObject> copy = adoptRef(section->clone());
    EXPECT_EQ(static_cast<UBitmapSection*>(copy.get())->getWidth(), 20);
}

TEST_F(FilmStripTest, DelegatedBitmapForwardsOrDrawsNothing)
{
    // A null delegate is allowed: the size is 0, drawing answers false and copying gives null.
    OPtr<UDelegatedBitmap> empty = adoptRef(new UDelegatedBitmap(nullptr));
    EXPECT_FALSE(empty->isValid());
    EXPECT_EQ(empty->getWidth(), 0);
    EXPECT_FALSE(empty->draw(device, Quillmark::Rect(0, 0, 1, 1), Quillmark::Rect(0, 0, 1, 1), 0));
    EXPECT_EQ(empty->copyRegion(Quillmark::Rect(0, 0, 1, 1)), nullptr);

    // The same object is used on with a delegate, and opacity, image and validity now come from
    // picture. The underlying bitmap is picture itself, not a copy.
    OPtr<UBitmap> picture = columns(8, 4);
    picture->setOpacity(0.5);
    empty->setDelegate(picture);
    EXPECT_TRUE(empty->isValid());
    EXPECT_EQ(empty->getOpacity(), 0.5);
    EXPECT_EQ(empty->getImage(), picture->getImage());
    EXPECT_EQ(empty->getUnderlyingBitmap(), picture.get());
    OPtr<UBitmap> scaled = adoptRef(empty->createScaledDelegate(UPoint(4, 2), 2));
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->getWidth(), 4);
}
