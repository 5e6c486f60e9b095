/*
 * Tests the tick arithmetic and the timers that run on the event loop. A timer starts when it is
 * built, but its messages arrive only while the loop runs, so each test turns the loop until its
 * target has collected enough of them. The target records the sender first and then calls an
 * optional hook, from which a test may stop or release the timer in the middle of its own tick.
 */
#include "ui/application/timers/UTimer.h"

#include "base/runtime/messages/FMessage.h"
#include "platform/loop/EventLoop.h"
#include "platform/tests/support/EventLoopRun.h"
#include "ui/application/timers/TimerTicks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

using namespace Quillmark;

namespace {

// Counts the "Timer" messages and the timers that sent them.
class TimerTarget : public CmObject {
public:
    // Returns 1 for a timer message and 0 for others.
    int32 handleMessage(FMessage& message) override
    {
        if (!message.isMessage("Timer"))
            return 0;
        // Kept as a plain pointer. The hook may release the timer, so entries are only compared
        // later and not followed.
        timers.push_back(static_cast<UTimer*>(message.getObject("Timer")));
        if (onTimer)
            onTimer(timers.back());
        return 1;
    }

    std::vector<UTimer*> timers;
    std::function<void(UTimer*)> onTimer;
};

} // namespace

TEST(TimerTicks, IsLaterAroundTheWrapOfTheThirtyOneBitCircle)
{
    struct Case {
        uint32 a;
        uint32 b;
        bool later;
    };
    // Ticks run on a circle of 2^31. From 0x7FFFFFF0 to 5 it is 0x10 + 5 = 21 steps forward, so 5
    // is the later one. At exactly 0x40000000 apart both ways round are equally long, and the
    // larger number counts as later.
    const Case cases[] = {
        { 5, 0x7FFFFFF0, true }, // a has wrapped
        { 0x7FFFFFF0, 5, false },
        { 10, 5, true },
        { 5, 10, false },
        { 7, 7, false },
        { 0x40000000, 0, true }, // half the circle ahead still counts
        { 0x40000001, 0, false },
        { 0, 0x40000000, false },
        { 0, 0x40000001, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimerTicks::isLater(c.a, c.b), c.later) << std::hex << c.a << " after " << c.b;

    // The sum has to be brought back into 31 bits, hence the check against the mask. A negative
    // delay gives a deadline that has already passed.
    uint32 deadline = TimerTicks::deadlineAfter(60000);
    EXPECT_LE(deadline, TimerTicks::kMask);
    EXPECT_FALSE(TimerTicks::hasPassed(deadline));
    EXPECT_TRUE(TimerTicks::hasPassed(TimerTicks::deadlineAfter(-1000)));
}

TEST(UTimer, SendsTimerWithItselfOncePerLoopTick)
{
    TimerTarget target;
    OPtr<UTimer> timer = adoptRef(new UTimer(&target, 7, 20));
    ASSERT_TRUE(timer->isRunning());
    EXPECT_TRUE(target.timers.empty()) << "ticks come only from the loop";
    int passes = 0;
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return target.timers.size() >= 3; }, &passes));
    // If the loop falls behind, the ticks it missed are not made up for, so there can be no more
    // messages than passes.
    EXPECT_LE(int(target.timers.size()), passes) << "one message per tick, not a queue of them";
    for (UTimer* sender : target.timers)
        EXPECT_EQ(sender, timer.get());
    EXPECT_EQ(timer->getTag(), 7);
}

TEST(UTimer, StartStopAndRestart)
{
    TimerTarget target;
    OPtr<UTimer> timer = adoptRef(new UTimer(&target, 0, 20));
    // The result says whether the timer was running, so the second stop gives false.
    EXPECT_TRUE(timer->stop());
    EXPECT_FALSE(timer->stop()) << "already stopped";
    EXPECT_FALSE(timer->isRunning());

    EXPECT_TRUE(timer->start(0));
    EXPECT_EQ(timer->getInterval(), 20) << "0 keeps the interval";
    EXPECT_TRUE(timer->start(30));
    EXPECT_EQ(timer->getInterval(), 30);
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return !target.timers.empty(); }));

    // At 5 this timer is due before the target's next tick at 30, so it fires without a target
    // while the loop waits for the second message.
    OPtr<UTimer> silent = adoptRef(new UTimer(nullptr, 0, 5));
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return target.timers.size() >= 2; })) << "a timer without target ticks into nothing";
}

TEST(UTimer, ATargetMayStopOrReleaseItsTimerInsideItsTimerHandling)
{
    TimerTarget target;
    OPtr<UTimer> stopped = adoptRef(new UTimer(&target, 1, 5));
    // Held by a plain pointer because the timer gives up this reference itself in stopAndRelease.
    // After that the pointer serves only for comparing.
    auto* released = new UTimer(&target, 2, 5);
    int releasedTicks = 0;
    target.onTimer = [&](UTimer* timer) {
        if (timer == stopped.get())
            timer->stop();
        if (timer == released) {
            ++releasedTicks;
            timer->stopAndRelease();
        }
    };
    // Both timers end at their first tick, so two messages mean one from each.
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return target.timers.size() >= 2; }));
    std::size_t seen = target.timers.size();
    // More passes give a timer that is still running the chance to tick again.
    for (int pass = 0; pass < 5; ++pass)
        platform::EventLoop::current().runOnce(20);
    EXPECT_EQ(target.timers.size(), seen) << "neither is called again";
    EXPECT_EQ(releasedTicks, 1);
    EXPECT_FALSE(stopped->isRunning());
}

TEST(UTimer, CastToUTimerTakesOnlyTimers)
{
    TimerTarget target;
    OPtr<UTimer> timer = adoptRef(new UTimer(&target, 0, 1000));
    timer->stop();
    EXPECT_EQ(castToUTimer(timer.get()), timer.get());
    // The target is an object of another class, so the cast looks at the real type and gives null,
    // as it does for a null pointer.
    EXPECT_EQ(castToUTimer(&target), nullptr);
    EXPECT_EQ(castToUTimer(nullptr), nullptr);
}
