/*
 * Checks a ring-shaped knob by the pixels it paints, by the life of its ring bitmap and by its
 * answer to mouse presses. Expected places come from the knob's sweep, 135 to 405 degrees
 * clockwise from three o'clock, rounded to whole pixels. The plain tests paint into a picture,
 * read a log of draws or ask the knob directly. The fixture tests put a knob into a window and
 * feed its drag loop from a script of mouse states, with the knob mode set to circular.
 */
#include "base/runtime/valueobjects/UIntDefValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/KnobMode.h"
#include "ui/controls/knobs/URingKnob.h"
#include "ui/controls/tests/ImageTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/GoldenPicture.h"

#include <cmath>
#include <numbers>

namespace Quillmark::ControlTests {
namespace {

constexpr uint16 kRingPressButton = IViewEventController::kPrimaryButton;
constexpr uint32 kRingBackArgb = 0xFF000000;
constexpr uint32 kRingFillArgb = 0xFF0000FF;
constexpr uint32 kRingReverseArgb = 0xFFFF0000;

// The point at degrees clockwise from three o'clock, distance from the centre of a knob
// size pixels wide.
Point pointAtDegrees(double degrees, double distance, int32 size)
{
    // Angles run clockwise because y grows downwards: 270 degrees at distance 44 in a 100 pixel
    // knob gives (50, 6), twelve o'clock. Rounding shifts a point by up to half a pixel each way.
    // At distance 45 that is at most about 0.9 degrees, or 3.3 units of a 0 to 1000 value, so
    // turned values are compared with a tolerance.
    double a = degrees * std::numbers::pi / 180;
    double c = size / 2.0;
    return Point(int32(std::lround(c + distance * std::cos(a))), int32(std::lround(c + distance * std::sin(a))));
}

// The point of position t on the knob's sweep (135 degrees at 0, 405 at 1).
Point pointAtPosition(double t, double distance, int32 size)
{
    return pointAtDegrees(135 + 270 * t, distance, size);
}

// With a range of 0 to 1000 a value reads as thousandths of the sweep: 250 is position 0.25, or
// 202.5 degrees.
OPtr<UIntValue> positionValue(int32 value)
{
    OPtr<UIntValue> made = adoptRef(new UIntValue(0, 1000));
    made->setValue(value);
    return made;
}

// A ring knob 100 x 100 in blue on black with a red reverse colour.
OPtr<URingKnob> ringKnob(const URect& frame, uint32 style, UValue* value, UValue* left = nullptr,
    UValue* right = nullptr, UValue* alternative = nullptr)
{
    OPtr<URingKnob> knob = adoptRef(
        new URingKnob(frame, value, left, right, alternative, style, nullptr, nullptr, nullptr, nullptr));
    knob->setBackColor(UColor(kRingBackArgb));
    knob->setRingColor(UColor(kRingFillArgb));
    knob->setReverseColor(UColor(kRingReverseArgb));
    return knob;
}

// Samples lie a few degrees to either side of the expected borders, clear of blended edge pixels.
// Distance 44 is inside the ring, which reaches from radius 37 to 50.
TEST(RingKnob, ArcsCoverTheAnglesOfTheirValues)
{
    struct Case {
        const char* name;
        uint32 style;
        int32 value;
        int32 left;
        int32 right;
        uint32 colour;
        std::vector<double> filled;
        std::vector<double> empty;
    };
    // The value 500 ends at 135 + 270 * 0.5 = 270 degrees, so 265 is filled and 275 is not.
    // Centered arcs start at 270, which leaves 500 without an arc and takes 750 to 337.5. Range
    // ends at 200 and 800 are 189 and 351 degrees. The sample at 45 is the end of the sweep, 405,
    // less a full turn.
    const Case cases[] = {
        { "half", 0, 500, -1, -1, kRingFillArgb, { 140, 200, 265 }, { 130, 275, 350, 45 } },
        { "centered half", URingKnob::kCentered, 500, -1, -1, kRingFillArgb, {}, { 140, 200, 265, 275, 350 } },
        { "centered above", URingKnob::kCentered, 750, -1, -1, kRingFillArgb, { 275, 330 }, { 265, 345 } },
        { "centered below", URingKnob::kCentered, 250, -1, -1, kRingFillArgb, { 210, 265 }, { 195, 275 } },
        { "full", 0, 1000, -1, -1, kRingFillArgb, { 140, 270, 400 }, { 90 } },
        { "range", 0, 0, 200, 800, kRingFillArgb, { 195, 270, 345 }, { 185, 355 } },
        { "reversed range", 0, 0, 800, 200, kRingReverseArgb, { 195, 270, 345 }, { 185, 355 } },
        { "inverted range", UKnob::kInvert, 0, 200, 800, kRingReverseArgb, { 195, 270, 345 }, { 185, 355 } },
    };
    for (const Case& c : cases) {
        OPtr<UIntValue> value = positionValue(c.value);
        // Both ends are made even when the case says -1, but then they are not passed to the knob.
        OPtr<UIntValue> left = positionValue(c.left);
        OPtr<UIntValue> right = positionValue(c.right);
        bool range = c.left >= 0;
        ImageTests::PictureRoot picture(100, 100);
        picture.paint(ringKnob(URect(0, 0, 100, 100), c.style, value.get(), range ? left.get() : nullptr,
            range ? right.get() : nullptr));
        for (double degrees : c.filled)
            EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, pointAtDegrees(degrees, 44, 100).x,
                          pointAtDegrees(degrees, 44, 100).y),
                c.colour)
                << c.name << " at " << degrees;
        for (double degrees : c.empty)
            EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, pointAtDegrees(degrees, 44, 100).x,
                          pointAtDegrees(degrees, 44, 100).y),
                kRingBackArgb)
                << c.name << " at " << degrees;
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 50, 30), kRingBackArgb) << "the inner disc";
    }
}

