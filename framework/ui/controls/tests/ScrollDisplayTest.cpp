/*
 * Tests a display that scrolls its text sideways, by handing it timer messages one at a time
 * instead of waiting for a clock. The fixture shows a display 200 pixels wide over a definition
 * that reports the text width the test picks, then changes the text and delivers the pending
 * messages before the test looks at the result. Tests then read position, period, timer and
 * running state after ticks, mode changes or drags. The expected numbers come from three sizes:
 * the control's 200 pixels, the text width and a gap of 10.
 */
#include "ui/controls/scrolldisplay/UScrollDisplay.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/pads/UHoverPad.h"
#include "ui/controls/scrolldisplay/UScrollDisplayDef.h"
#include "ui/controls/tests/SwitchTestSupport.h"

#include <gtest/gtest.h>

namespace Quillmark {
namespace {

// A definition whose text is as wide as the test says.
class MeasuredTexts : public UScrollDisplayDef {
public:
    explicit MeasuredTexts(int32 width)
        : m_width(width)
    {
    }
    int32 measureText(UView&) override { return m_width; }

private:
    int32 m_width;
};

struct ScrollDisplayFixture : ControlTests::ControlFixture {
    // The views leave the window while text still exists, because members are destroyed after this
    // body has run.
    ~ScrollDisplayFixture() override { shown.window->removeAll(); }

    // A 200 x 20 display with a text of width pixels, shown in the window; then a new
    // text arrives.
    UScrollDisplay* display(int32 width, uint32 style, UValue* mode = nullptr)
    {
        UScrollDisplay* shownDisplay = show(adoptRef(new UScrollDisplay(
            URect(0, 0, 200, 20), text.get(), 0, new MeasuredTexts(width), mode, u"ticker", style)));
        // Two words take turns, so an arrival differs from the text before it: old, news, more
        // news, news.
        text->setText(++arrivals % 2 ? u"news" : u"more news");
        deliver();
        return shownDisplay;
    }
    // One tick of the display's timer.
    static void tick(UScrollDisplay& ticker)
    {
        // Needs a running display: the message carries the display's current timer, which is null
        // once the display has stopped.
        FMessage message("Timer");
        message.setObject("Timer", ticker.getTimer(), false);
        ticker.handleMessage(message);
    }

