/*
 * Tests sliders, and the popup slider that wraps one, by playing mouse, key and wheel input into a
 * window and comparing the value with pixel arithmetic. A press can run a nested loop inside
 * onMouseDown, so the input that follows it is scripted beforehand: script is called with the
 * event number and moves or releases the mouse from within the loop. The popup tests use the same
 * hook to look at a popup that is gone again when the call returns. The last test does without the
 * simulated clock and runs on the platform's event loop.
 */
#include "platform/loop/EventLoop.h"
#include "platform/loop/SystemClock.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntDefValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/sliders/UPopupSlider.h"
#include "ui/controls/sliders/URibbonSlider.h"
#include "ui/controls/sliders/USlider.h"
#include "ui/controls/sliders/UVolumeSlider.h"
#include "ui/controls/tests/PopupSliderTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/views/controls/IControlPopups.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/PlatformScreen.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

constexpr uint16 kLeft = IViewEventController::kPrimaryButton;

// A horizontal slider 100 x 20 at (10, 10) in the window: a 16-pixel handle with 84 pixels
// of travel.
struct Slider : ControlFixture {
    USlider* make(uint32 style, UValue* value = nullptr)
    {
        // Without a value from the test the slider works on a fresh one from 0 to 100, so a value
        // reads as a percentage of the travel. The local reference ends with this method; tests
        // reach the value through the slider.
        OPtr<UIntValue> own = adoptRef(new UIntValue(0, 100));
        return show(adoptRef(new USlider(URect(10, 10, 110, 30), static_cast<int32>(style), value ? value : own.get())));
    }
    // Presses at the client point, then moves the mouse along path (client points), one
    // point per event, and lets go after the last one. The slider drags in its nested loop.
    void drag(USlider& slider, UPoint press, std::vector<UPoint> path)
    {
        // Client points become window points by adding 10, the slider's offset in the window.
        mouse(press.x + 10, press.y + 10, kLeft);
        // Event 1 takes path[0], event 2 path[1] and so on; the first event past the path releases
        // the button. An empty path is therefore a plain click. The release is reported at 0, 0,
        // and the tests expect the value of the last held point to stand.
        script = [&, path](int32 event) {
            if (size_t(event) <= path.size())
                mouse(path[size_t(event) - 1].x + 10, path[size_t(event) - 1].y + 10, kLeft);
            else
                mouse(0, 0, 0);
        };
        // Restarts the event numbers for this drag; without it a second drag in the same test
        // would skip its path.
        eventCount = 0;
        slider.onMouseDown(press);
        script = nullptr;
    }
    int32 value(USlider& slider) { return slider.getValueObject()->getValue(); }
};

TEST_F(Slider, HandleGeometryFollowsOrientationReversalAndRampArrows)
{
    struct Case {
        uint32 style;
        URect frame;
        float position;
        URect handle;
        // The pixels the handle can move. A 16-pixel handle on a 100-pixel track has 84, a small
        // one of 10 pixels has 90, and the small ramp style loses 12 more at both ends: 100 - 10 -
        // 24 = 66.
        int32 travel;
    } cases[] = {
        { USlider::kHorizontal, URect(0, 0, 100, 20), 0.5f, URect(42, 0, 58, 20), 84 },
        { USlider::kHorizontalSmallReversed, URect(0, 0, 100, 20), 0.25f, URect(68, 0, 78, 20), 90 },
        { USlider::kVertical, URect(0, 0, 20, 100), 1.0f, URect(0, 0, 20, 16), 84 },
        { USlider::kVertical, URect(0, 0, 20, 100), 0.0f, URect(0, 84, 20, 100), 84 },
        { USlider::kVerticalSmallReversed, URect(0, 0, 20, 100), 0.0f, URect(0, 0, 20, 10), 90 },
        { USlider::kHorizontalSmall | USlider::kRamp, URect(0, 0, 100, 20), 0.0f, URect(12, 0, 22, 20), 66 },
    };
    // The left edge is position times travel, counted from the other end when reversed: 0.25 on 90
    // pixels gives 0.75 * 90 = 67.5, rounded to 68. Unreversed vertical sliders have their maximum
    // at the top, so position 1 gives top 0 and position 0 gives top 84.
    for (const Case& c : cases) {
        OPtr<USlider> slider = adoptRef(new USlider(c.frame, static_cast<int32>(c.style), nullptr));
        URect handle;
        int32 travel = 0;
        int32 end = slider->getHandleRect(handle, c.position, &travel);
        EXPECT_EQ(handle, c.handle) << "style " << c.style;
        EXPECT_EQ(travel, c.travel) << "style " << c.style;
        // The return value is the handle's far edge along the slider's direction.
        EXPECT_EQ(end, slider->isVertical() ? handle.bottom : handle.right);
    }
}