// Four knobs stand side by side, 60 pixels each. They are painted once, given their hover states
// and painted again, and only the second result is compared.
TEST(RingKnob, HoveredRingsAndTheirVariantsMatchTheGoldenPicture)
{
    OPtr<UIntValue> half = positionValue(500);
    OPtr<UIntValue> left = positionValue(300);
    OPtr<UIntValue> right = positionValue(700);
    ImageTests::PictureRoot picture(240, 60);
    picture.paint(ringKnob(URect(0, 0, 60, 60), 0, half.get()));
    picture.paint(ringKnob(URect(60, 0, 120, 60), URingKnob::kRollover, half.get()));
    // The ends are passed the other way round, 700 as left and 300 as right, so this is a reversed
    // range.
    picture.paint(ringKnob(URect(120, 0, 180, 60), 0, half.get(), right.get(), left.get()));
    OPtr<URingKnob> hoveredRange = ringKnob(URect(180, 0, 240, 60), URingKnob::kRollover, half.get(), left.get(), right.get());
    URingKnob* hovered = hoveredRange.get();
    picture.paint(std::move(hoveredRange));
    hovered->getHoverValue()->setValue(1);
    // The knob is notified directly, so the ring goes at once and not when a change message is
    // delivered.
    hovered->notify(hovered->getHoverValue(), UValue::kChanged);
    EXPECT_EQ(hovered->getRingImage(), nullptr) << "the hover state drops the ring";
    static_cast<URingKnob*>(picture.root->getSubviewAt(1))->getHoverValue()->setValue(1);
    // A changed value drops the ring. Without this step paint would copy the ring made before the
    // hover values were set.
    for (int32 i = 0; i < picture.root->getSubviewCount(); ++i) {
        UView* knob = picture.root->getSubviewAt(i);
        static_cast<URingKnob*>(knob)->notify(static_cast<URingKnob*>(knob)->getValueObject(), UValue::kChanged);
        knob->paint(URect(0, 0, 60, 60));
    }
    // The hovered single value leaves a gap before a pale mark at twelve o'clock.
    uint32 mark = ViewTests::pixelAt(*picture.bitmap, 60 + 30, 4);
    EXPECT_NE(mark, kRingFillArgb);
    EXPECT_NE(mark, kRingBackArgb);
    ViewTests::expectGoldenPicture(*picture.bitmap, std::string(QM_CONTROLS_TEST_DIR) + "/golden", "ring-knobs", 2, 40);
}

