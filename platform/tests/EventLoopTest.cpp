#include "platform/loop/EventLoop.h"
#include "platform/loop/HostLoop.h"
#include "platform/process/Thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

constexpr auto kPatience = std::chrono::seconds(10);

// A non-blocking pipe whose read end a loop can watch.
class Pipe {
public:
    Pipe()
    {
        EXPECT_EQ(pipe2(m_fds, O_NONBLOCK | O_CLOEXEC), 0);
    }
    ~Pipe()
    {
        close(m_fds[0]);
        close(m_fds[1]);
    }
    int readEnd() const { return m_fds[0]; }
    void put() { EXPECT_EQ(write(m_fds[1], "x", 1), 1); }
    int drain()
    {
        char buffer[64];
        ssize_t got = read(m_fds[0], buffer, sizeof(buffer));
        return got > 0 ? static_cast<int>(got) : 0;
    }

private:
    int m_fds[2] { -1, -1 };
};

bool runUntil(EventLoop& loop, const std::function<bool()>& condition)
{
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        loop.runOnce(100);
    }
    return true;
}

// A host's run loop as a test drives it: it keeps the registrations, refuses those of one
// descriptor when told, and serves the ready ones in passes of its own.
class FakeHostLoop final : public HostLoop {
public:
    struct Registration {
        int fd;
        bool priority;
        Callback callback;
        void* context;
    };

    bool addDescriptor(int fd, bool priority, Callback callback, void* context) override
    {
        if (fd == refusedFd)
            return false;
        registrations.push_back({ fd, priority, callback, context });
        return true;
    }

    void removeDescriptor(int fd, void* context) override
    {
        auto found = std::find_if(registrations.begin(), registrations.end(),
            [&](const Registration& entry) { return entry.fd == fd && entry.context == context; });
        ASSERT_NE(found, registrations.end()) << "only what was registered is taken back";
        registrations.erase(found);
    }

    void loopDetached() override { ++detachments; }

    // Waits up to the time for a registered descriptor, then calls each ready one that is
    // still registered.
    void runOnce(int milliseconds)
    {
        std::vector<Registration> watched = registrations;
        std::vector<pollfd> fds;
        for (const Registration& entry : watched)
            fds.push_back({ entry.fd, static_cast<short>(entry.priority ? POLLPRI : POLLIN), 0 });
        if (poll(fds.data(), fds.size(), milliseconds) <= 0)
            return;
        for (std::size_t i = 0; i < watched.size(); ++i) {
            if (fds[i].revents && isRegistered(watched[i].fd, watched[i].context))
                watched[i].callback(watched[i].context);
        }
    }

    bool isRegistered(int fd, void* context) const
    {
        return std::any_of(registrations.begin(), registrations.end(),
            [&](const Registration& entry) { return entry.fd == fd && entry.context == context; });
    }

    bool runUntil(const std::function<bool()>& condition)
    {
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            runOnce(100);
        }
        return true;
    }

    std::vector<Registration> registrations;
    int refusedFd = -1;
    int detachments = 0;
};

} // namespace

TEST(EventLoop, ServesReadersOnItsThread)
{
    EventLoop loop;
    Pipe pipe;
    std::vector<ThreadId> served;
    auto reader = loop.addReader(pipe.readEnd(), [&] {
        pipe.drain();
        served.push_back(currentThreadId());
    });
    loop.runOnce(0);
    EXPECT_TRUE(served.empty()) << "nothing to read yet";

    std::thread writer([&] { pipe.put(); });
    writer.join();
    ASSERT_TRUE(runUntil(loop, [&] { return served.size() == 1; }));
    EXPECT_EQ(served[0], currentThreadId());

    loop.remove(reader);
    pipe.put();
    loop.runOnce(0);
    EXPECT_EQ(served.size(), 1u) << "a removed reader is not called";
}

TEST(EventLoop, ACallbackRemovingALaterSourceOfTheSamePassPreventsItsCall)
{
    EventLoop loop;
    Pipe first;
    Pipe second;
    std::vector<int> calls;
    EventLoop::SourceId secondId = 0;
    EventLoop::SourceId firstId = loop.addReader(first.readEnd(), [&] {
        calls.push_back(1);
        first.drain();
        loop.remove(firstId); // its own source, while it runs
        loop.remove(secondId);
    });
    secondId = loop.addReader(second.readEnd(), [&] { calls.push_back(2); });
    first.put();
    second.put();
    loop.runOnce(1000);
    loop.runOnce(0);
    EXPECT_EQ(calls, std::vector<int> { 1 });
}

