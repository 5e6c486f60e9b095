/*
 * Drives a round value control with synthetic mouse, modifier and wheel input and checks the
 * number that results, together with the tracking, editing and capture state around it. The
 * fixture shows one knob on a value of 0 to 1000, and its helpers pair each mouse state with the
 * matching window event, so a gesture runs as press, drags, release. The knob mode and the
 * modifier lookup are shared by all controls: the fixture puts the mode back, while the test that
 * replaces the lookup clears it itself. Drawing and cloning are checked apart from the fixture, by
 * painting into a small bitmap.
 */
#include "base/runtime/valueobjects/UIntDefValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/KnobMode.h"
#include "ui/controls/knobs/UKnob.h"
#include "ui/controls/sliders/USlider.h"
#include "ui/controls/tests/ImageTestSupport.h"
#include "ui/controls/tests/PopupSliderTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/DrawingTestSupport.h"

namespace Quillmark::ControlTests {
namespace {

constexpr uint16 kLeft = IViewEventController::kPrimaryButton;

// Knobs 101 x 101 at the window's origin (radius 50, centre (50, 50)) on a value 0..1000,
// turned by mouse events through the window. The shared knob mode comes back afterwards.
struct KnobInput : ControlFixture {
    // savedMode is read while the fixture is constructed, before a test body can change the mode,
    // so whatever showKnob() or a test sets is undone here.
    ~KnobInput() override { KnobMode::set(savedMode); }

    UKnob* showKnob(uint32 style = 0, int16 mode = KnobMode::kCircular)
    {
        KnobMode::set(mode);
        return show(adoptRef(new UKnob(URect(0, 0, 101, 101), style, value.get())));
    }
    // The button goes to mouse() as well as into the event because a drag can also end by polling:
    // onIdle() finds the button up without any release event.
    void press(int32 x, int32 y, uint32 modifiers = 0)
    {
        mouse(x, y, kLeft);
        UWindow::dispatchMouseEvent(shown.window.get(), UWindow::kMousePressed, UPoint(x, y), kLeft, modifiers);
    }
    // The event carries no modifiers. A key that goes down in mid-drag is given through the
    // controller's modifier state instead.
    void drag(int32 x, int32 y)
    {
        mouse(x, y, kLeft);
        UWindow::dispatchMouseEvent(shown.window.get(), UWindow::kMouseMoved, UPoint(x, y), kLeft, 0);
    }
    void release(int32 x, int32 y)
    {
        mouse(x, y, 0);
        UWindow::dispatchMouseEvent(shown.window.get(), UWindow::kMouseReleased, UPoint(x, y), 0, 0);
    }
    bool capturing() { return controller.getDesktop()->getCaptureWindow() == shown.window.get(); }

    int16 savedMode = KnobMode::get();
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1000));
};

// The plain knob sweeps 270 degrees from half past seven to half past four, so three o'clock is
// 0.5 + 90/270 = 5/6. The alpha dial and a wrapping value sweep 360 degrees from six o'clock, so
// nine o'clock is 90/360 = 0.25.
TEST_F(KnobInput, AnglesMapToPositionsOnBothSweeps)
{
    UKnob* knob = showKnob();
    OPtr<UKnob> dial = adoptRef(new UKnob(URect(0, 0, 101, 101), UKnob::kAlphaDial, value.get()));
    OPtr<UIntValue> wrapping = adoptRef(new UIntValue(0, 1000));
    wrapping->setWrap(true);
    OPtr<UKnob> wrapped = adoptRef(new UKnob(URect(0, 0, 101, 101), 0, wrapping.get()));
    struct Case {
        UKnob* knob;
        Point point;
        float position;
        const char* where;
    };
    // The points beside six o'clock lie in the plain knob's 90 degree gap, where an angle goes to
    // the nearer end: x = 49 gives 0 and x = 51 gives 1.
    const Case cases[] = {
        { knob, Point(49, 100), 0.0f, "six o'clock, left of centre" },
        { knob, Point(51, 100), 1.0f, "six o'clock, right of centre" },
        { knob, Point(50, 0), 0.5f, "twelve o'clock" },
        { knob, Point(100, 50), 5.0f / 6, "three o'clock" },
        { knob, Point(0, 50), 1.0f / 6, "nine o'clock" },
        { dial.get(), Point(0, 50), 0.25f, "nine o'clock, 360 degrees" },
        { dial.get(), Point(49, 100), 0.0f, "just clockwise of six, 360 degrees" },
        { dial.get(), Point(51, 100), 1.0f, "just counter-clockwise of six, 360 degrees" },
        { wrapped.get(), Point(0, 50), 0.25f, "a wrapping value turns all round" },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.knob->angleToValue(c.point), c.position, 0.01) << c.where;

    // The value's point lies on the circle at the angle that maps back to the value.
    for (int32 v : { 0, 250, 500, 1000 }) {
        value->setValue(v);
        Point point = knob->valueToPoint(value.get());
        EXPECT_NEAR(knob->angleToValue(point), v / 1000.0, 0.02) << v;
        int32 dx = point.x - 50, dy = point.y - 50;
        // Points are whole pixels, so the squared radius is met only roughly: value 0 gives (15,
        // 85), and 35 * 35 + 35 * 35 is 2450 rather than 2500.
        EXPECT_NEAR(dx * dx + dy * dy, 2500, 120) << v;
    }
    // The sweep starts 45 degrees from six o'clock: 50 - 50 * sin 45 = 14.6 and 50 + 50 * cos 45 =
    // 85.4, rounded to (15, 85). Inverting mirrors the start to the right-hand side.
    value->setValue(0);
    EXPECT_EQ(knob->valueToPoint(value.get()), Point(15, 85)) << "half past seven";
    OPtr<UKnob> inverted = adoptRef(new UKnob(URect(0, 0, 101, 101), UKnob::kInvert, value.get()));
    EXPECT_EQ(inverted->valueToPoint(value.get()), Point(85, 85)) << "half past four";
}

