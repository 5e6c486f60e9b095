/*
 * Draws knobs made from bitmaps and compares the result with expected blits, pixels or hit tests.
 * Most cases share a fixture whose root logs each blit as "device source -> destination", so one
 * string fixes both the part of the bitmap used and its place. A case sets the value, makes or
 * changes a knob, draws it through the fixture and reads the log or the knob's cached bitmaps.
 * After a value change on a knob that has already been drawn, the queued notices must be delivered
 * before its state is read. Cases about real pixels paint into a picture instead.
 */
#include "base/core/object/IPtr.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/knobs/UAnimatedKnob.h"
#include "ui/controls/knobs/UBitmapKnob.h"
#include "ui/controls/tests/ImageTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/bitmaps/UBitmapSection.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/tests/DrawingTestSupport.h"

namespace Quillmark::ControlTests {
namespace {

using DrawLog = Quillmark::Test::DrawLog;
using ImageTests::paintedBitmap;
using ImageTests::paintRect;

// Bitmap knobs on a value 0..1000, drawn on a device that logs each bitmap drawn.
struct BitmapKnobs : ControlFixture {
    // Draws the knob (added to the logging root) and answers what it drew.
    DrawLog drawn(UKnob* knob)
    {
        // Adding hands the root a reference of its own, hence the addRef before adoptRef: the
        // caller's pointer keeps its reference. A knob that already sits in the root is not added
        // again, so one knob can be drawn repeatedly.
        if (knob->getParent() != root.root.get()) {
            knob->addRef();
            root.add(adoptRef(knob));
        }
        // Cleared after the add and just before the draw, so the answer holds the blits of this
        // one draw and nothing from earlier ones.
        root.log.clear();
        knob->draw(URect(0, 0, knob->getWidth(), knob->getHeight()));
        return root.log;
    }

    ImageTests::LoggedRoot root;
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1000));
};

// A vertical strip of frames 8 x 8.
OPtr<UFilmStrip> blankStrip(int32 frames)
{
    // The frames lie below one another, so frame n covers the rows 8n to 8n + 8; 120 frames make a
    // bitmap 960 high.
    OPtr<UBitmap> frameBitmap = adoptRef(new UBitmap(Point(8, 8 * frames), 0));
    return adoptRef(new UFilmStrip(frameBitmap.get(), frames, false, 0, 0));
}

TEST_F(BitmapKnobs, AFilmStripKnobShowsTheFrameOfTheValue)
{
    OPtr<UFilmStrip> strip = blankStrip(120);
    struct Case {
        int32 value;
        uint32 style;
        const char* frame;
    };
    // With 120 frames the last index is 119, at rows 952 to 960. The value 10 of 1000 lands on
    // frame 1, 500 on frame 60 (row 480) and 1000 on frame 119. Inverted, the value 0 shows frame
    // 119 as well.
    const Case cases[] = {
        { 0, 0, "device 0,0,8,8 -> 0,0,8,8" },
        { 10, 0, "device 0,8,8,16 -> 0,0,8,8" },
        { 500, 0, "device 0,480,8,488 -> 0,0,8,8" },
        { 1000, 0, "device 0,952,8,960 -> 0,0,8,8" },
        { 0, UKnob::kInvert, "device 0,952,8,960 -> 0,0,8,8" },
    };
    for (const Case& c : cases) {
        // Set before the knob is made, so the new knob starts from this value and no change notice
        // has to be delivered first.
        value->setValue(c.value);
        OPtr<UAnimatedKnob> knob = adoptRef(new UAnimatedKnob(URect(0, 0, 8, 8), c.style, value.get(), strip.get()));
        EXPECT_EQ(drawn(knob.get()), DrawLog { c.frame }) << c.value;
        // Drawing also records the indicator's point, although a film strip knob draws no separate
        // indicator bitmap.
        EXPECT_EQ(knob->getLastIndicatorPoint(), knob->valueToPoint(value.get()));
        // Empties the root for the next case; the knob itself lives on until its own pointer goes
        // out of scope.
        root.root->removeAll();
    }
    OPtr<UBitmap> plain = paintedBitmap(8, 8, 0xFF0000FF);
    OPtr<UAnimatedKnob> notAStrip = adoptRef(new UAnimatedKnob(URect(0, 0, 8, 8), 0, value.get(), plain.get()));
    EXPECT_TRUE(drawn(notAStrip.get()).empty()) << "a bitmap that is no film strip shows nothing";
}