TEST_F(Slider, AJumpClickCentresTheHandleAndAGrabKeepsItsPoint)
{
    USlider* slider = make(USlider::kHorizontal | USlider::kJump | USlider::kMessageLoop);
    // 43 / 84 is 0.512, so the value becomes 51.
    drag(*slider, UPoint(50, 10), {});
    // The handle's left edge lands at 50 - (16 / 2 - 1) = 43 of 84.
    EXPECT_EQ(value(*slider), 51);

    // Grabbed 3 pixels into the handle (left 43): moving 21 pixels moves a quarter.
    drag(*slider, UPoint(46, 10), { UPoint(67, 10) });
    // The left edge is at 67 - 3 = 64, and 64 / 84 is 0.762. A grab that centred the handle again
    // would give 60 / 84, or 71.
    EXPECT_EQ(value(*slider), 76);
}

TEST_F(Slider, AnEventDrivenDragFollowsMovesAndEndsOnRelease)
{
    // Without kMessageLoop onMouseDown returns while the drag is still on, so the test itself
    // calls the move and idle handlers.
    USlider* slider = make(USlider::kHorizontal | USlider::kJump);
    mouse(60, 20, kLeft);
    UPoint press(50, 10);
    EXPECT_TRUE(slider->onMouseDown(press));
    EXPECT_TRUE(slider->isTracking());
    EXPECT_TRUE(slider->getValueObject()->isEditing());
    EXPECT_EQ(value(*slider), 51);
    mouse(18, 20, kLeft);
    // The jump put the pointer 7 pixels into the handle, so at 8 the left edge is 1, and 1 / 84
    // gives the value 1.
    UPoint moved(8, 10);
    slider->onMouseMove(moved);
    EXPECT_EQ(value(*slider), 1);
    mouse(18, 20, 0);
    // No mouse-up handler is called here: the idle call finds the button up and ends both the
    // tracking and the value's edit.
    slider->onIdle(nullptr);
    EXPECT_FALSE(slider->isTracking());
    EXPECT_FALSE(slider->getValueObject()->isEditing());
}

TEST_F(Slider, RelativeModeMovesByTheMouseAndTouchModeNeedsTheHandle)
{
    USlider* relative = make(USlider::kHorizontal | USlider::kRelative | USlider::kMessageLoop);
    relative->getValueObject()->setValue(50);
    drag(*relative, UPoint(5, 10), {});
    EXPECT_EQ(value(*relative), 50) << "a click off the handle does not move it";
    // The handle follows the mouse's 21 pixels (grabbed one pixel before its centre).
    drag(*relative, UPoint(5, 10), { UPoint(26, 10) });
    // From the left edge 50 - 7 = 43 the handle moves 21 pixels to 64, and 64 / 84 gives 76.
    // Counted from the drawn edge at 42 it would be 75.
    EXPECT_EQ(value(*relative), 76);

    USlider* touch = make(USlider::kHorizontal | USlider::kTouch | USlider::kMessageLoop);
    // The handle covers 0 to 16 at value 0, so a press at 80 misses it and the whole drag is
    // ignored.
    drag(*touch, UPoint(80, 10), { UPoint(90, 10) });
    EXPECT_EQ(value(*touch), 0);
    controller.setModifierState(UKeyCode::kAlt);
    // With Alt the same press jumps: 80 - 7 = 73 of 84 is about 0.87.
    drag(*touch, UPoint(80, 10), {});
    controller.setModifierState(0);
    EXPECT_GT(value(*touch), 80) << "Alt takes the click";
}