TEST_F(KnobInput, AnAbsoluteDragFollowsTheMouseAndHoldsTheEndAcrossTheDeadZone)
{
    UKnob* knob = showKnob();
    // Three o'clock is 5/6 of the range, and 833.3 is cut to 833. The value is in its editing
    // state from the press until the release.
    press(100, 50);
    EXPECT_EQ(value->getValue(), 833) << "the press moves the value to the angle clicked";
    EXPECT_TRUE(knob->isTracking());
    EXPECT_TRUE(value->isEditing());
    EXPECT_TRUE(capturing());
    drag(60, 100);
    EXPECT_EQ(value->getValue(), 1000);
    // Taken alone, (40, 100) would map to 0 and (5, 70) to about 78. Coming from the maximum
    // through the gap, the drag must stay at 1000, or the value would jump from one end to the
    // other.
    for (Point p : { Point(40, 100), Point(5, 70) }) {
        drag(p.x, p.y);
        EXPECT_EQ(value->getValue(), 1000) << "no jump to the minimum at " << p.x << "," << p.y;
    }
    // This point is 66 degrees clockwise of twelve, so 0.5 + 66/270 gives about 0.745, and the
    // held end is let go.
    drag(95, 30);
    EXPECT_NEAR(value->getValue(), 745, 2) << "the mouse came back";
    release(95, 30);
    EXPECT_FALSE(knob->isTracking());
    EXPECT_FALSE(value->isEditing());
    EXPECT_FALSE(capturing());
}

TEST_F(KnobInput, ARelativeDragTurnsFromWhereTheValueStood)
{
    value->setValue(500);
    showKnob(0, KnobMode::kRelativeCircular);
    press(100, 50);
    EXPECT_EQ(value->getValue(), 500) << "the press changes nothing";
    // 45 of 270 degrees is a sixth of the range, so 500 grows by about 167. The tolerance covers
    // the whole-pixel mouse points.
    drag(85, 85); // a turn of 45 degrees clockwise
    EXPECT_NEAR(value->getValue(), 667, 15);
    release(85, 85);

    // Shift swaps absolute and relative circular dragging.
    value->setValue(500);
    KnobMode::set(KnobMode::kCircular);
    // An absolute press here would set 833, so an unchanged 500 shows that Shift chose the
    // relative gesture.
    press(100, 50, UKeyCode::kShift);
    EXPECT_EQ(value->getValue(), 500);
    release(100, 50);
}