TEST(EventLoop, TimerTicksAndMergesMissedPeriods)
{
    EventLoop loop;
    int ticks = 0;
    auto timer = loop.addTimer(1, [&] { ++ticks; });
    ASSERT_NE(timer, 0);
    ASSERT_TRUE(runUntil(loop, [&] { return ticks >= 3; }));

    int before = ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(30)); // many periods pass
    loop.runOnce(0);
    EXPECT_EQ(ticks, before + 1);

    loop.remove(timer);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    loop.runOnce(0);
    EXPECT_EQ(ticks, before + 1);
}

// A paused timer gets no tick, not even one due in the pass that pauses it, until it is
// restarted; it can be removed while paused.
TEST(EventLoop, APausedTimerTicksAgainOnlyOnceRestarted)
{
    EventLoop loop;
    int pausedTicks = 0;
    EventLoop::SourceId paused = 0;
    auto pauser = loop.addTimer(1, [&] { loop.pauseTimer(paused); });
    paused = loop.addTimer(1, [&] { ++pausedTicks; });
    ASSERT_NE(pauser, 0);
    ASSERT_NE(paused, 0);
    // Both are due in the first pass; the first deadline's callback pauses the other.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    loop.runOnce(0);
    loop.remove(pauser);
    for (int pass = 0; pass < 3; ++pass) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        loop.runOnce(0);
    }
    EXPECT_EQ(pausedTicks, 0);
    const int before = pausedTicks;

    ASSERT_TRUE(loop.restartTimer(paused, 2));
    ASSERT_TRUE(runUntil(loop, [&] { return pausedTicks >= before + 2; }));
    EXPECT_TRUE(loop.restartTimer(paused, 3600 * 1000)) << "a running timer takes the new period";
    const int restarted = pausedTicks;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    loop.runOnce(0);
    EXPECT_EQ(pausedTicks, restarted);
    loop.pauseTimer(paused);
    loop.remove(paused);
    EXPECT_FALSE(loop.restartTimer(paused, 1)) << "removed";
}

// Timers stopped and started many times over: only the running ones tick, at their last
// start's period.
TEST(EventLoop, TimersStoppedAndStartedAgainAndAgainTickOnlyWhileRunning)
{
    constexpr int kTimers = 100;
    constexpr int kRunning = 10;
    constexpr int kLongPeriodMs = 3600 * 1000;
    EventLoop loop;
    std::vector<int> ticks(kTimers, 0);
    std::vector<EventLoop::SourceId> timers;
    for (int index = 0; index < kTimers; ++index) {
        timers.push_back(loop.addTimer(kLongPeriodMs, [&ticks, index] { ++ticks[size_t(index)]; }));
        ASSERT_NE(timers.back(), 0);
    }
    for (int round = 0; round < 5; ++round) {
        for (EventLoop::SourceId timer : timers) {
            loop.pauseTimer(timer);
            ASSERT_TRUE(loop.restartTimer(timer, kLongPeriodMs));
        }
    }
    for (int index = 0; index < kTimers; ++index) {
        if (index < kRunning)
            ASSERT_TRUE(loop.restartTimer(timers[size_t(index)], 1));
        else
            loop.pauseTimer(timers[size_t(index)]);
    }
    ASSERT_TRUE(runUntil(loop, [&] { return std::all_of(ticks.begin(), ticks.begin() + kRunning, [](int n) { return n >= 2; }); }));
    EXPECT_TRUE(std::all_of(ticks.begin() + kRunning, ticks.end(), [](int n) { return n == 0; }));

    for (EventLoop::SourceId timer : timers)
        loop.pauseTimer(timer);
    const std::vector<int> before = ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    loop.runOnce(0);
    EXPECT_EQ(ticks, before) << "all paused";
    for (EventLoop::SourceId timer : timers)
        loop.remove(timer);
}

// A timer removed with periods not yet served leaves none of them to the timers added after
// it, which may take its descriptor, and these tick at their own periods.
TEST(EventLoop, ATimerAddedAfterARemovedOneTicksAtItsOwnPeriod)
{
    EventLoop loop;
    int stoppedTicks = 0;
    auto stopped = loop.addTimer(1, [&] { ++stoppedTicks; });
    ASSERT_NE(stopped, 0);
    ASSERT_TRUE(runUntil(loop, [&] { return stoppedTicks >= 1; }));
    // At least one more period passes unserved: any wait of 2 ms gives it.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    loop.remove(stopped);

    int slowTicks = 0;
    auto slow = loop.addTimer(3600 * 1000, [&] { ++slowTicks; });
    ASSERT_NE(slow, 0);
    int fastTicks = 0;
    auto fast = loop.addTimer(1, [&] { ++fastTicks; });
    ASSERT_NE(fast, 0);
    loop.runOnce(0);
    EXPECT_EQ(slowTicks, 0);
    ASSERT_TRUE(runUntil(loop, [&] { return fastTicks >= 2; }));
    EXPECT_EQ(slowTicks, 0);
    EXPECT_EQ(stoppedTicks, 1);
    loop.remove(slow);
    loop.remove(fast);
}