TEST_F(Slider, ShiftMovesAtATenthAroundWherePressedAndTheDefaultSnaps)
{
    USlider* slider = make(USlider::kHorizontal | USlider::kJump | USlider::kMessageLoop);
    slider->getValueObject()->setValue(50);
    controller.setModifierState(UKeyCode::kShift);
    // Grabbed at the handle's left edge (42): 84 pixels right would be the whole range.
    drag(*slider, UPoint(42, 10), { UPoint(84, 10) });
    // The modifier state belongs to the shared controller, so it is cleared before the next slider
    // is dragged.
    controller.setModifierState(0);
    // The mouse moved 42 pixels, half of the range; a tenth of that is 0.05, so 0.5 becomes 0.55.
    // At full rate the value would be 100.
    EXPECT_EQ(value(*slider), 55);

    OPtr<UIntDefValue> withDefault = adoptRef(new UIntDefValue(0, 100, 33));
    USlider* snapping = make(USlider::kHorizontal | USlider::kJump | USlider::kMessageLoop, withDefault.get());
    // Pixel 27 of 84 is 0.321 and the next one 0.333: the default 0.33 lies between.
    drag(*snapping, UPoint(34, 10), {});
    // 27 / 84 alone would give 32. No pixel hits 0.33 exactly, so a default that falls between two
    // neighbouring pixels is taken instead.
    EXPECT_EQ(value(*snapping), 33);
}

TEST_F(Slider, RampStepsOneUnitAtOnceThenAfter500MsThenEvery50Ms)
{
    USlider* slider = make(USlider::kHorizontal | USlider::kRamp | USlider::kMessageLoop);
    std::vector<int32> times;
    // Records the time since the start and the new value at a notification. It reads the fixture's
    // clock through a pointer, because that clock advances while the drag loop runs.
    struct TimeTarget : CmObject {
        void notify(CmObject* changed, int32) override { steps->push_back({ *now - start, static_cast<UValue*>(changed)->getValue() }); }
        std::vector<std::pair<int32, int32>>* steps;
        int32* now;
        int32 start;
    } timing;
    std::vector<std::pair<int32, int32>> steps;
    timing.steps = &steps;
    timing.now = &clock.now;
    timing.start = clock.now;
    slider->getValueObject()->setTarget(&timing, 0, false);
    // The press at client x 90 is far from the handle at 0, so the ramp is still on its way when
    // the button goes up at event 620.
    mouse(100, 20, kLeft);
    script = [this](int32 event) {
        if (event >= 620)
            mouse(100, 20, 0);
    };
    UPoint press(90, 10);
    slider->onMouseDown(press);
    script = nullptr;
    // The clock moves 1 ms per event; a step comes once more than the delay has passed.
    EXPECT_EQ(steps,
        (std::vector<std::pair<int32, int32>> { { 0, 1 }, { 501, 2 }, { 552, 3 }, { 603, 4 } }));
}

TEST_F(Slider, AHandleAsLongAsTheTrackMovesNothing)
{
    USlider* slider = make(USlider::kHorizontal | USlider::kJump | USlider::kMessageLoop);
    // A handle of 100 pixels on a 100-pixel track leaves a travel of 0, so there is no distance to
    // divide by and the value must stay as it is.
    slider->setHandleSize(100);
    slider->getValueObject()->setValue(30);
    drag(*slider, UPoint(50, 10), { UPoint(90, 10), UPoint(2, 10) });
    EXPECT_EQ(value(*slider), 30);
}

