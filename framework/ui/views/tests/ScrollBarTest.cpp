/*
 * Drives a UScrollBar and its native MsScrollBar and checks what scroll requests, thumb drags,
 * held presses, copies and wheel messages do to the value behind them. The fixture joins window,
 * value, bar and native part; the tests then call the native part directly, as mouse and scroll
 * events would, and read the outcome from the value, the native scroll info and the message names
 * the window kept. A gesture runs from its first request or press to its end, so the window should
 * see one start and one end message for it. The tests for held presses run the event loop, because
 * the repeated steps come from there.
 */
#include "platform/tests/support/EventLoopRun.h"
#include "ui/views/controls/MsScrollBar.h"
#include "ui/views/controls/UScrollBar.h"
#include "ui/views/controls/UScrollValue.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include "platform/loop/EventLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Quillmark::ViewTests {
namespace {

// A window that keeps the names of the messages it is sent.
class MessageWindow : public TestWindow {
public:
    int32 handleMessage(FMessage& message) override
    {
        messages.emplace_back(message.getName());
        // Returning 1 without calling the base counts each message as handled, so the list holds
        // what the bar sent, in order.
        return 1;
    }
    std::vector<std::string> messages;
};

// A vertical bar, 200 units high, over a value of 0 to 100 with a visible range of 20. The members
// are made in the order they are declared, so the application exists before the window and
// outlives it.
struct ScrollFixture : ::testing::Test {
    ScrollFixture()
        : window(adoptRef(new MessageWindow))
        , platform(adoptRef(new RecordingPlatformWindow))
    {
        // The temporary IPtr makes a further reference and take() gives it away, so the fixture's
        // own reference to the platform window stays usable.
        window->setPlatformWindow(IPtr<RecordingPlatformWindow>(platform).take());
        window->show();
        // With immediate changes the tests can check the native part straight after setValue,
        // without triggering deferred updates.
        value->setImmediate(true);
        value->setMax(100);
        value->setVisibleRange(20);
        value->setLineStep(1);
        value->setPageStep(18);
        bar = new UScrollBar(URect(0, 0, 16, 200), UScrollBar::kVertical, value);
        window->addSubview(bar);
        // The native control is fetched after the bar has joined the shown window. The cast is
        // unchecked, and the first fixture test asserts that the pointer is not null.
        native = static_cast<MsScrollBar*>(bar->getPlatformControl());
    }
    SchemeApplication application;
    OPtr<MessageWindow> window;
    OPtr<RecordingPlatformWindow> platform;
    OPtr<UScrollValue> value = adoptRef(new UScrollValue);
    UScrollBar* bar = nullptr;
    MsScrollBar* native = nullptr;
};

TEST(ScrollValue, StepsAreAtLeastOneAndOnlyANewVisibleRangeIsAnnounced)
{
    struct Counter : CmObject {
        void notify(CmObject*, int32) override { ++changes; }
        int32 changes = 0;
    } counter;
    OPtr<UScrollValue> value = adoptRef(new UScrollValue);
    // -1 is what the getter gives before a visible range has been set.
    EXPECT_EQ(value->getVisibleRange(), -1);
    value->setImmediate(true);
    value->addDependent(&counter);
    value->setLineStep(0);
    value->setPageStep(-4);
    EXPECT_EQ(value->getLineStep(), 1);
    EXPECT_EQ(value->getPageStep(), 1);
    // The rejected steps above announced nothing, and the second 30 equals the stored range, so
    // the counter ends at 1.
    value->setVisibleRange(30);
    value->setVisibleRange(30);
    EXPECT_EQ(counter.changes, 1);
    // The counter lives on the stack, so it must leave the value's dependents before the test
    // ends.
    value->removeDependent(&counter);

    OPtr<UScrollValue> copy = adoptRef(static_cast<UScrollValue*>(value->clone()));
    EXPECT_EQ(copy->getVisibleRange(), 30);
    EXPECT_TRUE(copy->isTypeOf("UIntValue", true));
}

TEST(ScrollValue, ASnappingFunctionPlacesEveryValueAndGivesTheLineStep)
{
    // Rows of 10 units: resting places at the multiples of 10.
    OPtr<UScrollValue> value = adoptRef(new UScrollValue);
    value->setMax(95);
    value->setLineStep(3);
    // For 40 the function gives 30 backward and 50 forward. Without a direction it picks the
    // nearer multiple, and a half goes up: 14 gives 10 and 15 gives 20.
    value->setSnapFunction([](int32 position, int32 direction) {
        int32 below = position / 10 * 10;
        if (direction == UScrollValue::kSnapBackward)
            return below == position ? below - 10 : below;
        if (direction == UScrollValue::kSnapForward)
            return below + 10;
        return position - below < 5 ? below : below + 10;
    });
    struct Case {
        int32 set, stored;
    } cases[] = { { 14, 10 }, { 15, 20 }, { 94, 90 }, { 99, 95 }, { -5, 0 } };
    for (const Case& c : cases) {
        value->setValue(c.set);
        EXPECT_EQ(value->getValue(), c.stored) << c.set;
    }
    // At 40 the neighbours are 30 and 50, so the line step is 20 and the 3 set earlier is passed
    // over. It counts again once the function is gone.
    value->setValue(40);
    EXPECT_EQ(value->getLineStep(), 20) << "from the place before to the place after";
    value->setSnapFunction(nullptr);
    EXPECT_EQ(value->getLineStep(), 3);
}

TEST_F(ScrollFixture, TheBarTakesItsThicknessAndTheNativeRangeAtOnce)
{
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(bar->getWidth(), SchemeApplication::kScrollBarWidth);
    EXPECT_EQ(bar->getHeight(), 200);
    // The native range includes the page: 100 + 20 - 1 = 119. The furthest thumb position is then
    // 119 - 20 + 1 = 100, the value's own maximum.
    const MsScrollBar::ScrollInfo& info = native->getScrollInfo();
    EXPECT_EQ(info.min, 0);
    EXPECT_EQ(info.max, 119) << "maximum + page - 1";
    EXPECT_EQ(info.page, 20);

    value->setMax(0);
    EXPECT_FALSE(native->arrowsEnabled()) << "an empty range turns both arrows off";
}

TEST_F(ScrollFixture, RequestsStepTheValueAndAGestureIsAnnouncedOnce)
{
    // One line and one page give 0 + 1 + 18 = 19.
    native->onScroll(MsScrollBar::kLineDown);
    native->onScroll(MsScrollBar::kPageDown);
    EXPECT_EQ(value->getValue(), 19);
    native->onScroll(MsScrollBar::kBottom);
    EXPECT_EQ(value->getValue(), 100);
    native->onScroll(MsScrollBar::kPageDown);
    EXPECT_EQ(value->getValue(), 100) << "constrained";
    native->onScroll(MsScrollBar::kTop);
    EXPECT_EQ(value->getValue(), 0);
    // The five requests before this one count as a single gesture, so "VerticalScroll" was sent
    // once; this request closes it with "ScrollDone".
    native->onScroll(MsScrollBar::kEndScroll);
    EXPECT_EQ(window->messages, (std::vector<std::string> { "VerticalScroll", "ScrollDone" }));
}

TEST_F(ScrollFixture, AThumbDragScrollsOnceIgnoresOutsideChangesAndEndsOnce)
{
    Rect thumb = native->thumbRect();
    Point grip(8, thumb.top + 2);
    ASSERT_TRUE(native->mouseDown(grip));
    native->mouseMove(Point(8, grip.y + 40));
    int32 dragged = value->getValue();
    EXPECT_GT(dragged, 0);
    // The value itself accepts the change during the drag; the native position keeps what the
    // mouse set until the button is released.
    value->setValue(dragged + 30);
    EXPECT_EQ(native->getScrollInfo().pos, dragged) << "the thumb is not moved under the mouse";
    native->mouseUp(Point(8, grip.y + 40));
    EXPECT_FALSE(native->isTracking());
    EXPECT_EQ(window->messages, (std::vector<std::string> { "VerticalScroll", "ScrollDone" }));
    value->setValue(5);
    EXPECT_EQ(native->getScrollInfo().pos, 5);
}

TEST_F(ScrollFixture, HeldArrowsAndPageAreasRepeatFromTheLoopUntilReleased)
{
    // Near the lower end of the 200 high bar, so the press hits the down arrow.
    Point downArrow(8, 195);
    ASSERT_TRUE(native->mouseDown(downArrow));
    EXPECT_EQ(value->getValue(), 1) << "the press steps at once";
    EXPECT_TRUE(native->isRepeating());
    int passes = 0;
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return value->getValue() >= 4; }, &passes));
    // The press accounts for one step and each pass for at most one more: a value of 4 needs at
    // least 3 passes.
    EXPECT_LE(value->getValue(), passes + 1) << "at most one step per tick of the loop";
    native->mouseUp(downArrow);
    EXPECT_FALSE(native->isRepeating());
    int32 released = value->getValue();
    // Each pass may wait longer than one repeat interval, so a repeat left running would change
    // the value here.
    for (int pass = 0; pass < 3; ++pass)
        platform::EventLoop::current().runOnce(MsScrollBar::kRepeatInterval + 10);
    EXPECT_EQ(value->getValue(), released);
    EXPECT_EQ(window->messages, (std::vector<std::string> { "VerticalScroll", "ScrollDone" })) << "one gesture";

    // A page press repeats until the thumb lies under the pointer, then waits.
    Point track(8, 150);
    ASSERT_TRUE(native->mouseDown(track));
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return native->thumbRect().pointInside(track); }));
    int32 reached = value->getValue();
    for (int pass = 0; pass < 3; ++pass)
        platform::EventLoop::current().runOnce(MsScrollBar::kRepeatInterval + 10);
    EXPECT_EQ(value->getValue(), reached) << "the thumb stops under the pointer";
    // Staying below 100 shows that the pointer stopped the paging, not the end of the range.
    EXPECT_LT(reached, 100);
    native->mouseUp(track);
}