    OPtr<UStringValue> text = adoptRef(new UStringValue(u"old"));
    int32 arrivals = 0;
};

using ScrollDisplay = ScrollDisplayFixture;

TEST_F(ScrollDisplay, AShortTextRepeatsAfterTheControlsWidthAndOnlyIfHiddenNeverRuns)
{
    UScrollDisplay* ticker = display(50, 0);
    EXPECT_EQ(ticker->getCyclePeriod(), 200) << "max(50 + 10, 200)";
    // The second copy starts one period along, at 200, and ends at 200 + 50 = 250, which is also
    // the position's maximum.
    EXPECT_EQ(ticker->getSecondText()->getFrame(), Rect(200, 0, 250, 20));
    EXPECT_EQ(ticker->getSecondText()->getParent()->getFrame(), Rect(0, 0, 250, 20));
    EXPECT_EQ(ticker->getPosition()->getMax(), 250);
    EXPECT_TRUE(ticker->isRunning());

    UScrollDisplay* hidden = display(50, UScrollDisplay::kOnlyIfHidden);
    EXPECT_FALSE(hidden->hasTextOverflow());
    EXPECT_FALSE(hidden->isRunning());
    hidden->setRunning(true);
    EXPECT_FALSE(hidden->isRunning()) << "the text fits";
}

TEST_F(ScrollDisplay, ALongTextRunsOneCycleAndStopsAtZero)
{
    UScrollDisplay* ticker = display(300, 0);
    ASSERT_TRUE(ticker->isRunning());
    EXPECT_EQ(ticker->getTimer()->getInterval(), 40);
    int32 ticks = 0;
    // The bound of 1000 ends the loop if the display does not stop by itself.
    while (ticker->isRunning() && ticks < 1000) {
        tick(*ticker);
        ticks++;
    }
    EXPECT_EQ(ticks, 310) << "300 + 10 pixels at one a tick";
    EXPECT_EQ(ticker->getPosition()->getValue(), 0);
    EXPECT_EQ(ticker->getTimer(), nullptr);
}

TEST_F(ScrollDisplay, FastModeTicksEveryFourMillisecondsWithThreeSteps)
{
    OPtr<UIntValue> mode = adoptRef(new UIntValue(0, 1));
    mode->setValue(1);
    UScrollDisplay* ticker = display(300, 0, mode.get());
    EXPECT_EQ(ticker->getRunMode(), 1);
    ASSERT_NE(ticker->getTimer(), nullptr);
    EXPECT_EQ(ticker->getTimer()->getInterval(), 4);
    EXPECT_EQ(ticker->getPosition()->getValue(), 110) << "gap + width - control width";
    tick(*ticker);
    EXPECT_EQ(ticker->getPosition()->getValue(), 113);
    // 309 + 3 = 312 passes the period of 310; the position restarts at 0 and does not keep the
    // remainder 2.
    ticker->getPosition()->setValue(309);
    tick(*ticker);
    EXPECT_EQ(ticker->getPosition()->getValue(), 0);
    EXPECT_TRUE(ticker->isRunning()) << "fast mode cycles on";
}

TEST_F(ScrollDisplay, ScrollOnHoverRunsWhileTheModeIsOnAndJumpsBackWhenItGoesOff)
{
    UScrollDisplay* ticker = display(300, UScrollDisplay::kScrollOnHover);
    EXPECT_TRUE(ticker->getStyle() & UScrollDisplay::kScrollViaModeValue);
    ASSERT_TRUE(ticker->getFirstSubview()->isTypeOf("UHoverPad", false));
    EXPECT_FALSE(ticker->isRunning());
    // No mode value was passed in, so this one comes from the display itself. The test delivers
    // messages before it expects the change to show.
    ticker->getModeValue()->setValue(1);
    deliver();
    EXPECT_TRUE(ticker->isRunning());
    tick(*ticker);
    tick(*ticker);
    EXPECT_EQ(ticker->getPosition()->getValue(), 2);
    ticker->getModeValue()->setValue(0);
    deliver();
    EXPECT_EQ(ticker->getPosition()->getValue(), 0);
    EXPECT_FALSE(ticker->isRunning());
}

TEST_F(ScrollDisplay, ADragMovesTheTextBackWrappedIntoThePeriod)
{
    UScrollDisplay* ticker = display(50, 0);
    // The position runs against the pointer: 10 - 30 = -20, and one period of 200 more gives 180.
    // Two lines down, 190 + 20 = 210 wraps to 10.
    EXPECT_EQ(ticker->dragPosition(10, 100, 130), 180) << "30 pixels right from 10";
    EXPECT_EQ(ticker->dragPosition(10, 100, 90), 20);
    EXPECT_EQ(ticker->dragPosition(190, 100, 80), 10);

    // The drag loop: pressed at x 100, the pointer 30 pixels right, then released.
    ticker->getPosition()->setValue(10);
    // The button and pointer are set in the controller and the platform before the press, since
    // the drag loop runs inside onMouseDown.
    controller.setMouseState(UPoint(100, 5), IViewEventController::kPrimaryButton);
    platform.buttons = IViewEventController::kPrimaryButton;
    platform.mouse = UPoint(130, 5);
    mouse(130, 5, IViewEventController::kPrimaryButton);
    // Events 1 and 2 leave the button held at x 130, so the loop can see the move before the
    // release at event 3.
    script = [this](int32 event) {
        if (event >= 3) {
            mouse(130, 5, 0);
            platform.buttons = 0;
        }
    };
    UPoint press(100, 5);
    EXPECT_TRUE(ticker->onMouseDown(press));
    script = nullptr;
    EXPECT_EQ(ticker->getPosition()->getValue(), 180);
    EXPECT_TRUE(ticker->isRunning()) << "running again as before the drag";

    UScrollDisplay* through = display(50, UScrollDisplay::kClickThrough);
    UPoint p(5, 5);
    EXPECT_FALSE(through->onMouseDown(p));
    UScrollDisplay* toggled = display(50, UScrollDisplay::kNoDrag);
    ASSERT_TRUE(toggled->isRunning());
    EXPECT_TRUE(toggled->onMouseDown(p));
    EXPECT_FALSE(toggled->isRunning()) << "a click toggles running";
}

} // namespace
} // namespace Quillmark