TEST_F(Slider, InvertDrawsTheMirroredPositionAndWritesItBack)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
    value->setValue(25);
    USlider* slider = make(USlider::kHorizontal | USlider::kJump | USlider::kInvert | USlider::kMessageLoop, value.get());
    // The slider keeps the displayed position, 1 - 0.25, while the value object still holds 25.
    EXPECT_FLOAT_EQ(slider->getCachedPosition(), 0.75f);
    // Handle left edge at 21 of 84: display position 0.25, the value 0.75.
    drag(*slider, UPoint(28, 10), {});
    EXPECT_EQ(value->getValue(), 75);

    value->setKind(UValue::kReversedKind);
    // Both sliders share one value of the reversed kind and differ in kNoReverse, which makes the
    // slider disregard that kind. Pixel 21 of 84 is 0.25, or 0.75 when reversed.
    OPtr<USlider> reversed = adoptRef(new USlider(URect(0, 0, 100, 20), USlider::kHorizontal, value.get()));
    OPtr<USlider> kept = adoptRef(new USlider(URect(0, 0, 100, 20), USlider::kHorizontal | USlider::kNoReverse, value.get()));
    EXPECT_FLOAT_EQ(reversed->pointToPosition(UPoint(21, 0), 84, false, 0, 0), 0.75f);
    EXPECT_FLOAT_EQ(kept->pointToPosition(UPoint(21, 0), 84, false, 0, 0), 0.25f);
}

TEST_F(Slider, KeysStepTheValueOnlyWithFocusAndWithoutModifiers)
{
    USlider* slider = make(USlider::kHorizontal);
    slider->getValueObject()->setValue(95);
    // A key that the slider does not take returns false. Here that is for want of focus; further
    // down it is because Shift is held.
    EXPECT_FALSE(slider->onKeyDown(UKeyCode(0, UKeyCode::kPageUpKey, 0)));
    slider->setWantsFocus(true);
    EXPECT_TRUE(slider->onKeyDown(UKeyCode(0, UKeyCode::kPageUpKey, 0)));
    // The step from 95 stops at the maximum.
    EXPECT_EQ(value(*slider), 100);
    EXPECT_FALSE(slider->onKeyDown(UKeyCode(0, UKeyCode::kDownKey, UKeyCode::kShift)));
    EXPECT_TRUE(slider->onKeyDown(UKeyCode(0, UKeyCode::kEndKey, 0)));
    // End leads to the minimum, not to the maximum.
    EXPECT_EQ(value(*slider), 0);
    EXPECT_TRUE(slider->onKeyDown(UKeyCode(0, UKeyCode::kRightKey, 0)));
    EXPECT_EQ(value(*slider), 1);
    slider->getValueObject()->setEnabled(false);
    // A disabled value still uses up the key: the answer is true, but the value stays at 1.
    EXPECT_TRUE(slider->onKeyDown(UKeyCode(0, UKeyCode::kHomeKey, 0)));
    EXPECT_EQ(value(*slider), 1);

    // A slider with a value of its own: Space goes back to its default.
    USlider* own = show(adoptRef(new USlider(URect(10, 40, 110, 60), USlider::kHorizontal, 30, 0, 50, 20)));
    EXPECT_EQ(value(*own), 30);
    EXPECT_EQ(own->getMax(), 50);
    own->setWantsFocus(true);
    EXPECT_TRUE(own->onKeyDown(UKeyCode(0, UKeyCode::kSpaceKey, 0)));
    EXPECT_EQ(value(*own), 20);
}

TEST_F(Slider, TheHorizontalWheelStepsAHorizontalSliderAndReversedWordsTurnIt)
{
    USlider* slider = make(USlider::kHorizontal);
    slider->getValueObject()->setValue(50);
    FMessage wheel("Wheel");
    wheel.setFloat("Distance", 1);
    wheel.setInt("Axis", UControl::kHorizontalAxis);
    // A result of 1 means that the message was handled; one unit of distance is one step of the
    // value.
    EXPECT_EQ(slider->handleMessage(wheel), 1);
    EXPECT_EQ(value(*slider), 51);

    USlider* reversed = make(USlider::kHorizontalSmallReversed);
    reversed->getValueObject()->setValue(50);
    wheel.setInt("Axis", UControl::kVerticalAxis);
    reversed->handleMessage(wheel);
    // The same distance of 1 now counts downwards, from 50 to 49.
    EXPECT_EQ(value(*reversed), 49);
}

