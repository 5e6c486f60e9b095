/*
 * Tests hover pads, views that set a shared value while the pointer is over them, together with
 * the per-window handler that polls for the pointer. Time is simulated: a test clock finds the
 * handler's poll timer and the pads' enter and leave timers, and sends their "Timer" messages
 * itself. A test places the pointer and then moves the clock. A poll notes the pointer in the pads
 * and starts their enter or leave timers, and those timers change the value when they fire.
 * Nothing happens between two clock moves except what a test calls directly.
 */
#include "base/runtime/messages/FMessage.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/events/UEventHandlerRegistry.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/pads/HoverHandler.h"
#include "ui/controls/pads/UHoverPad.h"
#include "ui/controls/tests/SwitchTestSupport.h"

#include <map>
#include <utility>

namespace Quillmark::ControlTests {
namespace {

// Runs the hover timers of one window on the test's clock: a timer fires one interval
// after it is first seen running and every interval after, never by the event loop.
class HoverClock {
public:
    explicit HoverClock(UWindow& window)
        : m_window(window)
    {
    }

    // Moves the clock on by milliseconds, one at a time, firing what is due.
    void advance(int32 milliseconds)
    {
        // Timers started since the last call are registered at the present time before it moves.
        // advance(0) does just this, so a new timer's interval counts from now.
        settle();
        for (int32 i = 0; i < milliseconds; ++i) {
            ++now;
            settle();
        }
    }

    int32 now = 0;

private:
    using Key = std::pair<UTimer*, int32>;

    std::vector<UTimer*> running()
    {
        std::vector<UTimer*> timers;
        // find only looks the handler up. The clock must not create one, because a test checks
        // that a window without pads has none.
        HoverHandler* handler = HoverHandler::find(m_window);
        if (!handler)
            return timers;
        if (UTimer* poll = handler->getPollTimer())
            timers.push_back(poll);
        collectPadTimers(m_window, timers);
        return timers;
    }
    static void collectPadTimers(UView& view, std::vector<UTimer*>& timers)
    {
        // The list is built anew on each pass, since handling a timer message may delete timers or
        // remove pads. The recursion also reaches pads nested in other views.
        for (int32 i = 0; i < view.getSubviewCount(); ++i) {
            UView* subview = view.getSubviewAt(i);
            if (subview->isTypeOf("UHoverPad", true)) {
                auto* pad = static_cast<UHoverPad*>(subview);
                for (UTimer* timer : { pad->getEnterTimer(), pad->getLeaveTimer() }) {
                    // A pad holds an enter or leave timer only while that delay runs, so either
                    // may be null.
                    if (timer)
                        timers.push_back(timer);
                }
            }
            collectPadTimers(*subview, timers);
        }
    }
    // Fires the due timers one at a time, looking again after each.
    void settle()
    {
        for (;;) {
            std::map<Key, int32> seen;
            UTimer* dueTimer = nullptr;
            for (UTimer* timer : running()) {
                // The tag is part of the key, so a new timer with another tag at a freed timer's
                // address does not take over the old due time.
                Key key(timer, timer->getTag());
                auto found = m_due.find(key);
                // A timer seen for the first time is due one full interval from now. One with
                // interval 75 first seen at 100 fires at 175.
                int32 due = found != m_due.end() ? found->second : now + timer->getInterval();
                seen[key] = due;
                // Only the first due timer is taken. When several fall on the same millisecond,
                // the poll goes before the pads' timers, as running() lists it first.
                if (due <= now && !dueTimer)
                    dueTimer = timer;
            }
            // Replacing the map forgets timers that have stopped, so one that is started again
            // later waits its whole interval.
            m_due = seen;
            if (!dueTimer)
                return;
            // The next due time is set before the message is sent, because the target may delete
            // the timer while handling it. Intervals must be positive: a running timer with
            // interval 0 would stay due and this loop would not end.
            m_due[Key(dueTimer, dueTimer->getTag())] = now + dueTimer->getInterval();
            FMessage message("Timer");
            message.setObject("Timer", dueTimer, false);
            dueTimer->getTarget()->handleMessage(message);
        }
    }