TEST_F(KnobInput, ALinearDragCoversTheRangeIn200PixelsUpOrRight)
{
    UKnob* knob = showKnob(0, KnobMode::kLinear);
    struct Case {
        int32 start;
        uint32 modifiers;
        std::vector<Point> moves;
        int32 end;
        const char* what;
    };
    // A pixel is worth 1000/200 = 5, or 0.5 with Shift, and upward and rightward distances add up.
    // The sum is kept unclamped: 300 pixels up reads 1000, 250 still does, and 150 gives 750. In
    // the last case the mouse ends straight above the centre, which is half of the circular sweep.
    const std::vector<Case> cases {
        { 0, 0, { Point(50, -150) }, 1000, "200 pixels up" },
        { 0, UKeyCode::kShift, { Point(50, -150) }, 100, "with Shift a tenth" },
        { 500, 0, { Point(150, 150) }, 500, "right and down cancel" },
        { 0, 0, { Point(50, -250), Point(50, -200) }, 1000, "the overshoot is held" },
        { 0, 0, { Point(50, -250), Point(50, -100) }, 750, "and given back" },
        { 0, UKeyCode::kAlt | UKeyCode::kShift, { Point(50, -150) }, 500, "Alt with Shift: absolute circular" },
    };
    for (const Case& c : cases) {
        value->setValue(c.start);
        press(50, 50, c.modifiers);
        for (Point p : c.moves)
            drag(p.x, p.y);
        EXPECT_EQ(value->getValue(), c.end) << c.what;
        release(50, 50);
    }
    EXPECT_FALSE(knob->isTracking());

    // Shift pressed mid-drag: the value goes on from where it is.
    value->setValue(0);
    press(50, 50);
    drag(50, -50);
    EXPECT_EQ(value->getValue(), 500);
    // Rescaling the whole distance at the fine rate would drop the value from 500 to about 50. The
    // drag must take a new starting point when Shift changes, so the next 100 pixels add only 50.
    controller.setModifierState(UKeyCode::kShift);
    drag(50, -51);
    EXPECT_EQ(value->getValue(), 500);
    drag(50, -151);
    EXPECT_EQ(value->getValue(), 550);
    release(50, -151);
}

TEST_F(KnobInput, StylesAndModifiersChooseTheGesture)
{
    // With Alt and Shift a circular knob drags linearly and fine; "linear" drags linearly
    // whatever the mode, and "alphaDial" never does.
    UKnob* knob = showKnob();
    press(50, 50, UKeyCode::kAlt | UKeyCode::kShift);
    drag(50, -150);
    EXPECT_EQ(value->getValue(), 100);
    release(50, -150);
    knob->setStyle(UKnob::kLinearStyle);
    value->setValue(0);
    press(50, 50);
    drag(50, -150);
    EXPECT_EQ(value->getValue(), 1000);
    release(50, -150);
    KnobMode::set(KnobMode::kLinear);
    // The mode is linear here, yet the press lands on 250, the nine o'clock position of the 360
    // degree sweep, so this style outranks the mode.
    knob->setStyle(UKnob::kAlphaDial);
    press(0, 50);
    EXPECT_EQ(value->getValue(), 250) << "an absolute circular press";
    release(0, 50);

    // Alt alone, and a left click with "popup-slider", open a vertical popup slider on the
    // knob's value beside the knob: no drag.
    std::vector<UValue*> popupValues;
    std::vector<bool> popupsVertical;
    bool seen = false;
    // The script may run more than once while a popup is open, so seen limits the record to one
    // entry per popup. It is cleared again before the second press.
    script = [&](int32) {
        UPopupSlider* open = findOpenPopupSlider();
        if (!open || seen)
            return;
        seen = true;
        popupValues.push_back(open->getValue());
        popupsVertical.push_back((open->getSlider()->getStyle() & USlider::kHorizontalMask) == 0);
    };
    knob->setStyle(0);
    value->setValue(0);
    press(100, 50, UKeyCode::kAlt);
    EXPECT_FALSE(knob->isTracking());
    EXPECT_FALSE(value->isEditing());
    knob->setStyle(UKnob::kPopupSlider);
    KnobMode::set(KnobMode::kCircular);
    seen = false;
    press(100, 50);
    // The script captures locals of this test by reference and the fixture outlives them, so it
    // must be dropped before they go.
    script = nullptr;
    EXPECT_FALSE(knob->isTracking());
    EXPECT_EQ(value->getValue(), 0);
    EXPECT_EQ(popupValues, (std::vector<UValue*> { value.get(), value.get() }));
    EXPECT_EQ(popupsVertical, (std::vector<bool> { true, true }));
}

TEST_F(KnobInput, TheResetClickSetsTheDefaultInsteadOfDragging)
{
    OPtr<UIntDefValue> withDefault = adoptRef(new UIntDefValue(0, 1000, 300));
    UKnob* knob = show(adoptRef(new UKnob(URect(0, 0, 101, 101), 0, withDefault.get())));
    KnobMode::set(KnobMode::kCircular);
    UControl::setModifierLookup([](const char8*, const char8*) { return int32(UKeyCode::kCtrl); });
    press(100, 50, UKeyCode::kCtrl);
    UControl::setModifierLookup(nullptr);
    EXPECT_EQ(withDefault->getValue(), 300);
    EXPECT_FALSE(knob->isTracking());
}