TEST_F(Slider, AMouseTransparentSliderLeavesClicksOffTheHandle)
{
    USlider* slider = make(USlider::kHorizontal | USlider::kMouseTransparent | USlider::kMessageLoop);
    UPoint offHandle(80, 10);
    // False passes the press on. At value 0 the handle covers 0 to 16, so 80 is off it and 2 is on
    // it.
    EXPECT_FALSE(slider->onMouseDown(offHandle));
    slider->getValueObject()->setEnabled(false);
    UPoint onHandle(2, 10);
    // A disabled slider takes the press on its handle but starts no drag.
    EXPECT_TRUE(slider->onMouseDown(onHandle));
    EXPECT_FALSE(slider->isTracking());
}

TEST_F(Slider, LightStripsFillFromTheirStartToTheHandle)
{
    OPtr<USlider> linear = adoptRef(new USlider(URect(0, 0, 100, 20), USlider::kHorizontal | USlider::kLightStripLinear, nullptr));
    EXPECT_EQ(linear->getHandleSize(), 20) << "a square handle";
    URect strip;
    // The linear strip runs from the track's start to the handle's near edge, here 0 to 40.
    linear->getStripRect(URect(40, 0, 60, 20), strip);
    EXPECT_EQ(strip, URect(0, 0, 40, 20));
    OPtr<USlider> bilinear = adoptRef(new USlider(URect(0, 0, 100, 20), USlider::kHorizontal | USlider::kLightStripBilinear, nullptr));
    // The bilinear strip starts at the track's middle, 50, and ends at the handle edge that faces
    // it: 30 for a handle on the left, 70 for one on the right.
    bilinear->getStripRect(URect(10, 0, 30, 20), strip);
    EXPECT_EQ(strip, URect(30, 0, 50, 20));
    bilinear->getStripRect(URect(70, 0, 90, 20), strip);
    EXPECT_EQ(strip, URect(50, 0, 70, 20));
}

TEST_F(Slider, TheVolumeSliderAndAClonedSliderKeepTheirSettings)
{
    OPtr<UVolumeSlider> volume = adoptRef(new UVolumeSlider(URect(0, 0, 60, 16), nullptr));
    EXPECT_EQ(volume->getStyle(), 0x1098u);
    EXPECT_EQ(volume->getHandleSize(), USlider::kSmallHandleSize);
    // A size other than the style's own shows that clone copies the setting and does not work it
    // out anew.
    volume->setHandleSize(7);
    OPtr<USlider> copy = adoptRef(static_cast<USlider*>(volume->clone()));
    EXPECT_TRUE(copy->isA("UVolumeSlider"));
    EXPECT_EQ(copy->getHandleSize(), 7);
    // The copy shares the value object, so a change through one slider is seen by the other.
    EXPECT_EQ(copy->getValueObject(), volume->getValueObject());
}

TEST_F(Slider, ARibbonCyclesThroughItsFilmStrip)
{
    OPtr<UBitmap> frames = adoptRef(new UBitmap(Point(10, 110), 0));
    // 110 pixels in 11 frames makes frames 10 pixels high, numbered 0 to 10.
    OPtr<UFilmStrip> strip = adoptRef(new UFilmStrip(frames.get(), 11, false, 0, 0));
    OPtr<URibbonSlider> ribbon = adoptRef(new URibbonSlider(URect(0, 0, 100, 10), USlider::kHorizontal, nullptr, strip.get(), 4, nullptr));
    EXPECT_EQ(ribbon->frameIndexFor(0.3f), 2) << "the frame for fmod(1.2, 1)";
    // 1.0 * 4 is a whole number of cycles, so the remainder is 0 and the strip is back at its
    // first frame.
    EXPECT_EQ(ribbon->frameIndexFor(1.0f), 0);
    OPtr<URibbonSlider> once = adoptRef(new URibbonSlider(URect(0, 0, 100, 10), USlider::kHorizontal, nullptr, strip.get(), 0, nullptr));
    // With 0 cycles the strip is passed through once without wrapping, so the end position shows
    // the last frame.
    EXPECT_EQ(once->frameIndexFor(1.0f), 10);
    OPtr<URibbonSlider> copy = adoptRef(static_cast<URibbonSlider*>(ribbon->clone()));
    EXPECT_EQ(copy->getRibbon(), strip.get());
    EXPECT_EQ(copy->getCycles(), 4);
}