TEST(FilmStripKnob, ItsFrameReachesThePictureWhereverTheKnobSits)
{
    // Two frames of 8 x 8: the upper is blue, the lower is painted red. The value 1 of the range
    // 0..1 selects the lower one, so red in the picture proves that the frame offset was applied.
    OPtr<UBitmap> frames = paintedBitmap(8, 16, 0xFF0000FF);
    paintRect(*frames, Rect(0, 8, 8, 16), 0xFFFF0000);
    OPtr<UFilmStrip> strip = adoptRef(new UFilmStrip(frames.get(), 2, false, 0, 0));
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
    value->setValue(1);
    ImageTests::PictureRoot picture(20, 20);
    picture.paint(adoptRef<UView>(new UAnimatedKnob(URect(10, 10, 18, 18), 0, value.get(), strip.get())));
    // The point 12,12 lies inside the knob's rectangle 10..18; 2,2 lies outside and must stay
    // untouched.
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 12, 12), 0xFFFF0000u);
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 2, 2), 0u);
}

TEST_F(BitmapKnobs, AShapedFilmStripKnobTakesClicksOnlyOnOpaquePixelsOfItsFirstFrame)
{
    // The strip (two frames 20 x 20) is the right half of its image; the left half is
    // opaque, so a click read without the strip's offset would be taken everywhere.
    OPtr<UBitmap> image = paintedBitmap(40, 40, 0);
    paintRect(*image, Rect(0, 0, 20, 40), 0xFF000000);
    paintRect(*image, Rect(25, 5, 35, 15), 0xFFFF0000);
    paintRect(*image, Rect(25, 15, 35, 18), 0x28FF0000); // alpha 40
    // In strip coordinates the red square covers 5..15 both ways and the faint band lies below it,
    // in rows 15 to 18. The second frame, rows 20 to 40, stays fully transparent.
    OPtr<UBitmap> section = adoptRef<UBitmap>(new UBitmapSection(image.get(), URect(20, 0, 40, 40)));
    OPtr<UFilmStrip> strip = adoptRef(new UFilmStrip(section.get(), 2, false, 0, 0));
    UAnimatedKnob* knob
        = show(adoptRef(new UAnimatedKnob(URect(0, 0, 20, 20), UKnob::kShaped, value.get(), strip.get())));
    value->setValue(1000); // the second, empty frame is shown
    // The first point is transparent in the strip though opaque in the whole image, the second has
    // alpha 40 and still counts as a miss, and the third lies outside the 20 x 20 knob.
    for (UPoint miss : { UPoint(1, 1), UPoint(10, 16), UPoint(30, 30) }) {
        EXPECT_FALSE(knob->onMouseDown(miss)) << miss.x << "," << miss.y;
        EXPECT_FALSE(knob->isTracking());
    }
    mouse(10, 10, IViewEventController::kPrimaryButton);
    // This is 30,10 in the image, inside the red square. The frame on show is empty here, so a hit
    // proves that the first frame decides and not the visible one.
    UPoint hit(10, 10);
    EXPECT_TRUE(knob->onMouseDown(hit));
    EXPECT_TRUE(knob->isTracking());
    knob->onMouseUp(hit);
}

TEST_F(BitmapKnobs, ASizableFilmStripIsScaledOncePerSizeNeverPerDraw)
{
    OPtr<UBitmap> frames = paintedBitmap(8, 32, 0xFF0000FF);
    OPtr<UFilmStrip> strip = adoptRef(new UFilmStrip(frames.get(), 4, false, 0, 0));
    OPtr<UAnimatedKnob> knob
        = adoptRef(new UAnimatedKnob(URect(0, 0, 8, 8), UKnob::kSizable, value.get(), strip.get()));
    // The counter is static and so shared by all strips; the checks therefore compare with this
    // starting number, never with zero.
    int64 before = UFilmStrip::getScaledCopyCount();
    drawn(knob.get());
    EXPECT_EQ(knob->getStrip(), strip.get()) << "drawn at its own size";
    knob->setSize(URect(0, 0, 16, 16), false);
    EXPECT_EQ(knob->getRadius(), 8) << "the circle follows the width";
    EXPECT_EQ(UFilmStrip::getScaledCopyCount(), before) << "scaled when next drawn";
    EXPECT_EQ(drawn(knob.get()), DrawLog { "device 0,0,16,16 -> 0,0,16,16" });
    // Other frames of the same size must come from the strip already scaled; the count is checked
    // after these draws.
    for (int32 v : { 100, 600, 1000 }) {
        value->setValue(v);
        deliver();
        drawn(knob.get());
    }
    // Only the height changes. The frames follow the width and stay 16 x 16, so no second scaled
    // copy is made.
    knob->setSize(URect(0, 0, 16, 20), false);
    drawn(knob.get());
    EXPECT_EQ(UFilmStrip::getScaledCopyCount(), before + 1);
    UBitmap* scaled = knob->getStrip();
    EXPECT_EQ(scaled->getWidth(), 16);
    // The strip answers the height of one frame here, not the 64 rows of its four frames together.
    EXPECT_EQ(scaled->getHeight(), 16);

    // The clone comes with a reference that adoptRef takes over.
    OPtr<UAnimatedKnob> copy = adoptRef(static_cast<UAnimatedKnob*>(knob->clone()));
    EXPECT_EQ(copy->getStrip(), scaled) << "a copy shares the scaled strip";
    EXPECT_EQ(UFilmStrip::getScaledCopyCount(), before + 1);
}