// Equal pointers prove that the bitmap is reused. A changed value or size leaves null, and the
// next paint makes a new ring.
TEST(RingKnob, TheRingIsMadeOnceUntilAValueOrTheSizeChanges)
{
    OPtr<UIntValue> value = positionValue(500);
    ImageTests::PictureRoot picture(100, 100);
    OPtr<URingKnob> made = ringKnob(URect(0, 0, 100, 100), UKnob::kSizable, value.get());
    URingKnob* knob = made.get();
    picture.paint(std::move(made));
    UBitmap* ring = knob->getRingImage();
    ASSERT_TRUE(ring);
    knob->paint(URect(0, 0, 100, 100));
    EXPECT_EQ(knob->getRingImage(), ring) << "copied, not made again";
    OPtr<URingKnob> copy = adoptRef(static_cast<URingKnob*>(knob->clone()));
    EXPECT_EQ(copy->getRingImage(), ring) << "clones share the ring";
    knob->notify(value.get(), UValue::kChanged);
    EXPECT_EQ(knob->getRingImage(), nullptr);
    knob->paint(URect(0, 0, 100, 100));
    ASSERT_TRUE(knob->getRingImage());
    knob->setSize(URect(0, 0, 80, 80), false);
    EXPECT_EQ(knob->getRingImage(), nullptr) << "a new size";
    EXPECT_EQ(knob->getRadius(), 40);
    EXPECT_EQ(knob->getInnerRadius(), 30);
}

TEST(RingKnob, TheFilmStripFillsTheInnerDiscAndTheHandleRidesTheRing)
{
    // The 10 x 20 bitmap holds two frames of 10 x 10, and 1000, the maximum, selects the second.
    OPtr<UBitmap> frames = ImageTests::paintedBitmap(10, 20, 0xFF00FF00);
    OPtr<UFilmStrip> strip = adoptRef(new UFilmStrip(frames.get(), 2, false, 0, 0));
    OPtr<UBitmap> handle = ImageTests::paintedBitmap(4, 6, 0xFFFFFFFF);
    OPtr<UIntValue> value = positionValue(1000);
    ImageTests::LoggedRoot root;
    auto* knob = root.add(adoptRef(
        new URingKnob(URect(0, 0, 100, 100), value.get(), nullptr, nullptr, nullptr, 0, nullptr, handle.get(), nullptr, strip.get())));
    EXPECT_EQ(knob->getHandleRadius(), 3 + 50 - 37);
    root.log.clear();
    knob->drawIndicator(*adoptRef(new UDrawPort(knob)), knob->valueToPoint(value.get()));
    ASSERT_EQ(root.log.size(), 2u);
    // The inner disc runs from 50 - 37 = 13 to 50 + 37 = 87, a side of 74. The strip is scaled to
    // 74 x 148, so its second frame starts at row 74.
    EXPECT_EQ(root.log[0], "device 0,74,74,148 -> 13,13,87,87") << "the last frame, scaled into the inner disc";
}

TEST(RingKnob, TheInnerSizeSetsThePercentageOfTheRadius)
{
    OPtr<URingKnob> knob = ringKnob(URect(0, 0, 100, 100), 0, nullptr);
    EXPECT_EQ(knob->getRingPercent(), 75);
    // Fractions are cut off: 75 percent of 50 is 37.5 and gives 37, and 61 percent is 30.5 and
    // gives 30.
    EXPECT_EQ(knob->getInnerRadius(), 37);
    knob->setInnerSize(61);
    EXPECT_EQ(knob->getRingPercent(), 61);
    EXPECT_EQ(knob->getInnerRadius(), 30);
    knob->setInnerSize(0);
    EXPECT_EQ(knob->getRingPercent(), 61) << "kept";
    EXPECT_EQ(URingKnob::valueAngle(0), float(3 * std::numbers::pi / 4));
    EXPECT_FLOAT_EQ(URingKnob::valueAngle(1), float(9 * std::numbers::pi / 4));
}

// A range knob 100 x 100 at (10, 10) in the window, its ends at 0.25 and 0.75.
struct RingKnobs : ControlFixture {
    // The knob mode is static and would outlast the test, so the destructor sets it back to linear
    // for the tests that follow.
    RingKnobs() { KnobMode::set(KnobMode::kCircular); }
    ~RingKnobs() override
    {
        KnobMode::set(KnobMode::kLinear);
        controller.setModifierState(0);
    }

    // The window holds the knob that show adds. The returned pointer is good only until the window
    // removes its views.
    URingKnob* make(uint32 style = 0)
    {
        return show(ringKnob(URect(10, 10, 110, 110), style, value.get(), left.get(), right.get(), alternative.get()));
    }
    // Presses at the client point, moves along path (client points), one point per event,
    // and lets go after the last one; the knob drags in its own loop.
    bool press(URingKnob& knob, Point at, std::vector<Point> path = {})
    {
        // The mouse is set in window coordinates, hence the 10 added for the knob's frame, while
        // onMouseDown gets the client point unchanged.
        mouse(at.x + 10, at.y + 10, kRingPressButton);
        // Events count from 1: event 1 reads path[0], and the first event past the path reports no
        // button, which ends the drag. The script must be set before onMouseDown, because the
        // whole drag runs inside that call.
        script = [&, path](int32 event) {
            if (size_t(event) <= path.size())
                mouse(path[size_t(event) - 1].x + 10, path[size_t(event) - 1].y + 10, kRingPressButton);
            else
                mouse(0, 0, 0);
        };
        eventCount = 0;
        UPoint p(at.x, at.y);
        bool taken = knob.onMouseDown(p);
        script = nullptr;
        return taken;
    }