TEST_F(ScrollFixture, ACopyTakesTheRangeAndTrackingButNotTheSourcesRepeat)
{
    Point downArrow(8, 195);
    ASSERT_TRUE(native->mouseDown(downArrow));
    ASSERT_TRUE(native->isRepeating());
    // The copy is made in the middle of a press, when the source is both tracking and repeating.
    OPtr<MsScrollBar> copy = adoptRef(static_cast<MsScrollBar*>(native->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isA("MsScrollBar"));
    EXPECT_EQ(&copy->getOwner(), bar);
    EXPECT_TRUE(copy->isTracking());
    EXPECT_EQ(copy->getScrollInfo().max, native->getScrollInfo().max);
    EXPECT_EQ(copy->getScrollInfo().pos, native->getScrollInfo().pos);
    EXPECT_FALSE(copy->isRepeating()) << "the press is the source's";
    copy->onScroll(MsScrollBar::kEndScroll);
    EXPECT_TRUE(native->isTracking()) << "the copy's gesture is its own";
    copy = nullptr;
    EXPECT_TRUE(native->isRepeating()) << "a copy that goes leaves the source's repeat running";
    // Ends the source's press, so no repeat is left when the fixture goes.
    native->mouseUp(downArrow);
}

TEST_F(ScrollFixture, TheWheelStepsOrMovesContinuouslyByRangeAndAxis)
{
    auto wheel = [](UScrollBar& target, int64 axis, double distance) {
        OPtr<FMessage> message = adoptRef(new FMessage("Wheel"));
        message->setInt("Axis", axis);
        message->setFloat("Distance", distance);
        return target.handleMessage(*message);
    };
    value->setMax(150);
    value->setValue(75);
    EXPECT_EQ(wheel(*bar, 1, -10), 1);
    // -10 x 0.01 x 150 = -15, and a negative distance raises the value: 75 + 15 = 90.
    EXPECT_EQ(value->getValue(), 90) << "a range of 150 moves by Distance x 0.01 of it";
    value->setMax(149);
    value->setValue(75);
    // Axis 0 moves the bar just as axis 1 does; one line step takes 75 to 76.
    wheel(*bar, 0, -10);
    EXPECT_EQ(value->getValue(), 76) << "a narrower range steps once";
    EXPECT_EQ(wheel(*bar, 2, -10), 1) << "the other axis is ignored but handled";
    EXPECT_EQ(value->getValue(), 76);
    value->setMax(150);
    wheel(*bar, 1, -1000);
    EXPECT_EQ(value->getValue(), 150) << "the position stays within the range";

    OPtr<UIntValue> reversed = adoptRef(new UIntValue(0, 10));
    reversed->setKind(4);
    OPtr<UScrollBar> vertical = adoptRef(new UScrollBar(URect(0, 0, 16, 100), UScrollBar::kVertical, reversed));
    // On a vertical bar a positive distance lowers the value. With kind 4 that turns round, so
    // this value goes from 0 to 1, as the plain one does on the horizontal bar below.
    wheel(*vertical, 0, 1);
    OPtr<UIntValue> plain = adoptRef(new UIntValue(0, 10));
    OPtr<UScrollBar> horizontal = adoptRef(new UScrollBar(URect(0, 0, 100, 16), UScrollBar::kHorizontal, plain));
    wheel(*horizontal, 0, 1);
    EXPECT_EQ(reversed->getValue(), plain->getValue()) << "the two inversions cancel";
    EXPECT_EQ(plain->getValue(), 1);
}

} // namespace
} // namespace Quillmark::ViewTests