    UWindow& m_window;
    std::map<Key, int32> m_due;
};

// Hover pads in the fixture's window, which is active and in front; the clock starts at a
// poll.
struct HoverPads : ControlFixture {
    HoverPads() { activate(); }
    // The pads go while the value and the clock are still alive, since this body runs before the
    // members are destroyed.
    ~HoverPads() override { shown.window->removeAll(); }

    UHoverPad* pad(const URect& frame, UValue* value, uint32 style, int32 enterDelay = 0, int32 leaveDelay = 0,
        int32 hoverValue = 1)
    {
        UHoverPad* added = show(adoptRef(new UHoverPad(frame, value, style, enterDelay, leaveDelay, hoverValue)));
        // Registers the poll timer if this pad brought it into being, so that polls are counted
        // from this moment.
        hoverClock.advance(0);
        return added;
    }
    // The pointer over the window, in its client coordinates.
    void pointer(int32 x, int32 y)
    {
        // The pointer is set twice: as a mouse event in client coordinates, and as the platform's
        // own position, which is in screen coordinates.
        mouse(x, y, 0);
        UPoint screen(x, y);
        shown.window->clientToScreen(screen);
        platform.mouse = screen;
    }
    // The time from now until the value becomes expected, up to limit milliseconds; -1
    // when it never does.
    int32 timeUntil(UValue* value, int32 expected, int32 limit)
    {
        // The value is tested before the clock moves, so 0 means it already matched. A failed wait
        // leaves the clock limit + 1 milliseconds further on.
        for (int32 waited = 0; waited <= limit; ++waited) {
            if (value->getValue() == expected)
                return waited;
            hoverClock.advance(1);
        }
        return -1;
    }
    HoverHandler* handler() { return HoverHandler::find(*shown.window); }
    // Makes the window's handler now, so that its polls come every period from now.
    void startPolling()
    {
        HoverHandler::get(*shown.window);
        hoverClock.advance(0);
        pollPhase = hoverClock.now % HoverHandler::kPollPeriod;
    }
    // To the moment of the next poll, which has just run then.
    void toNextPoll()
    {
        // With a period of 50 and phase 0, for example, a clock at 120 is 20 past a poll and moves
        // 30. Standing exactly on a poll, it moves a whole period to the following one.
        int32 sincePoll = (hoverClock.now - pollPhase) % HoverHandler::kPollPeriod;
        hoverClock.advance(HoverHandler::kPollPeriod - sincePoll);
    }
    void activate() { controller.getDesktop()->windowActivated(shown.window.get(), true); }

    HoverClock hoverClock { *shown.window };
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 5));
    int32 pollPhase = 0;
};

TEST_F(HoverPads, TheValueFollowsThePointerAfterTheDelaysOfTheStyle)
{
    struct Case {
        uint32 style;
        int32 enterDelay;
        int32 leaveDelay;
        int32 enterAfter;
        int32 leaveAfter;
    };
    // A delay of 0 or below gives the default, 75 for enter and 500 for leave. Without its style
    // bit a delay is ignored, even 300, and the change comes after 1 ms.
    const Case cases[] = {
        { UHoverPad::kEnterDelay | UHoverPad::kLeaveDelay, 0, -5, 75, 500 },
        { UHoverPad::kEnterDelay | UHoverPad::kLeaveDelay, 300, 40, 300, 40 },
        { 0, 300, 300, 1, 1 },
        { UHoverPad::kEnterDelay, 0, 0, 75, 1 },
    };
    startPolling();
    for (const Case& c : cases) {
        pointer(20, 20);
        UHoverPad* hover = pad(URect(10, 10, 50, 50), value.get(), c.style, c.enterDelay, c.leaveDelay, 3);
        toNextPoll();
        ASSERT_TRUE(hover->getEnterTimer()) << "the poll finds the pointer inside";
        EXPECT_EQ(hover->getPointerState(), UHoverPad::kPointerInside);
        // The pad keeps the pointer in its own coordinates: (20, 20) less its origin (10, 10).
        EXPECT_EQ(hover->getLastPointer(), UPoint(10, 10));
        EXPECT_EQ(timeUntil(value.get(), 3, 1000), c.enterAfter) << "enter, style " << c.style;

        pointer(200, 200);
        toNextPoll();
        EXPECT_TRUE(hover->getLeaveTimer()) << "the poll finds the pointer outside";
        EXPECT_EQ(timeUntil(value.get(), 0, 1000), c.leaveAfter) << "leave, style " << c.style;
        shown.window->removeAll();
    }
}