TEST_F(BitmapKnobs, TheHandleCirclesInsideTheKnobOrSitsOnThePointWithAnOffset)
{
    OPtr<UBitmap> background = paintedBitmap(50, 50, 0xFF0000FF);
    OPtr<UBitmap> handle = paintedBitmap(10, 10, 0xFFFF0000);
    value->setValue(500); // the point at twelve o'clock
    OPtr<UBitmapKnob> centred
        = adoptRef(new UBitmapKnob(URect(0, 0, 40, 40), 0, value.get(), handle.get(), background.get(), Point(0, 0)));
    EXPECT_EQ(centred->getRadius(), 20);
    EXPECT_EQ(centred->getHandleRadius(), 5);
    // With a zero offset the handle runs inside the circle: its centre stays 20 - 5 = 15 from the
    // knob's centre. At twelve o'clock that centre is 20,5, and the 10 x 10 handle covers 15,0 to
    // 25,10.
    EXPECT_EQ(drawn(centred.get()),
        (DrawLog { "device 0,0,40,40 -> 0,0,40,40", "device 0,0,10,10 -> 15,0,25,10" }));

    OPtr<UBitmapKnob> offset
        = adoptRef(new UBitmapKnob(URect(0, 0, 40, 40), 0, value.get(), handle.get(), background.get(), Point(3, 4)));
    // With an offset the radius already leaves room for the handle, 20 - 5 = 15, and the point is
    // the handle's top left corner: 15,0 is where the handle is drawn. The offset 3,4 shifts the
    // part of the background that is read, not its place in the knob.
    EXPECT_EQ(offset->getRadius(), 15);
    EXPECT_EQ(offset->valueToPoint(value.get()), Point(15, 0));
    EXPECT_EQ(drawn(offset.get()),
        (DrawLog { "device 3,4,43,44 -> 0,0,40,40", "device 0,0,10,10 -> 15,0,25,10" }));
    EXPECT_FALSE(offset->isSameSize());
    root.log.clear();
    {
        // The block ends the port before the log is read.
        UDrawPort port(offset.get());
        offset->eraseIndicator(port, false);
    }
    // The erased area is the handle's place made one pixel larger to the right and below, 15,0 to
    // 26,11. Its source is the same rectangle moved by the offset 3,4, which gives 18,4 to 29,15.
    EXPECT_EQ(root.log, DrawLog { "device 18,4,29,15 -> 15,0,26,11" }) << "the background under the last handle";

    OPtr<UBitmapKnob> shaped = adoptRef(
        new UBitmapKnob(URect(0, 0, 40, 40), UKnob::kShaped, value.get(), handle.get(), background.get(), Point(3, 4)));
    EXPECT_EQ(drawn(shaped.get()), DrawLog { "device 0,0,10,10 -> 15,0,25,10" }) << "no background";
    OPtr<UBitmapKnob> noHandle
        = adoptRef(new UBitmapKnob(URect(0, 0, 40, 40), 0, value.get(), nullptr, background.get(), Point(0, 0)));
    // The line is no bitmap, so the log shows the background alone. Without a handle nothing is
    // taken off the radius, and the point lies on the rim at 20,0.
    EXPECT_EQ(drawn(noHandle.get()), DrawLog { "device 0,0,40,40 -> 0,0,40,40" }) << "the plain line";
    EXPECT_EQ(noHandle->getLastIndicatorPoint(), Point(20, 0));
}

