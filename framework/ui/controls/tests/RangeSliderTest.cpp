/*
 * Checks a slider with two ends, built from two sliders and a wheel overlay inside one view, each
 * end on a value of its own. A press goes to the view, which picks the nearer end or the whole
 * range and then tracks the mouse until the button is up, so a test has to lay out the mouse's
 * path before it presses. Wheel messages go to the overlay, and the end they move depends on where
 * the mouse was put before. Results are read from the two values, which the fixture holds and
 * later views in the same test use again.
 */
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UFloatValue.h"
#include "base/runtime/valueobjects/UIntDefValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/sliders/RangeSliderMouseWheelOverlay.h"
#include "ui/controls/sliders/UBitmapSlider.h"
#include "ui/controls/sliders/URangeSliderView.h"
#include "ui/controls/tests/ImageTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"
#include "ui/views/tests/DrawingTestSupport.h"

#include <vector>

namespace Quillmark::ControlTests {
namespace {

constexpr uint16 kLeftButton = IViewEventController::kPrimaryButton;

// A horizontal range view 200 x 20 at (10, 10) in the window on two values 0..100; its
// made handle is 20 pixels square, so each end travels 180 pixels.
struct RangeSlider : ControlFixture {
    OPtr<UIntValue> low = adoptRef(new UIntValue(0, 100));
    OPtr<UIntValue> high = adoptRef(new UIntValue(0, 100));

