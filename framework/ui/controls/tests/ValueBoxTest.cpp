/*
 * Drives value boxes with presses, wheel messages and keys, and checks the resulting value, the
 * recorded changes and, where they matter, their times. The make methods put a box on a value that
 * reports to the fixture's target; press then runs onMouseDown inside HoldFixture's hold, where a
 * script counts 1-ms events, may move the pointer and finally lets the buttons go. The mouse mode
 * is shared by all boxes, so a test sets it before the press and the fixture puts text input back
 * afterwards. Other tests look at layout, focus and the painted value bar.
 */
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UFloatValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/tests/ValueBoxTestSupport.h"
#include "ui/controls/valueboxes/UValueBox.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/input/UKeyCode.h"

namespace Quillmark::ControlTests {
namespace {

using Times = std::vector<int32>;
using Values = std::vector<int32>;

// Value boxes at (10, 10) in the window, 100 x 20: the text area is 90 wide, the arrows
// take x 90 to 100 of the box.
struct ValueBoxTest : HoldFixture {
    // The mode is static and outlives the test, so a mode left behind would change what presses do
    // in the tests that follow.
    ~ValueBoxTest() override { UValueBox::setMouseMode(UValueBox::kTextInputMode); }

    UValueBox* make(uint32 style, UValue* value)
    {
        // From here on changes are recorded, so a start value has to be set before the value is
        // passed in.
        value->setTarget(&target, 1, false);
        return show(adoptRef(new UValueBox(URect(10, 10, 110, 30), style, value, nullptr, 0)));
    }
    UValueBox* make(uint32 style = 0, int32 maximum = 100, int32 start = 50)
    {
        OPtr<UIntValue> value = adoptRef(new UIntValue(0, maximum));
        value->setValue(start);
        return make(style, value.get());
    }
    // Presses the box at its point (client coordinates) with the buttons until releaseAt.
    bool press(UValueBox& box, Point at, uint16 buttons, int32 releaseAt,
        const std::function<void(int32 event)>& move = nullptr)
    {
        bool taken = false;
        hold(
            Point(10 + at.x, 10 + at.y), buttons, releaseAt,
            [&] {
                UPoint p(at.x, at.y);
                // onMouseDown does not return until the script has cleared the buttons or the box
                // declines the press, so taken is final when hold returns and may be captured by
                // reference.
                taken = box.onMouseDown(p);
            },
            move);
        return taken;
    }
    int32 wheel(UValueBox& box, double distance, int64 axis = UControl::kVerticalAxis)
    {
        FMessage message("Wheel");
        message.setInt("Axis", axis);
        message.setFloat("Distance", distance);
        // The result tells whether the box took the message, which it may do without moving the
        // value.
        return box.handleMessage(message);
    }
};

TEST_F(ValueBoxTest, StepsByUnitsOrAHundredthOfAWideRange)
{
    UValueBox* units = make(0, 100, 50);
    units->stepValue(1);
    EXPECT_EQ(units->getValue(), 51);
    UValueBox* wide = make(0, 1000, 500);
    // A range of 1000 makes one step 1000 / 100 = 10, so 500 becomes 510, and three steps down
    // from there give 480.
    wide->stepValue(1);
    EXPECT_EQ(wide->getValue(), 510);
    wide->stepValue(-3);
    EXPECT_EQ(wide->getValue(), 480);
    OPtr<UFloatValue> fine = adoptRef(new UFloatValue(0, 1000));
    fine->setFloat(500);
    fine->setMark18(true);
    UValueBox* fineBox = make(0, fine.get());
    // With mark18 set, one step over the same range of 1000 is 0.5; the tolerance covers float
    // rounding.
    fineBox->stepValue(1);
    EXPECT_NEAR(fine->getFloat(), 500.5f, 0.01f);
    UValueBox* stepped = make(0, 1000, 500);
    stepped->getValueObject()->setMark15(true);
    // With mark15 set, four steps add 4. Steps of a hundredth of the range would have given 540.
    stepped->stepValue(4);
    EXPECT_EQ(stepped->getValue(), 504) << "a value stepped in units moves by units whatever its range";
}

TEST_F(ValueBoxTest, HeldArrowStepsAtThePressAfter200MsThenEvery50Ms)
{
    UValueBox* box = make();
    // x = 95 lies in the arrow column and y = 4 in its upper half. Letting go at 320 cuts off the
    // step due at 350, so four steps are made.
    EXPECT_TRUE(press(*box, Point(95, 4), IViewEventController::kPrimaryButton, 320));
    EXPECT_EQ(target.times(), (Times { 0, 200, 250, 300 }));
    EXPECT_EQ(box->getValue(), 54);
    target.changes.clear();
    OPtr<UIntValue> reversed = adoptRef(new UIntValue(0, 100));
    reversed->setValue(50);
    reversed->setKind(UValue::kReversedKind);
    box = make(0, reversed.get());
    press(*box, Point(95, 15), IViewEventController::kPrimaryButton, 10);
    EXPECT_EQ(box->getValue(), 51) << "the down arrow raises a reversed value";
}

TEST_F(ValueBoxTest, OneWheelMessageMovesOneStepWhateverItsDistance)
{
    UValueBox* box = make();
    // So small a distance is taken but moves nothing. Above that the sign alone counts: 0.5 and 7
    // add one each, giving 52, and -0.1 takes one away.
    EXPECT_EQ(wheel(*box, 0.00001), 1);
    EXPECT_EQ(box->getValue(), 50);
    wheel(*box, 0.5);
    wheel(*box, 7);
    EXPECT_EQ(box->getValue(), 52);
    wheel(*box, -0.1);
    EXPECT_EQ(box->getValue(), 51);
    EXPECT_EQ(wheel(*box, 1, UControl::kHorizontalAxis), 1);
    EXPECT_EQ(box->getValue(), 51) << "the horizontal wheel is taken without effect";
    box->getValueObject()->setEnabled(false);
    wheel(*box, 1);
    EXPECT_EQ(box->getValue(), 51);
}

TEST_F(ValueBoxTest, KeysStep)
{
    UValueBox* box = make();
    // The rows run in order on one box, so each expected value builds on the row before: 50, 51,
    // 50, 60, 50, 51, 50. The page keys move by ten; reordering the rows would break the numbers.
    struct Case {
        UKeyCode key;
        int32 expected;
    } cases[] = {
        { UKeyCode(0, UKeyCode::kUpKey, 0), 51 },
        { UKeyCode(0, UKeyCode::kDownKey, 0), 50 },
        { UKeyCode(0, UKeyCode::kPageUpKey, 0), 60 },
        { UKeyCode(0, UKeyCode::kPageDownKey, 0), 50 },
        { UKeyCode(u'+', 0, UKeyCode::kCtrl), 51 },
        { UKeyCode(u'-', 0, UKeyCode::kCtrl | UKeyCode::kShift), 50 },
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(box->onKeyDown(c.key));
        EXPECT_EQ(box->getValue(), c.expected) << "key " << c.key.toInt();
    }
}

TEST_F(ValueBoxTest, ClickModeStepsAt0_300_400ThenEvery30Ms)
{
    UValueBox::setMouseMode(UValueBox::kClickStepMode);
    UValueBox* box = make();
    EXPECT_TRUE(press(*box, Point(40, 10), IViewEventController::kPrimaryButton, 465));
    // The waits shrink from 300 to 100 to 30 ms. The next step would come at 490, after the
    // release at 465, so five steps take 50 down to 45.
    EXPECT_EQ(target.times(), (Times { 0, 300, 400, 430, 460 }));
    EXPECT_EQ(box->getValue(), 45) << "the left button decreases";
    target.changes.clear();
    press(*box, Point(40, 10), IViewEventController::kSecondaryButton, 5);
    EXPECT_EQ(box->getValue(), 46) << "the right button increases";
}

TEST_F(ValueBoxTest, DragModeStepsAtTheFirstPixelThenEveryThird)
{
    UValueBox::setMouseMode(UValueBox::kDragStepMode);
    UValueBox* box = make();
    // Up one pixel per event from event 10 on, for seven pixels: the first step keeps the
    // pixel it was made of.
    bool captured = true;
    // The press is at window y 20, and event 10 moves the pointer to 19, event 16 to 13. One pixel
    // of travel makes the first step at event 10; the later ones are due at 3 and 6 pixels from
    // the press, reached at events 12 and 15. A fourth would need 9 pixels, but the movement ends
    // at 7.
    auto move = [&, this](int32 event) {
        captured = captured && UDesktop::instance()->getCaptureWindow() == shown.window.get();
        if (event >= 10 && event < 17)
            window().mousePosition = Point(50, 20 - (event - 9));
    };
    EXPECT_TRUE(press(*box, Point(40, 10), IViewEventController::kPrimaryButton, 30, move));
    EXPECT_EQ(target.values(), (Values { 51, 52, 53 }));
    EXPECT_EQ(target.times(), (Times { 10, 12, 15 }));
    EXPECT_TRUE(captured) << "the box's window has the mouse while dragging";
    EXPECT_EQ(UDesktop::instance()->getCaptureWindow(), nullptr) << "and gives it back";
    EXPECT_FALSE(press(*box, Point(40, 10), IViewEventController::kPrimaryButton | IViewEventController::kSecondaryButton, 3))
        << "only the left button drags";
}

TEST_F(ValueBoxTest, MiddleButtonStepsOncePerPassTowardThePointer)
{
    UValueBox* box = make();
    auto move = [this](int32 event) {
        if (event == 3)
            window().mousePosition = Point(50, 25);
    };
    // The pointer starts level with the click, which counts as up, and gives three steps to 53.
    // Event 3 puts it at y 25, below the click at y 20, and the two passes left before the release
    // step back to 51.
    press(*box, Point(40, 10), IViewEventController::kMiddleButton, 5, move);
    EXPECT_EQ(target.values(), (Values { 51, 52, 53, 52, 51 })) << "up while level, then down below the click";
}

TEST_F(ValueBoxTest, ClientAreaLeavesRoomForArrowsAndValueBar)
{
    // Of the 100 px the arrows take 10, with the LED style 7, and without up-down none. The value
    // bar leaves the width alone but takes 2 rows at the top and 4 at the bottom of the 20.
    struct Case {
        uint32 style;
        Rect client;
    } cases[] = {
        { 0, Rect(0, 0, 90, 20) },
        { UTextDisplay::kLed, Rect(0, 0, 93, 20) },
        { UValueBox::kNoUpDown, Rect(0, 0, 100, 20) },
        { UValueBox::kHorizontalValueBar, Rect(0, 2, 90, 16) },
    };
    for (const Case& c : cases) {
        UValueBox* box = make(c.style);
        EXPECT_EQ(Rect(box->getClientRect()), c.client) << "style " << c.style;
        EXPECT_TRUE(box->drawBackground(URect(0, 0, 100, 20)));
    }
}

TEST_F(ValueBoxTest, ValueBarShowsThePositionUnderTheText)
{
    UScheme& scheme = *application.scheme;
    scheme.setNamedColor("valuebarback", UColor(ViewTests::kBlue), 0);
    scheme.setNamedColor("valuebar", UColor(ViewTests::kRed), 0);
    scheme.setNamedColor("valuebarhandle", UColor(ViewTests::kGreen), 0);
    shown.platform->makeBackBuffer(200, 100);
    auto render = [this] {
        // Held in a local so that the screen exists for the whole paint call.
        OPtr<UScreen> screen = adoptRef(new UScreen(shown.window.get(), nullptr, nullptr));
        shown.window->paint(URect(0, 0, 200, 100));
    };
    // The strip of the box at (10, 10) lies on rows 27 and 28, from x 11 to 99; its handle
    // starts at 11 + truncate(85 x position + 0.5).
    auto colourAt = [this](int32 x) { return ViewTests::pixelAt(*shown.platform->backBuffer, x, 27); };
    // At position 0.5 the handle starts at 11 + truncate(85 x 0.5 + 0.5) = 54. So x 55 is on the
    // handle, 15 on the filled part before it and 70 on the empty part behind it.
    UValueBox* box = make(UValueBox::kHorizontalValueBar, 100, 50);
    render();
    EXPECT_EQ(colourAt(15), ViewTests::kRed);
    EXPECT_EQ(colourAt(55), ViewTests::kGreen);
    EXPECT_EQ(colourAt(70), ViewTests::kBlue);
    // Taking the box out leaves its reference with the caller, hence the release. The old box has
    // to go first, as the next one is put in the same place.
    ASSERT_TRUE(shown.window->removeSubview(box));
    box->release();
    // At position 0.2 the handle starts at 11 + truncate(85 x 0.2 + 0.5) = 28, so x 30 is on it.
    // The fill lies between handle and centre, near x 55: 40 is filled, while 20 and 56 on either
    // side show the background.
    make(UValueBox::kHorizontalValueBar | UValueBox::kBilinear, 100, 20);
    render();
    EXPECT_EQ(colourAt(20), ViewTests::kBlue) << "a bilinear bar grows from the centre";
    EXPECT_EQ(colourAt(30), ViewTests::kGreen);
    EXPECT_EQ(colourAt(40), ViewTests::kRed);
    EXPECT_EQ(colourAt(56), ViewTests::kBlue);
}

TEST_F(ValueBoxTest, TitleSizesTheFrame)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
    UValueBox* plain = show(adoptRef(new UValueBox(URect(10, 10, 110, 30), 0, value.get(), u"Gain", 60)));
    // Differs from the first box by its place and the bar style, so the extra height comes from
    // the bar alone.
    UValueBox* barred = show(
        adoptRef(new UValueBox(URect(10, 40, 110, 60), UValueBox::kHorizontalValueBar, value.get(), u"Gain", 60)));
    int32 plainWidth = plain->getFrame().right - plain->getFrame().left;
    EXPECT_GT(plainWidth, 60 + 16) << "the text area, the title and the arrow column";
    EXPECT_EQ(plain->getFrame().bottom - plain->getFrame().top, 20);
    EXPECT_EQ(barred->getFrame().bottom - barred->getFrame().top, 20 + UValueBox::kValueBarHeight);
}

TEST_F(ValueBoxTest, CloseAfterChangeClosesTheWindowAfterAStep)
{
    UValueBox* box = make(UValueBox::kCloseAfterChange);
    EXPECT_TRUE(box->onKeyDown(UKeyCode(0, UKeyCode::kUpKey, 0)));
    EXPECT_EQ(box->getValue(), 51);
    // The close is carried out by the event queue, not inside onKeyDown. The box is read before
    // this call, because closing may end its life.
    controller.processAllEvents();
    EXPECT_FALSE(shown.window->isShown()) << "the window closed once its messages ran";
}

TEST_F(ValueBoxTest, TextInputModeEditsUnlessAPopupSliderIsAsked)
{
    // Alt swaps the two actions: a plain box opens its slider instead of editing, and a
    // popup-slider box edits instead. With kNoSlider there is nothing to swap to, so Alt still
    // edits.
    struct Case {
        uint32 style;
        int32 modifiers;
        bool edits;
    } cases[] = {
        { 0, 0, true },
        { UValueBox::kPopupSlider, 0, false },
        { UValueBox::kPopupVerticalSlider, 0, false },
        { 0, UKeyCode::kAlt, false },
        { UValueBox::kNoSlider, UKeyCode::kAlt, true },
        { UValueBox::kPopupSlider, UKeyCode::kAlt, true },
    };
    for (const Case& c : cases) {
        UValueBox* box = make(c.style);
        controller.setModifierState(c.modifiers);
        EXPECT_TRUE(press(*box, Point(40, 10), IViewEventController::kPrimaryButton, 2));
        EXPECT_EQ(box->isEditing(), c.edits) << "style " << c.style << " modifiers " << c.modifiers;
        controller.setModifierState(0);
        // An edit field left open would carry over into the next case.
        if (box->isEditing())
            box->closeEditField(false, false);
    }
}

TEST_F(ValueBoxTest, FocusFollowsTheMouseMode)
{
    struct Case {
        int32 mode;
        uint32 style;
        bool wants;
    } cases[] = {
        { UValueBox::kTextInputMode, 0, true },
        { UValueBox::kClickStepMode, 0, false },
        { UValueBox::kDragStepMode, 0, false },
        { UValueBox::kDragStepLeftNoFocusMode, 0, false },
        { UValueBox::kTextInputMode, UValueBox::kPopupSlider, false },
        { UValueBox::kTextInputMode, UValueBox::kHorizontalValueBar, false },
    };
    for (const Case& c : cases) {
        UValueBox::setMouseMode(c.mode);
        UValueBox* box = make(c.style);
        // The left button over the bottom rows of the box.
        mouse(50, 28, IViewEventController::kPrimaryButton);
        // Window y 28 is row 18 of the box, down where a value bar lies, which is why the bar
        // style turns focus down even in text input mode. The platform and the controller are
        // given the same state, so either source answers alike.
        controller.setMouseState(UPoint(50, 28), IViewEventController::kPrimaryButton);
        EXPECT_EQ(box->wantsFocus(), c.wants) << "mode " << c.mode << " style " << c.style;
    }
}

TEST_F(ValueBoxTest, DisabledValueTakesClicksWithoutEffect)
{
    UValueBox* box = make();
    box->getValueObject()->setEnabled(false);
    // The press is still reported as taken, although neither the value nor the target sees
    // anything of it.
    EXPECT_TRUE(press(*box, Point(95, 4), IViewEventController::kPrimaryButton, 20));
    EXPECT_EQ(box->getValue(), 50);
    EXPECT_TRUE(target.changes.empty());
}

TEST_F(ValueBoxTest, WithoutValueMakesOneOf0To100)
{
    OPtr<UValueBox> box = adoptRef(new UValueBox(URect(0, 0, 60, 20), 0, nullptr, nullptr, 0));
    EXPECT_EQ(box->getMin(), 0);
    EXPECT_EQ(box->getMax(), 100);
    EXPECT_TRUE(box->isTypeOf("UTextEdit", true));
    EXPECT_TRUE(box->hasFlags(UView::kRightClickTarget));
}

} // namespace
} // namespace Quillmark::ControlTests