TEST_F(HoverPads, AnEnterNeedsThePointerStillInsideWhenItsDelayEnds)
{
    pointer(20, 20);
    UHoverPad* hover = pad(URect(10, 10, 50, 50), value.get(), UHoverPad::kEnterDelay);
    hoverClock.advance(HoverHandler::kPollPeriod);
    ASSERT_TRUE(hover->getEnterTimer());
    // The enter timer is still running here, so it is the timer's own check of the pointer at its
    // end that prevents the change.
    pointer(5, 5); // out before the 75 ms pass; no poll in between
    hoverClock.advance(UHoverPad::kDefaultEnterDelay);
    EXPECT_EQ(value->getValue(), 0);
    EXPECT_FALSE(hover->getEnterTimer());
}

TEST_F(HoverPads, PadsSharingAValueDoNotLeaveWhileEitherIsUnderThePointer)
{
    pointer(20, 20);
    UHoverPad* left = pad(URect(10, 10, 50, 50), value.get(), 0);
    UHoverPad* right = pad(URect(50, 10, 90, 50), value.get(), 0);
    hoverClock.advance(HoverHandler::kPollPeriod + 1);
    EXPECT_EQ(value->getValue(), 1);
    pointer(60, 20);
    // With style 0 a leave would take 1 ms, so three periods are ample for a wrongly started one
    // to reset the value.
    hoverClock.advance(HoverHandler::kPollPeriod * 3);
    EXPECT_EQ(value->getValue(), 1);
    EXPECT_FALSE(left->getLeaveTimer());
    EXPECT_FALSE(right->getLeaveTimer());
    EXPECT_EQ(handler()->countPads(), 2);
}

TEST_F(HoverPads, WindowStatesReleaseOrKeepThePads)
{
    pointer(20, 20);
    UHoverPad* hover = pad(URect(10, 10, 50, 50), value.get(), 0);
    // Only a poll that finds the pointer moved starts an enter.
    int32 x = 20;
    // The second move leaves a changed position for the next poll, so a value of 0 afterwards is
    // due to the window's state and not to a pointer at rest. A failed ASSERT in here ends only
    // the lambda, not the test.
    auto hovered = [&] {
        pointer(++x, 20);
        hoverClock.advance(HoverHandler::kPollPeriod * 2);
        ASSERT_EQ(value->getValue(), 1);
        pointer(++x, 20);
    };

    hovered();
    shown.window->applyShowState(UWindow::kMinimized);
    // The clock stops exactly on a poll. The value is already 0 then, without the extra
    // millisecond that a leave timer takes.
    hoverClock.advance(HoverHandler::kPollPeriod);
    EXPECT_EQ(value->getValue(), 0) << "minimized";
    shown.window->applyShowState(UWindow::kNormal);
    activate();

    hovered();
    controller.getDesktop()->windowActivated(shown.window.get(), false);
    hoverClock.advance(HoverHandler::kPollPeriod);
    EXPECT_EQ(value->getValue(), 0) << "the window is not the active one";
    activate();

    hovered();
    OPtr<UTextEdit> edit = adoptRef(new UTextEdit(URect(100, 100, 150, 120), 0, u"", nullptr, 0));
    UTextEdit* field = show(std::move(edit));
    controller.getDesktop()->setKeyFocusView(field);
    pointer(200, 200);
    hoverClock.advance(HoverHandler::kPollPeriod * 2);
    EXPECT_EQ(value->getValue(), 1) << "kept while a text is edited";
    controller.getDesktop()->setKeyFocusView(nullptr);

    // Menu tracking starts before the clock moves again, so no poll falls between the end of
    // editing and the open menu to start a leave.
    controller.setMenuTracking(true);
    hoverClock.advance(HoverHandler::kPollPeriod * 2);
    EXPECT_EQ(value->getValue(), 1) << "kept while a menu is open";
    controller.setMenuTracking(false);
    // The pointer has been outside since the editing step. The first poll after the menu closes
    // starts the leave, and the added 1 ms lets it fire.
    hoverClock.advance(HoverHandler::kPollPeriod + 1);
    EXPECT_EQ(value->getValue(), 0);

    hovered();
    hover->onActivate(false);
    EXPECT_EQ(value->getValue(), 0) << "deactivated";
}

