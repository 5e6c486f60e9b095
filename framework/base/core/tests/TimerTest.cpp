#include "base/core/runtime/ITimerCallback.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/Timer.h"
#include "platform/loop/EventLoop.h"
#include "platform/process/Thread.h"
#include "platform/tests/support/EventLoopRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Quillmark;

namespace {

class Ticks : public ITimerCallback {
public:
    std::function<void(Timer*)> onTick;
    int count = 0;
    std::vector<platform::ThreadId> threads;

    void onTimer(Timer* timer) override
    {
        ++count;
        threads.push_back(platform::currentThreadId());
        if (onTick)
            onTick(timer);
    }
};

} // namespace

TEST(Timer, TicksOnTheCreatingThreadFromItsEventLoop)
{
    Ticks ticks;
    OPtr<Timer> timer = adoptRef(Timer::create(&ticks, 10));
    ASSERT_TRUE(timer);
    EXPECT_EQ(ticks.count, 0) << "ticks come only from the loop";
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return ticks.count >= 5; }));
    for (platform::ThreadId thread : ticks.threads)
        EXPECT_EQ(thread, platform::currentThreadId());
}

TEST(Timer, StoppingOneOfTwoKeepsTheOtherTicking)
{
    Ticks first;
    Ticks second;
    OPtr<Timer> firstTimer = adoptRef(Timer::create(&first, 10));
    OPtr<Timer> secondTimer = adoptRef(Timer::create(&second, 10));
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return first.count >= 1 && second.count >= 1; }));

    firstTimer->stop();
    firstTimer->stop(); // harmless
    int stoppedAt = first.count;
    int from = second.count;
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return second.count >= from + 3; }));
    EXPECT_EQ(first.count, stoppedAt);

    firstTimer = nullptr; // releasing a stopped timer frees it
    secondTimer = nullptr;
    OPtr<Timer> again = adoptRef(Timer::create(&first, 10));
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return first.count > stoppedAt; }));
}

TEST(Timer, APausedOrStoppedTimerTicksAgainOnceRestarted)
{
    Ticks ticks;
    OPtr<Timer> timer = adoptRef(Timer::create(&ticks, 5));
    ASSERT_TRUE(timer);
    for (const bool stop : { false, true }) {
        SCOPED_TRACE(stop ? "stopped" : "paused");
        if (stop)
            timer->stop();
        else
            timer->pause();
        const int stoppedAt = ticks.count;
        for (int pass = 0; pass < 3; ++pass)
            platform::EventLoop::current().runOnce(10);
        EXPECT_EQ(ticks.count, stoppedAt);
        ASSERT_TRUE(timer->restart(5));
        ASSERT_TRUE(TestSupport::runLoopUntil([&] { return ticks.count >= stoppedAt + 2; }));
    }
}

TEST(Timer, ACallbackThatStopsItsTimerGetsNoMoreTicks)
{
    Ticks self;
    self.onTick = [](Timer* timer) { timer->stop(); };
    Ticks clock;
    OPtr<Timer> selfTimer = adoptRef(Timer::create(&self, 10));
    OPtr<Timer> clockTimer = adoptRef(Timer::create(&clock, 10));
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return self.count == 1; }));
    int from = clock.count;
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return clock.count >= from + 5; }));
    EXPECT_EQ(self.count, 1);
}

TEST(Timer, ACallbackMayReleaseItsTimer)
{
    Ticks ticks;
    Timer* timer = Timer::create(&ticks, 10);
    ticks.onTick = [&](Timer* ticking) {
        EXPECT_EQ(ticking, timer);
        timer->release();
        timer = nullptr;
    };
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return timer == nullptr; }));
    EXPECT_EQ(ticks.count, 1);
}

TEST(Timer, TicksAreDroppedWhileDispatchIsSuspended)
{
    Ticks ticks;
    OPtr<Timer> timer = adoptRef(Timer::create(&ticks, 10));
    bool saved = false;
    Timer::suspendDispatch(saved);
    EXPECT_TRUE(saved);

    // The loop's own timer measures time while the framework's ticks are dropped.
    int periods = 0;
    auto& loop = platform::EventLoop::current();
    auto clock = loop.addTimer(10, [&] { ++periods; });
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return periods >= 5; }));
    EXPECT_EQ(ticks.count, 0);

    Timer::restoreDispatch(saved);
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return ticks.count >= 1; }));
    loop.remove(clock);
}

TEST(Timer, AnswersAsFObject)
{
    Ticks ticks;
    OPtr<Timer> timer = adoptRef(Timer::create(&ticks, 10));
    EXPECT_STREQ(timer->getClassName(), "FObject");
}
