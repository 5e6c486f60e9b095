#include "platform/EventLoop.h"
#include "platform/Thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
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