TEST_F(HoverPads, PadsJoinAndLeaveTheirWindowsHandler)
{
    EXPECT_EQ(handler(), nullptr) << "made on demand";
    // The registry may not exist yet, which counts as no handlers.
    int32 handlers = UEventHandlerRegistry::instance() ? UEventHandlerRegistry::instance()->countHandlers() : 0;
    UHoverPad* keeping = pad(URect(10, 10, 50, 50), value.get(), 0);
    OPtr<UIntValue> other = adoptRef(new UIntValue(0, 1));
    UHoverPad* resetting = pad(URect(60, 10, 90, 50), other.get(), UHoverPad::kResetOnRemove);
    ASSERT_TRUE(handler());
    EXPECT_EQ(handler()->countPads(), 2);
    // Two pads add a single handler, since pads of one window share it.
    EXPECT_EQ(UEventHandlerRegistry::instance()->countHandlers(), handlers + 1);
    value->setValue(1);
    other->setValue(1);
    for (UHoverPad* removed : { keeping, resetting }) {
        shown.window->removeSubview(removed);
        // The window no longer owns a removed pad, so the test gives up the reference itself. No
        // poll has run, so the reset of the second value comes from the removal alone.
        removed->release();
    }
    EXPECT_EQ(handler()->countPads(), 0);
    EXPECT_EQ(value->getValue(), 1);
    EXPECT_EQ(other->getValue(), 0) << "style kResetOnRemove";
}

TEST_F(HoverPads, WithAButtonHeldThePollTakesThePointerOfTheLastMouseEvent)
{
    UHoverPad* hover = pad(URect(10, 10, 50, 50), value.get(), 0);
    startPolling();
    UPoint pressed(30, 30);
    shown.window->clientToScreen(pressed);
    controller.setMouseState(pressed, IViewEventController::kPrimaryButton);
    platform.buttons = IViewEventController::kPrimaryButton;
    pointer(200, 200); // the window's own pointer is elsewhere
    toNextPoll();
    EXPECT_EQ(hover->getPointerState(), UHoverPad::kPointerInside | UHoverPad::kButtonDown);
    // The remembered press at (30, 30) less the pad's origin gives (20, 20). The platform's
    // position (200, 200) would lie outside the pad.
    EXPECT_EQ(hover->getLastPointer(), UPoint(20, 20));
    hoverClock.advance(1);
    EXPECT_EQ(value->getValue(), 1) << "the enter tests the remembered pointer";
    platform.buttons = 0;
}

TEST_F(HoverPads, AModifierPadEntersOnlyWhileAModifierIsHeld)
{
    UHoverPad* hover = pad(URect(10, 10, 50, 50), value.get(), UHoverPad::kNeedsModifier);
    // startEnter is called directly, so neither a poll nor a pointer position is needed to see
    // whether the timer is made.
    hover->startEnter();
    EXPECT_EQ(hover->getEnterTimer(), nullptr);
    controller.setModifierState(UKeyCode::kShift);
    hover->startEnter();
    EXPECT_NE(hover->getEnterTimer(), nullptr);
    controller.setModifierState(0);
}