    // Sets both values before the view is built, so it starts from them. The null arguments leave
    // out the handle, the background and the second handle, and the view then makes its own
    // pictures.
    URangeSliderView* make(uint32 style, int32 lowValue, int32 highValue)
    {
        low->setValue(lowValue);
        high->setValue(highValue);
        return show(adoptRef(new URangeSliderView(URect(10, 10, 210, 30), static_cast<int32>(URangeSliderView::kHorizontal | style),
            low.get(), nullptr, nullptr, high.get(), nullptr)));
    }
    // Presses at the client point and moves the mouse along path (client points), one
    // point per event, delivering the values' changes, then lets go.
    void drag(URangeSliderView& view, UPoint press, std::vector<UPoint> path)
    {
        mouse(press.x + 10, press.y + 10, kLeftButton);
        // Called from inside the view's tracking with an event number that starts at 1, so event 1
        // takes path[0]. Past the end of the path it reports no button, which ends the drag;
        // without that the tracking would have no release to see. The 10 added to x and y turns
        // client points into window points.
        script = [&, path](int32 event) {
            deliver();
            if (size_t(event) <= path.size())
                mouse(path[size_t(event) - 1].x + 10, path[size_t(event) - 1].y + 10, kLeftButton);
            else
                mouse(0, 0, 0);
        };
        // Numbering starts again for each drag; a count left over from an earlier one would skip
        // points of the new path.
        eventCount = 0;
        view.onMouseDown(press);
        script = nullptr;
        deliver();
    }
    // The message carries no position, so the mouse has to be placed before the call.
    int32 wheel(URangeSliderView& view, float distance, bool inverted)
    {
        FMessage message("Wheel");
        message.setFloat("Distance", distance);
        message.setInt("Inverted", inverted ? 1 : 0);
        return view.getOverlay()->handleMessage(message);
    }
};

TEST_F(RangeSlider, TheViewMakesTwoTransparentModalSlidersUnderItsWheelOverlay)
{
    URangeSliderView* view = make(URangeSliderView::kNoReverse | URangeSliderView::kJump | URangeSliderView::kRelative, 20, 60);
    ASSERT_EQ(view->getSubviewCount(), 3);
    EXPECT_EQ(view->getSubviewAt(0), view->getLowSlider());
    EXPECT_EQ(view->getSubviewAt(1), view->getHighSlider());
    EXPECT_EQ(view->getSubviewAt(2), view->getOverlay());
    EXPECT_EQ(view->getOverlay()->getOwner(), view);
    EXPECT_EQ(view->getLowSlider()->getStyle(),
        USlider::kMouseTransparent | USlider::kHorizontal | USlider::kNoReverse | USlider::kJump | USlider::kRelative);
    EXPECT_TRUE(view->getLowSlider()->isModalTracking());
    EXPECT_EQ(view->getHighSlider()->getValueObject(), high.get());
    EXPECT_EQ(view->getRangeFlags(), URangeSliderView::kKeepOrder);
    EXPECT_EQ(view->getLowSlider()->getHandleSize(), 20) << "the made square handle";
    // Five frames as high as the view, 5 x 20 = 100.
    EXPECT_EQ(Point(view->getBackground()->getWidth(), view->getBackground()->getHeight()), Point(200, 100));

    // The nearer end: the high one from the middle of the range on, the other way round
    // for crossed ends.
    EXPECT_FALSE(view->isHighEndNearer(UPoint(79, 10)));
    EXPECT_TRUE(view->isHighEndNearer(UPoint(80, 10)));
    EXPECT_EQ(view->positionToPixel(0.5f), 100);

    // Both values are needed: a null one makes the call fail, and the new pair below is taken as a
    // whole.
    EXPECT_FALSE(view->setValues(low.get(), nullptr));
    OPtr<UIntValue> otherLow = adoptRef(new UIntValue(0, 10));
    OPtr<UIntValue> otherHigh = adoptRef(new UIntValue(0, 10));
    EXPECT_TRUE(view->setValues(otherLow.get(), otherHigh.get()));
    EXPECT_EQ(view->getLowSlider()->getValueObject(), otherLow.get());
    EXPECT_EQ(view->getHighValue(), otherHigh.get());
}

TEST_F(RangeSlider, KeptInOrderADraggedEndPushesTheOtherAndACrossingDragMeetsInTheMiddle)
{
    URangeSliderView* view = make(URangeSliderView::kNoReverse, 20, 50);
    // The low handle lies at 36..56: dragged 90 pixels to the right it reaches 0.7.
    drag(*view, UPoint(46, 10), { UPoint(91, 10), UPoint(136, 10) });
    // The first point is 45 pixels along and puts the low end at 0.45, still below 50. The second
    // takes it to 0.7, and from 50 on the high end goes with it.
    EXPECT_EQ(low->getValue(), 70);
    EXPECT_EQ(high->getValue(), 70) << "pushed along";

    // Inside the range, one track length up: the ends would cross, so both take the mean.
    make(URangeSliderView::kNoReverse, 40, 60);
    view = static_cast<URangeSliderView*>(shown.window->getLastSubview());
    // A track length up narrows each end by 25, which would give 65 and 35. As the ends may not
    // cross, both take the mean, 50.
    drag(*view, UPoint(100, 10), { UPoint(100, -170) });
    EXPECT_EQ(low->getValue(), 50);
    EXPECT_EQ(high->getValue(), 50);
}

TEST_F(RangeSlider, ARangeDragMovesBothEndsAndOneTrackLengthUpNarrowsEachByAQuarter)
{
    URangeSliderView* view = make(0, 20, 80);
    // From y 10 to -170 is 180 pixels, one track length, worth a quarter of the range at each end:
    // 20 + 25 = 45 and 80 - 25 = 55.
    drag(*view, UPoint(100, 10), { UPoint(100, -170) });
    EXPECT_EQ(low->getValue(), 45);
    EXPECT_EQ(high->getValue(), 55);
    EXPECT_FALSE(low->isEditing());

    view = make(0, 20, 80);
    drag(*view, UPoint(100, 10), { UPoint(118, 10) });
    EXPECT_EQ(low->getValue(), 30) << "18 pixels along are a tenth";
    EXPECT_EQ(high->getValue(), 90);

    // Shift alone moves at a tenth of the mouse's speed.
    view = make(0, 20, 80);
    controller.setModifierState(UKeyCode::kShift);
    // 180 pixels at a tenth of the speed count as 18, so the result equals that of the drag above.
    drag(*view, UPoint(100, 10), { UPoint(280, 10) });
    controller.setModifierState(0);
    EXPECT_EQ(low->getValue(), 30);
    EXPECT_EQ(high->getValue(), 90);
}

TEST_F(RangeSlider, AJumpClickMovesTheNearerEndThereAndItsHandleDragsOn)
{
    URangeSliderView* view = make(0, 20, 40);
    // Right of the range's middle: the high end jumps to (150 - 10) / 180 and drags on.
    drag(*view, UPoint(150, 10), { UPoint(168, 10) });
    EXPECT_EQ(low->getValue(), 20);
    EXPECT_EQ(high->getValue(), 88);

    // Relative mode drags the range instead of jumping.
    view = make(URangeSliderView::kRelative, 20, 40);
    // 18 pixels to the left are a tenth of the travel, so both ends drop by 10 and keep their
    // distance, although the press lies far right of the range.
    drag(*view, UPoint(190, 10), { UPoint(172, 10) });
    EXPECT_EQ(low->getValue(), 10);
    EXPECT_EQ(high->getValue(), 30);
}

TEST_F(RangeSlider, TheResetClickResetsTheNearerEndThroughTheWindow)
{
    OPtr<UIntDefValue> withDefault = adoptRef(new UIntDefValue(0, 100, 90));
    low->setValue(20);
    withDefault->setValue(40);
    show(adoptRef(new URangeSliderView(URect(10, 10, 210, 30), URangeSliderView::kHorizontal, low.get(), nullptr, nullptr,
        withDefault.get(), nullptr)));
    // Makes Ctrl the answer to whatever modifier is asked for, so the Ctrl click below counts as
    // the reset click. The lookup is set on the class and has to be taken out again.
    UControl::setModifierLookup([](const char8*, const char8*) { return int32(UKeyCode::kCtrl); });
    mouse(160, 20, kLeftButton);
    // Window x 160 is client x 150, right of the range's middle at 0.3, so the high end goes to
    // its default of 90 and the low one stays.
    UWindow::dispatchMouseEvent(shown.window.get(), UWindow::kMousePressed, UPoint(160, 20), kLeftButton, UKeyCode::kCtrl);
    UControl::setModifierLookup(nullptr);
    EXPECT_EQ(withDefault->getValue(), 90);
    EXPECT_EQ(low->getValue(), 20);
}

TEST_F(RangeSlider, TheWheelMovesTheNearerEndAndADisabledEndBlocksEverything)
{
    OPtr<UFloatValue> lowEnd = adoptRef(new UFloatValue(0, 1));
    OPtr<UFloatValue> highEnd = adoptRef(new UFloatValue(0, 1));
    lowEnd->setFloatValue(0.3f, false);
    highEnd->setFloatValue(0.6f, false);
    URangeSliderView* view = show(adoptRef(new URangeSliderView(URect(10, 10, 210, 30),
        URangeSliderView::kHorizontal | URangeSliderView::kNoReverse, lowEnd.get(), nullptr, nullptr, highEnd.get(), nullptr)));
    // Client x 20 lies left of the middle at 0.45, so the wheel moves the low end. With Shift one
    // unit is 0.002: a distance of 1 lowers 0.3 to 0.298, and an inverted distance of 2 raises it
    // to 0.302.
    mouse(10 + 20, 20, 0);
    controller.setModifierState(UKeyCode::kShift);
    EXPECT_EQ(wheel(*view, 1, false), 1);
    EXPECT_NEAR(lowEnd->getFloatValue(), 0.298f, 1e-5f);
    EXPECT_EQ(wheel(*view, 2, true), 1);
    EXPECT_NEAR(lowEnd->getFloatValue(), 0.302f, 1e-5f);
    controller.setModifierState(0);
    // The high end, kept above the low one.
    mouse(10 + 150, 20, 0);
    // A distance this long would carry the high end past the low one, so it stops at the low end's
    // 0.302.
    wheel(*view, 50, false);
    EXPECT_NEAR(highEnd->getFloatValue(), 0.302f, 1e-5f);

    highEnd->setEnabled(false);
    // The message still counts as taken though nothing moves. The press below is at the low end,
    // which is enabled, and is swallowed too: one disabled end stops both.
    EXPECT_EQ(wheel(*view, -5, false), 1);
    EXPECT_NEAR(highEnd->getFloatValue(), 0.302f, 1e-5f);
    mouse(10 + 20, 20, kLeftButton);
    UPoint press(20, 10);
    EXPECT_TRUE(view->onMouseDown(press));
    EXPECT_NEAR(lowEnd->getFloatValue(), 0.302f, 1e-5f);
    FMessage other("Other");
    EXPECT_EQ(view->getOverlay()->handleMessage(other), 0);
}

TEST_F(RangeSlider, ACloneHasPartsOfItsOwnAndReleasesNothingTwice)
{
    OPtr<UBitmap> handle = adoptRef(new UBitmap(Point(12, 20), 0));
    OPtr<UBitmap> second = adoptRef(new UBitmap(Point(12, 20), 0));
    OPtr<URangeSliderView> view = adoptRef(new URangeSliderView(URect(0, 0, 200, 20), URangeSliderView::kHorizontal, low.get(),
        handle.get(), nullptr, high.get(), second.get()));
    OPtr<URangeSliderView> copy = adoptRef(static_cast<URangeSliderView*>(view->clone()));
    EXPECT_NE(copy->getLowSlider(), view->getLowSlider());
    EXPECT_EQ(copy->getOverlay()->getOwner(), copy.get());
    EXPECT_EQ(copy->getSubviewCount(), 3);
    EXPECT_EQ(copy->getLowSlider()->getHandleBitmap(), handle.get());
    EXPECT_EQ(copy->getBackground(), view->getBackground());
    // Noted before the original and the test's own bitmap references go, so that what the copy
    // shows afterwards rests on references it holds itself.
    UBitmap* background = view->getBackground();
    view = nullptr;
    handle = nullptr;
    second = nullptr;
    EXPECT_EQ(copy->getBackground(), background);
    EXPECT_EQ(copy->getSecondHandleBitmap()->getWidth(), 12);
    // The low value outlives the original view. Its change must reach the copy and no part of the
    // view that is gone.
    low->setValue(30);
    deliver();
    ImageTests::PictureRoot picture(200, 20);
    picture.paint(adoptRef<UView>(copy.take()));
}

TEST_F(RangeSlider, RespectingTheHeightFitsEachFrameToTheView)
{
    // Five frames 10 high, each a colour of its own, fitted to a view 30 high.
    OPtr<UBitmap> source = ImageTests::paintedBitmap(100, 50, ViewTests::kRed);
    // Frame 2 covers rows 20 to 30 and is blue; the other four stay red. Fitted to 30 rows per
    // frame it covers 60 to 90, so row 75 is its middle and row 59 is the last red one above it.
    // Scaling the strip in one piece could blend colours across that edge.
    ImageTests::paintRect(*source, Rect(0, 20, 100, 30), ViewTests::kBlue);
    OPtr<URangeSliderView> view = adoptRef(new URangeSliderView(URect(0, 0, 100, 30),
        URangeSliderView::kHorizontal | URangeSliderView::kRespectHeight | URangeSliderView::kRespectWidth, low.get(), nullptr,
        source.get(), high.get(), nullptr));
    UBitmap* fitted = view->getBackground();
    EXPECT_EQ(Point(fitted->getWidth(), fitted->getHeight()), Point(100, 150));
    // The attribute still gives the bitmap that was passed in, while getBackground() gives the
    // fitted one.
    EXPECT_EQ(view->attributes().getObject("Bitmap"), source.get());
    EXPECT_EQ(ViewTests::pixelAt(*fitted, 50, 75), ViewTests::kBlue) << "the middle of frame 2";
    EXPECT_EQ(ViewTests::pixelAt(*fitted, 50, 59), ViewTests::kRed);
}

} // namespace
} // namespace Quillmark::ControlTests