TEST_F(Slider, EveryLookDrawsItsTrackAndHandle)
{
    const uint32 looks[] = {
        USlider::kHorizontal,
        USlider::kVertical | USlider::kBorder,
        USlider::kHorizontalSmall | USlider::kRamp,
        USlider::kVerticalSmall | USlider::kRamp,
        USlider::kHorizontal | USlider::kLightStripAuto,
        USlider::kVertical | USlider::kLightStripBilinear,
        USlider::kHorizontal | USlider::kPopup,
        UVolumeSlider::kVolumeStyle,
        USlider::kHorizontal | USlider::kNoBackground,
    };
    // Checks that drawing succeeds in these style combinations; the pixels are not compared.
    for (uint32 style : looks) {
        USlider* slider = make(style);
        slider->getValueObject()->setValue(30);
        EXPECT_TRUE(slider->draw(URect(0, 0, slider->getWidth(), slider->getHeight()))) << "style " << style;
    }
    OPtr<UBitmap> frames = adoptRef(new UBitmap(Point(100, 200), 0));
    // 200 pixels in 10 frames gives frames of 20 pixels, the height of the ribbon below.
    OPtr<UFilmStrip> strip = adoptRef(new UFilmStrip(frames.get(), 10, false, 0, 0));
    OPtr<UBitmap> handle = adoptRef(new UBitmap(Point(16, 20), 0));
    URibbonSlider* ribbon = show(adoptRef(
        new URibbonSlider(URect(10, 40, 110, 60), USlider::kHorizontal, nullptr, strip.get(), 0, handle.get())));
    EXPECT_TRUE(ribbon->draw(URect(0, 0, 100, 20)));
}

TEST_F(Slider, ARampEndsTheDragWhenItReachesTheMouse)
{
    USlider* slider = make(USlider::kHorizontal | USlider::kRamp | USlider::kMessageLoop);
    // The ramp ends once the handle's left edge passes 30 - 7 = 23: after 28 steps of a unit.
    mouse(40, 20, kLeft);
    script = [this](int32 event) {
        if (event >= 5000)
            mouse(40, 20, 0);
    };
    eventCount = 0;
    UPoint press(30, 10);
    slider->onMouseDown(press);
    script = nullptr;
    // A unit is 0.84 pixels: 27 steps reach 22.68 and 28 reach 23.52, the first past 23. Step 2
    // comes at 501 ms and step 28 at 501 + 26 * 51 = 1827 ms, well before event 5000.
    EXPECT_LT(eventCount, 5000) << "the drag ended before the release";
    EXPECT_EQ(value(*slider), 28);
}

TEST_F(Slider, ThePopupStyleOpensAPopupSliderOnItsValue)
{
    USlider* slider = make(USlider::kHorizontal | USlider::kPopup);
    uint32 popupSliderStyle = 0;
    UValue* popupValue = nullptr;
    // The popup exists while onMouseDown runs its loop, so its settings are copied out here.
    // Afterwards the value pointer is just compared with the slider's own.
    script = [&](int32) {
        if (UPopupSlider* open = findOpenPopupSlider()) {
            popupSliderStyle = open->getSlider()->getStyle();
            popupValue = open->getValue();
        }
    };
    UPoint press(50, 10);
    EXPECT_TRUE(slider->onMouseDown(press));
    script = nullptr;
    EXPECT_EQ(popupSliderStyle, USlider::kHorizontal | USlider::kNoReverse);
    EXPECT_EQ(popupValue, slider->getValueObject());
    EXPECT_FALSE(slider->isTracking());
}