TEST_F(HoverPads, ClosingTheWindowEndsPollingForGood)
{
    OPtr<UIntValue> other = adoptRef(new UIntValue(0, 1));
    pad(URect(10, 10, 50, 50), other.get(), 0);
    ASSERT_TRUE(handler()->getPollTimer());
    OPtr<ViewTests::TestWindow> elsewhere = adoptRef(new ViewTests::TestWindow);
    controller.getDesktop()->reportWindowEvent(elsewhere.get(), IViewDesktop::WindowEvent::kClosed);
    EXPECT_TRUE(handler()->getPollTimer()) << "another window closed";
    shown.window->closeNow();
    // The handler can still be found after the close; only its timer and its pads are gone.
    EXPECT_EQ(handler()->getPollTimer(), nullptr);
    EXPECT_EQ(handler()->countPads(), 0) << "the pad left with the window's views";
}

TEST_F(HoverPads, WheelAndForeignTimersPassOrAreSwallowed)
{
    UHoverPad* hover = pad(URect(10, 10, 50, 50), value.get(), 0);
    FMessage wheel("Wheel");
    wheel.setFloat("Distance", 1);
    EXPECT_EQ(hover->handleMessage(wheel), 0);
    EXPECT_EQ(value->getValue(), 0);
    RecordingTarget target;
    // The tag equals that of a pad's enter timer, but the object is not the pad's own timer. The
    // message is answered as handled and the value stays.
    OPtr<UTimer> foreign = adoptRef(new UTimer(&target, UHoverPad::kEnterTimerTag, 10));
    FMessage tick("Timer");
    tick.setObject("Timer", foreign.get(), false);
    EXPECT_EQ(hover->handleMessage(tick), 1);
    FMessage notATimer("Timer");
    notATimer.setObject("Timer", value.get(), false);
    EXPECT_EQ(hover->handleMessage(notATimer), 1);
    EXPECT_EQ(value->getValue(), 0);
}

TEST(HoverPad, DelaysDefaultAndACloneStartsWithoutTimers)
{
    // Both -1 and 0 select the defaults. The pad has no value, and its timers can still be started
    // and cancelled.
    OPtr<UHoverPad> pad = adoptRef(new UHoverPad(URect(0, 0, 10, 10), nullptr, 0x3, -1, 0, 4));
    EXPECT_EQ(pad->getEnterDelay(), UHoverPad::kDefaultEnterDelay);
    EXPECT_EQ(pad->getLeaveDelay(), UHoverPad::kDefaultLeaveDelay);
    pad->setPointer(UPoint(3, 4), UHoverPad::kPointerInside);
    pad->startEnter();
    ASSERT_TRUE(pad->getEnterTimer());
    EXPECT_EQ(pad->getEnterTimer()->getInterval(), UHoverPad::kDefaultEnterDelay);
    // The copy takes the hover value, pointer and state, but not the running enter timer, which
    // still belongs to the original.
    OPtr<UHoverPad> copy = adoptRef(static_cast<UHoverPad*>(pad->clone()));
    EXPECT_EQ(copy->getEnterTimer(), nullptr);
    EXPECT_EQ(copy->getHoverValue(), 4);
    EXPECT_EQ(copy->getLastPointer(), UPoint(3, 4));
    EXPECT_EQ(copy->getPointerState(), UHoverPad::kPointerInside);
    pad->startLeave();
    EXPECT_EQ(pad->getEnterTimer(), nullptr) << "a leave cancels the enter";
    EXPECT_EQ(pad->getLeaveTimer()->getInterval(), UHoverPad::kDefaultLeaveDelay);
}

} // namespace
} // namespace Quillmark::ControlTests