    OPtr<UIntValue> value = positionValue(0);
    OPtr<UIntValue> left = positionValue(250);
    OPtr<UIntValue> right = positionValue(750);
    OPtr<UIntValue> alternative = positionValue(500);
};

TEST_F(RingKnobs, APressWithinTwoAndAHalfDegreesOfAnEndGrabsItWithoutMovingIt)
{
    URingKnob* knob = make();
    struct Case {
        double at;
        bool nearLeft;
        bool nearRight;
    };
    // The limit of 2.5 degrees is 2.5 / 270 = 0.0093 of the sweep. Position 0.2445 is 1.5 degrees
    // from the left end and counts as near; 0.262 is 3.2 degrees away and does not.
    const Case cases[] = {
        { 0.251, true, false },
        { 0.2445, true, false },
        { 0.262, false, false },
        { 0.749, false, true },
    };
    for (const Case& c : cases) {
        Point p = pointAtPosition(c.at, 45, 100);
        EXPECT_EQ(knob->isNearLeft(p), c.nearLeft) << c.at;
        EXPECT_EQ(knob->isNearRight(p), c.nearRight) << c.at;
    }
    EXPECT_TRUE(knob->isBetweenHandles(pointAtPosition(0.5, 45, 100)));
    EXPECT_FALSE(knob->isBetweenHandles(pointAtPosition(0.5, 20, 100))) << "the inner disc";

    EXPECT_TRUE(press(*knob, pointAtPosition(0.252, 45, 100)));
    EXPECT_NEAR(left->getValue(), 250, 3) << "grabbed, not moved";
    // The mouse turns by 0.1 of the sweep, 27 degrees, which takes the left end from 250 to about
    // 350.
    EXPECT_TRUE(press(*knob, pointAtPosition(0.252, 45, 100), { pointAtPosition(0.352, 45, 100) }));
    EXPECT_NEAR(left->getValue(), 350, 6) << "then turned by the mouse";
    EXPECT_EQ(right->getValue(), 750);
    EXPECT_EQ(value->getValue(), 0);
}

TEST_F(RingKnobs, APressOutsideTheRangeMovesTheNearerEndThere)
{
    URingKnob* knob = make();
    // Position 0.1 is 0.15 from the left end and 0.65 from the right one, so the left end goes
    // there. Position 0.9 is nearer to the right end.
    EXPECT_TRUE(press(*knob, pointAtPosition(0.1, 45, 100)));
    EXPECT_NEAR(left->getValue(), 100, 6);
    EXPECT_EQ(right->getValue(), 750);
    EXPECT_TRUE(press(*knob, pointAtPosition(0.9, 45, 100)));
    EXPECT_NEAR(right->getValue(), 900, 6);
    EXPECT_NEAR(left->getValue(), 100, 6);
    EXPECT_FALSE(knob->hitTest(UPoint(2, 2))) << "no press reaches it outside the ring";
}

TEST_F(RingKnobs, APressBetweenTheEndsTurnsTheValueAndWithAltTheAlternativeLinearly)
{
    URingKnob* knob = make();
    Point between = pointAtPosition(0.5, 45, 100);
    // The value starts at 0 and gains the 0.1 that the mouse turns. A jump to the press would have
    // ended near 600.
    EXPECT_TRUE(press(*knob, between, { pointAtPosition(0.6, 45, 100) }));
    EXPECT_NEAR(value->getValue(), 100, 6) << "turned from where it stood, no jump";
    EXPECT_EQ(left->getValue(), 250);
    controller.setModifierState(UKeyCode::kAlt);
    // With Alt the drag is linear even in circular mode: 20 of 200 pixels are a tenth of the
    // range, so 500 becomes 600. No angle is rounded here, so the result is compared exactly.
    EXPECT_TRUE(press(*knob, between, { Point(between.x + 20, between.y) }));
    EXPECT_EQ(alternative->getValue(), 600) << "20 pixels of 200";
    EXPECT_NEAR(value->getValue(), 100, 6);
}