TEST_F(BitmapKnobs, TheTurnedHandleIsMadeOncePerValueAndPerSize)
{
    OPtr<UBitmap> background = paintedBitmap(40, 40, 0xFF0000FF);
    OPtr<UBitmap> handle = paintedBitmap(40, 40, 0);
    paintRect(*handle, Rect(18, 0, 22, 20), 0xFFFF0000);
    OPtr<UBitmapKnob> knob = adoptRef(new UBitmapKnob(URect(0, 0, 40, 40), UKnob::kRotateHandle | UKnob::kSizable,
        value.get(), handle.get(), background.get(), Point(0, 0)));
    EXPECT_TRUE(knob->isSameSize());
    // Held, so that the handle made for the next value cannot take its address.
    IPtr<UBitmap> turned(knob->getTurnedHandle());
    ASSERT_TRUE(turned) << "made with the knob";
    drawn(knob.get());
    drawn(knob.get());
    EXPECT_EQ(knob->getTurnedHandle(), turned.get()) << "not per draw";

    OPtr<UBitmapKnob> copy = adoptRef(static_cast<UBitmapKnob*>(knob->clone()));
    EXPECT_EQ(copy->getTurnedHandle(), turned.get()) << "copies share it";

    value->setValue(700);
    // The change reaches the knob with the delivery, so the old turned handle is gone only after
    // this call. The next one is made by the following draw.
    deliver();
    EXPECT_FALSE(knob->getTurnedHandle()) << "a new value drops it";
    drawn(knob.get());
    ASSERT_TRUE(knob->getTurnedHandle());
    EXPECT_NE(knob->getTurnedHandle(), turned.get());
    // The handle is the last blit because it goes over the background.
    EXPECT_EQ(drawn(knob.get()).back(), "device 0,0,40,40 -> 0,0,40,40") << "drawn over the whole knob";

    // A new size takes effect at once, with no delivery in between.
    knob->setSize(URect(0, 0, 60, 60), false);
    EXPECT_FALSE(knob->getTurnedHandle()) << "a new size drops it";
    EXPECT_EQ(knob->getRadius(), 30);
    drawn(knob.get());
    ASSERT_TRUE(knob->getTurnedHandle());
    EXPECT_EQ(knob->getTurnedHandle()->getWidth(), 60) << "turned from the handle at the new size";
}

TEST(TurnedHandle, PointsToTwelveAtTheMiddle)
{
    // An upright bar turned to the middle of the range stays upright.
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1000));
    OPtr<UBitmap> handle = paintedBitmap(40, 40, 0);
    paintRect(*handle, Rect(18, 2, 22, 20), 0xFFFF0000);
    // The value 500 must leave the bar upright and 0 must turn it away, so a handle that is never
    // turned fails the second pass.
    for (int32 v : { 500, 0 }) {
        value->setValue(v);
        OPtr<UBitmapKnob> knob = adoptRef(
            new UBitmapKnob(URect(0, 0, 40, 40), UKnob::kRotateHandle, value.get(), handle.get(), nullptr, Point(0, 0)));
        UBitmap* turned = knob->getTurnedHandle();
        ASSERT_TRUE(turned);
        // The point 20,5 lies inside the upright bar, which covers 18..22 by 2..20.
        bool upright = ViewTests::pixelAt(*turned, 20, 5) == 0xFFFF0000;
        EXPECT_EQ(upright, v == 500) << v;
    }
}

TEST(BitmapKnob, ShowValueWritesTheValuesTextInWhite)
{
    ViewTests::SchemeApplication application;
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1000));
    value->setValue(888);
    // Both passes carry kNoDraw and have no bitmaps; they differ in kShowValue alone, so white
    // pixels in the second pass come from the text.
    for (uint32 style : { 0u, UKnob::kShowValue }) {
        ImageTests::PictureRoot picture(40, 20);
        picture.paint(adoptRef<UView>(
            new UBitmapKnob(URect(0, 0, 40, 20), style | UKnob::kNoDraw, value.get(), nullptr, nullptr, Point(0, 0))));
        bool white = false;
        // The whole picture is searched because the place of the glyphs depends on the font; one
        // fully white pixel is enough.
        for (int32 y = 0; y < 20; ++y)
            for (int32 x = 0; x < 40; ++x)
                white = white || ViewTests::pixelAt(*picture.bitmap, x, y) == 0xFFFFFFFF;
        EXPECT_EQ(white, style != 0);
    }
}

} // namespace
} // namespace Quillmark::ControlTests