// The popup slider on the headless desktop: the monitor is 0, 0, 800, 600.
struct PopupSlider : Slider {
    PopupSlider() { PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 800, 600) }); }
    // The monitor list is global state, so it is emptied again for the tests that follow.
    ~PopupSlider() override { PlatformScreen::setHeadlessMonitors({}); }

    static UPopupSlider* findPopup() { return findOpenPopupSlider(); }
    // Opens a popup at the point and records its frame and the pointer while it runs.
    void open(UPoint at, UValue* value, int32 flags)
    {
        // The records are overwritten at each event that finds a popup, so the last state before
        // closing remains. The popup pointer outlives its window: after open() it tells that a
        // popup was seen and is not followed.
        script = [this](int32) {
            if (UPopupSlider* open = findPopup()) {
                popupFrame = open->getFrame();
                popup = open;
                sliderStyle = open->getSlider()->getStyle();
                popupHeldCapture = UDesktop::instance()->getCaptureWindow() == open;
            }
            pointerWhileOpen = platform.mouse;
        };
        UPopupSlider::popup(nullptr, at, value, flags);
        script = nullptr;
    }
    URect popupFrame;
    UPopupSlider* popup = nullptr;
    uint32 sliderStyle = 0;
    bool popupHeldCapture = false;
    UPoint pointerWhileOpen;
};

TEST_F(PopupSlider, AVerticalPopupStaysOnTheMonitorAndPutsThePointerBack)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
    value->setValue(50);
    platform.mouse = UPoint(300, 580);
    open(UPoint(300, 570), value.get(), UPopupSlider::kVerticalPopup);
    ASSERT_NE(popup, nullptr);
    // The popup is 150 high, so from 570 it would reach 720; its top moves up to 600 - 150 = 450.
    EXPECT_EQ(popupFrame.bottom, 600) << "moved up so that its bottom touches the edge";
    EXPECT_EQ(popupFrame.top, 450);
    EXPECT_EQ(popupFrame.left, 300);
    // The handle (16 px) of the 144-pixel slider at 3: e = 64; 3 + 144 - 1 - 8 - 64 = 74
    // down, and 3 + 20 / 2 across.
    EXPECT_EQ(pointerWhileOpen, UPoint(300 + 13, 450 + 74));
    EXPECT_EQ(platform.mouse, UPoint(300, 580));
    EXPECT_EQ(value->getValue(), 50);
    EXPECT_TRUE(popupHeldCapture);
    EXPECT_EQ(UDesktop::instance()->getCaptureWindow(), nullptr) << "the capture is given back";
}

TEST_F(PopupSlider, AHorizontalPopupIgnoresTheReversedKindAndClosesAfterTheDrag)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
    // If the popup heeded the reversed kind, value 0 would put the handle, and with it the
    // pointer, at the right end.
    value->setKind(UValue::kReversedKind);
    platform.mouse = UPoint(5, 100);
    open(UPoint(5, 100), value.get(), USlider::kHorizontal);
    EXPECT_EQ(popupFrame, URect(0, 100, 150, 120));
    EXPECT_EQ(sliderStyle, USlider::kHorizontal | USlider::kNoReverse);
    // Not reversed: the handle at 0, 3 + 0 + 8 - 1 across and 3 + 10 down.
    EXPECT_EQ(pointerWhileOpen, UPoint(10, 113));
    EXPECT_EQ(findPopup(), nullptr) << "the popup closed";
}

TEST_F(PopupSlider, OpeningASecondPopupClosesTheFirst)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
    UPopupSlider* first = nullptr;
    bool firstClosedMeanwhile = false;
    script = [&](int32 event) {
        // The second popup runs its own loop with this same script, so without the check on the
        // event number it would open popups over and over.
        if (event != 1)
            return;
        first = findPopup();
        UPopupSlider::popup(nullptr, UPoint(400, 300), value.get(), UPopupSlider::kVerticalPopup);
        firstClosedMeanwhile = first && first->isClosing();
    };
    UPopupSlider::popup(nullptr, UPoint(100, 100), value.get(), USlider::kHorizontal);
    script = nullptr;
    EXPECT_NE(first, nullptr);
    EXPECT_TRUE(firstClosedMeanwhile);
    EXPECT_EQ(findPopup(), nullptr);
}