TEST_F(RingKnobs, AltAndCtrlResetTheNearerEndOrInsideTheValue)
{
    // The third argument is the default that a reset restores. Each value is first moved off its
    // default, so that a reset shows.
    OPtr<UIntDefValue> own = adoptRef(new UIntDefValue(0, 1000, 300));
    OPtr<UIntDefValue> low = adoptRef(new UIntDefValue(0, 1000, 0));
    OPtr<UIntDefValue> high = adoptRef(new UIntDefValue(0, 1000, 1000));
    OPtr<UIntDefValue> other = adoptRef(new UIntDefValue(0, 1000, 100));
    for (UIntDefValue* v : { own.get(), low.get(), high.get(), other.get() })
        v->setValue(500);
    low->setValue(250);
    high->setValue(750);
    URingKnob* knob = show(ringKnob(URect(10, 10, 110, 110), 0, own.get(), low.get(), high.get(), other.get()));
    controller.setModifierState(UKeyCode::kAlt | UKeyCode::kCtrl);
    EXPECT_TRUE(press(*knob, pointAtPosition(0.3, 45, 100)));
    EXPECT_EQ(low->getValue(), 0) << "the left end is nearer";
    EXPECT_EQ(high->getValue(), 750);
    EXPECT_TRUE(press(*knob, pointAtPosition(0.6, 45, 100)));
    EXPECT_EQ(high->getValue(), 1000);
    EXPECT_TRUE(press(*knob, Point(50, 50)));
    EXPECT_EQ(other->getValue(), 100) << "inside the inner disc Alt chooses the alternative";
    EXPECT_EQ(own->getValue(), 500);
}

TEST_F(RingKnobs, ASingleValueJumpsToThePressAndTurns)
{
    URingKnob* knob = show(ringKnob(URect(10, 10, 110, 110), 0, value.get()));
    EXPECT_TRUE(knob->isSingleValue());
    // The press sets about 400 and the turn adds 100. Turning from 0 without the jump would end
    // near 100.
    EXPECT_TRUE(press(*knob, pointAtPosition(0.4, 45, 100), { pointAtPosition(0.5, 45, 100) }));
    EXPECT_NEAR(value->getValue(), 500, 6);
    // The point (1, 1) is about 69 pixels from the centre, beyond the radius of 50, so the press
    // is refused.
    EXPECT_FALSE(press(*knob, Point(1, 1)));
}

TEST_F(RingKnobs, RolloverAddsAHoverPadAndClonesShareTheirValues)
{
    URingKnob* knob = make(URingKnob::kRollover);
    ASSERT_TRUE(knob->getHoverValue());
    ASSERT_EQ(knob->getSubviewCount(), 1);
    UView* pad = knob->getFirstSubview();
    EXPECT_TRUE(pad->isTypeOf("UHoverPad", false));
    EXPECT_EQ(pad->getFrame(), Rect(0, 0, 100, 100));
    EXPECT_EQ(pad->getAttach(), uint32(UView::kAttachMask));
    OPtr<URingKnob> copy = adoptRef(static_cast<URingKnob*>(knob->clone()));
    EXPECT_EQ(copy->getHoverValue(), knob->getHoverValue());
    EXPECT_EQ(copy->getLeftValue(), left.get());
    EXPECT_EQ(copy->getAlternativeValue(), alternative.get());
    copy = nullptr;
    OPtr<URingKnob> second = adoptRef(static_cast<URingKnob*>(knob->clone()));
    IPtr<UValue> hover = knob->getHoverValue();
    EXPECT_EQ(hover->getTarget(), knob);
    // The second clone still shares the hover value when the original goes, so the target must be
    // cleared although the value lives on. The old knob pointer must not be used until make
    // replaces it.
    shown.window->removeAll();
    EXPECT_EQ(hover->getTarget(), nullptr) << "the copy does not keep a target that is gone";
    second = nullptr;
    knob = make(URingKnob::kRollover);
    UDrawPort port(knob);
    // Drawing the face makes a ring for the change to drop. The check comes after deliver, which
    // passes the pending change on to the knob.
    knob->drawFace(port, false);
    ASSERT_TRUE(knob->getRingImage());
    left->setValue(300);
    deliver();
    EXPECT_EQ(knob->getRingImage(), nullptr) << "the original still follows its ends";
}

} // namespace
} // namespace Quillmark::ControlTests