TEST_F(KnobInput, TheDragEndsWhenTheButtonComesUpElsewhereOrTheKnobGoes)
{
    UKnob* knob = showKnob();
    press(100, 50);
    // No release event is sent: the state alone says that the button is up, and the idle call has
    // to notice it and end the drag, the edit and the capture.
    mouse(380, 280, 0);
    controller.getDesktop()->onIdle(clock.now);
    EXPECT_FALSE(knob->isTracking()) << "released outside the window";
    EXPECT_FALSE(value->isEditing());
    EXPECT_FALSE(capturing());

    press(100, 50);
    drag(200, 200);
    EXPECT_TRUE(knob->isTracking()) << "the knob keeps the mouse outside its circle";
    EXPECT_TRUE(value->isEditing());
    // Removing the knob in mid-drag must close the edit and give up the capture, since no release
    // will reach it any more. Adopting the removed view keeps it alive for the checks and frees it
    // at the end.
    ASSERT_TRUE(shown.window->removeSubview(knob));
    OPtr<UView> held = adoptRef<UView>(knob);
    EXPECT_FALSE(knob->isTracking());
    EXPECT_FALSE(value->isEditing());
    EXPECT_FALSE(capturing());
}

TEST_F(KnobInput, BothWheelsTurnTheKnobAlikeAndOnlyTheCircleTakesClicks)
{
    UKnob* knob = showKnob();
    value->setValue(500);
    // One notch on each axis adds up to 20, so the horizontal wheel neither cancels the vertical
    // one nor is ignored.
    for (int64 axis : { UControl::kVerticalAxis, UControl::kHorizontalAxis }) {
        FMessage wheel("Wheel");
        wheel.setInt("Axis", axis);
        wheel.setFloat("Distance", 1);
        EXPECT_EQ(knob->handleMessage(wheel), 1);
    }
    EXPECT_EQ(value->getValue(), 520);

    // The corner (3, 3) is about 66 pixels from the centre and outside the radius of 50, while
    // (100, 50) is exactly 50 away and still counts as a hit.
    EXPECT_FALSE(knob->hitTest(UPoint(3, 3)));
    EXPECT_FALSE(knob->hitTest(UPoint(98, 98)));
    EXPECT_TRUE(knob->hitTest(UPoint(50, 50)));
    EXPECT_TRUE(knob->hitTest(UPoint(100, 50)));
    press(3, 3);
    EXPECT_FALSE(knob->isTracking()) << "a corner click does not reach the knob";
}

// Half of the range points to twelve o'clock, so in a 41 pixel square the line runs up column 20
// from the centre. The pixel at (8, 30) is about 16 from the centre, off the line and within the
// ring, and shows that the circle is not filled.
TEST(PlainKnob, DrawsAGreyCircleAndALineToTheValueUnlessNodraw)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
    value->setValue(50);
    for (uint32 style : { 0u, UKnob::kNoDraw }) {
        ImageTests::PictureRoot picture(41, 41);
        OPtr<UKnob> knob = adoptRef(new UKnob(URect(0, 0, 41, 41), style, value.get()));
        // The picture takes over the knob in paint(), so a plain pointer is kept for the checks
        // afterwards.
        UKnob* drawn = knob.get();
        picture.paint(std::move(knob));
        uint32 grey = style == 0 ? 0xFF787878 : 0;
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 20, 10), grey) << "the line to twelve o'clock";
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 1, 20), grey) << "the circle";
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 8, 30), 0u) << "inside";
        // With kNoDraw the indicator point stays at (-1, -1), which marks a knob that has drawn no
        // line yet. A clone copies that point and shares the same value object.
        EXPECT_EQ(drawn->getLastIndicatorPoint(), style == 0 ? Point(20, 0) : Point(-1, -1));
        OPtr<UKnob> copy = adoptRef(static_cast<UKnob*>(drawn->clone()));
        EXPECT_EQ(copy->getLastIndicatorPoint(), drawn->getLastIndicatorPoint());
        EXPECT_EQ(copy->getRadius(), 20);
        EXPECT_EQ(copy->getValueObject(), value.get());
    }
}

} // namespace
} // namespace Quillmark::ControlTests