// Builds the popup templates: a view 30 x 160 with a slider named "popupSlider" on the
// value the controller gives for that name.
class PopupTemplates : public IControlPopups {
public:
    // Registers itself as the global template source, and must therefore outlive the popups built
    // from it.
    PopupTemplates() { setControlPopups(this); }
    ~PopupTemplates() { setControlPopups(nullptr); }
    OPtr<UView> createView(const char8* name, IController* controller) override
    {
        asked.push_back(name);
        OPtr<UView> view = adoptRef(new UView(URect(0, 0, 30, 160), u"content"));
        // The view owns the slider once it is added; made is a plain pointer, kept for comparison.
        auto* slider = new USlider(URect(5, 5, 25, 155), USlider::kVertical, controller->findValue("popupSlider"));
        slider->setName(u"popupSlider");
        view->addSubview(slider);
        controller->viewCreated(slider, nullptr);
        made = slider;
        return view;
    }
    bool findTemplate(const char8*, TemplateStyle&) override { return false; }
    UWindow* moveIntoWindow(UView*, int32) override { return nullptr; }
    void addDialogButtons(UWindow*, bool) override { }
    void runPopup(UWindow*) override { }

    std::vector<std::string> asked;
    USlider* made = nullptr;
};

TEST_F(PopupSlider, TheSkinTemplateGivesTheSliderAndTheSize)
{
    PopupTemplates templates;
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
    OPtr<UPopupSlider> built = adoptRef(new UPopupSlider(value.get(), UPopupSlider::kVerticalPopup));
    // The template is asked for in the constructor, before the popup is shown.
    EXPECT_EQ(templates.asked, (std::vector<std::string> { "PopupSliderVertical" }));
    EXPECT_EQ(built->getSlider(), templates.made);
    EXPECT_EQ(built->getSlider()->getValueObject(), value.get());
    EXPECT_EQ(built->getWidth(), 30);
    EXPECT_EQ(built->getHeight(), 160);
}

TEST_F(PopupSlider, AChangeOfAValueTaggedOneClosesThePopup)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
    OPtr<UPopupSlider> built = adoptRef(new UPopupSlider(value.get(), 0));
    built->show();
    ASSERT_EQ(findPopup(), built.get());
    OPtr<UIntValue> other = adoptRef(new UIntValue(0, 1));
    // A tag other than kCloseTag must leave the popup open, although the notification is otherwise
    // the same.
    other->setTag(2);
    built->notify(other.get(), UValue::kChanged);
    EXPECT_EQ(findPopup(), built.get());
    other->setTag(UPopupSlider::kCloseTag);
    built->notify(other.get(), UValue::kChanged);
    // The popup has left the desktop, while the object itself lives on through the reference in
    // built.
    EXPECT_EQ(findPopup(), nullptr);
}

// On the system's event loop a drag held without moving waits in the loop: over a second
// of holding the process uses only a small part of a second of processor time.
TEST(SliderLoop, AHeldMotionlessButtonWaitsWithoutSpinning)
{
    UController controller(UApplication::kPlugInMode);
    ViewTests::ShownWindow shown;
    shown.platform->hasMouse = true;
    shown.platform->mousePosition = Point(60, 20);
    shown.platform->mouseButtons = kLeft;
    shown.window->addSubview(new USlider(URect(10, 10, 110, 30), USlider::kHorizontal | USlider::kMessageLoop, nullptr));
    auto* slider = static_cast<USlider*>(shown.window->getLastSubview());
    platform::EventLoop& loop = platform::EventLoop::current();
    // The release comes from a timer of the loop itself, so it can arrive only if the drag keeps
    // that loop running.
    platform::EventLoop::SourceId release = loop.addTimer(1000, [&] { shown.platform->mouseButtons = 0; });
    std::clock_t cpuStart = std::clock();
    std::int64_t wallStart = platform::monotonicMicroseconds();
    UPoint press(50, 10);
    slider->onMouseDown(press);
    // std::clock counts processor time and the monotonic clock real time. A loop that polled
    // without waiting would bring the two close together; here the first must stay under a tenth
    // of the second.
    double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    double wallSeconds = double(platform::monotonicMicroseconds() - wallStart) / 1e6;
    loop.remove(release);
    // The limit lies a little below the timer's one second to leave room for timing differences.
    EXPECT_GE(wallSeconds, 0.9);
    EXPECT_LT(cpuSeconds, 0.1 * wallSeconds);
    EXPECT_EQ(slider->getValueObject()->getValue(), 51);
}

} // namespace
} // namespace Quillmark::ControlTests