// The timers share one descriptor, which waits for the earliest deadline: a stopped timer's
// deadline still wakes it, and whatever is due then is served, each once.
TEST(EventLoop, TimersTickAtTheirOwnPeriodsWhicheverStops)
{
    EventLoop loop;
    int stoppedTicks = 0;
    auto stopped = loop.addTimer(2, [&] { ++stoppedTicks; });
    int slowTicks = 0;
    auto slow = loop.addTimer(30, [&] { ++slowTicks; });
    loop.remove(stopped); // the earliest deadline
    int fastTicks = 0;
    auto fast = loop.addTimer(5, [&] { ++fastTicks; });
    ASSERT_NE(slow, 0);
    ASSERT_NE(fast, 0);
    ASSERT_TRUE(runUntil(loop, [&] { return slowTicks >= 2 && fastTicks >= 2; }));
    EXPECT_EQ(stoppedTicks, 0);
    loop.remove(fast);
    loop.remove(slow);

    // Two timers due in one pass: a pass run inside the first one's callback serves the
    // other, and neither is called twice for the same period, though each removes both. The
    // period is long beside the passes, so that no second one ends inside them on a busy
    // machine.
    constexpr int kDuePeriodMs = 40;
    std::vector<int> calls;
    EventLoop::SourceId ids[2] {};
    for (int index : { 0, 1 }) {
        ids[index] = loop.addTimer(kDuePeriodMs, [&, index] {
            calls.push_back(index);
            loop.runOnce(0);
            loop.remove(ids[1 - index]);
            loop.remove(ids[index]);
        });
        ASSERT_NE(ids[index], 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kDuePeriodMs + 5));
    ASSERT_TRUE(runUntil(loop, [&] { return !calls.empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    loop.runOnce(0);
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<int> { 0, 1 }));
}

// A timer's callback that waits in a nested pass (a loop that follows a press until a later
// tick brings its release) is woken by the next tick, its own or another timer's.
TEST(EventLoop, ANestedPassInATimersCallbackIsWokenByTheNextTick)
{
    EventLoop loop;
    int ticks = 0;
    int released = 0;
    auto other = loop.addTimer(5, [&] { ++released; });
    auto tracking = loop.addTimer(1, [&] {
        if (++ticks > 1)
            return;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (released < 2 && std::chrono::steady_clock::now() < deadline)
            loop.runOnce(100);
    });
    ASSERT_NE(other, 0);
    ASSERT_NE(tracking, 0);
    ASSERT_TRUE(runUntil(loop, [&] { return ticks >= 1; }));
    EXPECT_GE(released, 2);
    EXPECT_GE(ticks, 2) << "the nested pass serves the waiting callback's own timer too";
    loop.remove(tracking);
    loop.remove(other);
}

TEST(EventLoop, WakeAndStopWorkFromAnotherThread)
{
    EventLoop loop;
    std::thread waker([&] { loop.wake(); });
    loop.runOnce(-1); // returns once woken
    waker.join();

    std::thread stopper([&] { loop.stop(); });
    loop.run(); // returns once stopped
    stopper.join();
}

TEST(EventLoop, CurrentIsOnePerThread)
{
    EventLoop* mine = &EventLoop::current();
    EXPECT_EQ(&EventLoop::current(), mine);
    EventLoop* other = nullptr;
    std::thread thread([&] { other = &EventLoop::current(); });
    thread.join();
    EXPECT_NE(other, mine);
}

// Work posted to a thread's loop and never run goes with the loop when the thread ends.
TEST(EventLoop, CurrentEndsWithItsThread)
{
    auto token = std::make_shared<int>(0);
    std::thread thread([token] { EventLoop::current().post([token] {}); });
    thread.join();
    EXPECT_EQ(token.use_count(), 1);
}

TEST(EventLoopAttached, RegistersTheWakeupAndEverySourceWithTheHostUntilDetached)
{
    FakeHostLoop host;
    EventLoop loop;
    Pipe before;
    Pipe watched;
    loop.addReader(before.readEnd(), [] {});
    const auto first = loop.addTimer(10, [] {});
    ASSERT_TRUE(loop.attach(host));
    EXPECT_TRUE(loop.isAttached());
    EXPECT_FALSE(loop.attach(host)) << "attached once only";
    EXPECT_EQ(host.registrations.size(), 3u) << "the wake-up, the reader and the timers' descriptor";

    auto priority = loop.addPriorityWatch(watched.readEnd(), [] {});
    auto timer = loop.addTimer(20, [] {});
    ASSERT_NE(timer, 0);
    ASSERT_EQ(host.registrations.size(), 4u) << "the timers share one descriptor";
    EXPECT_TRUE(host.registrations[3].priority);
    loop.remove(priority);
    loop.remove(timer);
    EXPECT_EQ(host.registrations.size(), 3u);
    loop.remove(first);
    EXPECT_EQ(host.registrations.size(), 2u) << "the timers' descriptor goes with the last timer";
    ASSERT_NE(loop.addTimer(10, [] {}), 0);
    EXPECT_EQ(host.registrations.size(), 3u);

    loop.detach();
    EXPECT_FALSE(loop.isAttached());
    EXPECT_TRUE(host.registrations.empty());
    EXPECT_EQ(host.detachments, 1);
    loop.detach();
    EXPECT_EQ(host.detachments, 1) << "a loop that is not attached has nothing to take back";
    Pipe meanwhile;
    loop.addReader(meanwhile.readEnd(), [] {});
    EXPECT_TRUE(host.registrations.empty()) << "stand-alone again";

    ASSERT_TRUE(loop.attach(host));
    EXPECT_EQ(host.registrations.size(), 4u) << "with the reader added meanwhile";
    {
        EventLoop other;
        ASSERT_TRUE(other.attach(host));
        EXPECT_EQ(host.registrations.size(), 5u);
    }
    EXPECT_EQ(host.registrations.size(), 4u) << "a loop that goes detaches";
    EXPECT_EQ(host.detachments, 2);
}

TEST(EventLoopAttached, ARefusedRegistrationLeavesNothingWithTheHost)
{
    FakeHostLoop host;
    EventLoop loop;
    Pipe first;
    Pipe refused;
    loop.addReader(first.readEnd(), [] {});
    loop.addReader(refused.readEnd(), [] {});
    host.refusedFd = refused.readEnd();
    EXPECT_FALSE(loop.attach(host));
    EXPECT_FALSE(loop.isAttached());
    EXPECT_TRUE(host.registrations.empty());

    host.refusedFd = -1;
    ASSERT_TRUE(loop.attach(host));
    Pipe later;
    host.refusedFd = later.readEnd();
    EXPECT_EQ(loop.addReader(later.readEnd(), [] {}), 0);
    EXPECT_EQ(host.registrations.size(), 3u);
}

TEST(EventLoopAttached, TheHostServesTicksReadersAndPostedWorkOnItsThread)
{
    FakeHostLoop host;
    EventLoop loop;
    Pipe pipe;
    std::vector<ThreadId> ticks;
    std::vector<ThreadId> reads;
    std::vector<ThreadId> posted;
    ASSERT_TRUE(loop.attach(host));
    loop.addTimer(1, [&] { ticks.push_back(currentThreadId()); });
    loop.addReader(pipe.readEnd(), [&] {
        pipe.drain();
        reads.push_back(currentThreadId());
    });

    ThreadId poster = 0;
    std::thread worker([&] {
        poster = currentThreadId();
        pipe.put();
        loop.post([&] { posted.push_back(currentThreadId()); });
        loop.post([&] { posted.push_back(0); });
    });
    worker.join();
    ASSERT_TRUE(host.runUntil([&] { return ticks.size() >= 2 && !reads.empty() && posted.size() == 2; }));
    ThreadId main = currentThreadId();
    EXPECT_NE(poster, main);
    EXPECT_EQ(posted, (std::vector<ThreadId> { main, 0 })) << "in the order posted";
    EXPECT_TRUE(std::all_of(ticks.begin(), ticks.end(), [&](ThreadId id) { return id == main; }));
    EXPECT_EQ(reads.front(), main);

    // A wait of the loop's own (a modal one) serves the same sources and posted work.
    loop.post([&] { posted.push_back(main); });
    loop.runOnce(1000);
    EXPECT_EQ(posted.size(), 3u);
}

TEST(EventLoopAttached, AWorkersPostWakesAWaitingHost)
{
    FakeHostLoop host;
    EventLoop loop;
    ASSERT_TRUE(loop.attach(host));
    bool served = false;
    std::thread worker([&] { loop.post([&] { served = true; }); });
    host.runOnce(-1); // returns once the post woke it
    worker.join();
    EXPECT_TRUE(served);
}
