#include "base/core/thread/FEvent.h"

#include "ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Quillmark;
using namespace ThreadTestSupport;

namespace {

// Threads that each wait once on an event, all parked in the wait when made.
class Waiters {
public:
    Waiters(FEvent& event, int count)
        : m_ids(count)
    {
        for (auto& id : m_ids) {
            m_threads.emplace_back([this, &event, &id] {
                id = platform::currentThreadId();
                if (event.wait())
                    ++m_released;
            });
            EXPECT_TRUE(waitFor([&] { return id != 0; }));
            EXPECT_TRUE(waitUntilBlocked(id));
        }
    }
    ~Waiters() { join(); }

    void join()
    {
        for (auto& thread : m_threads) {
            if (thread.joinable())
                thread.join();
        }
    }
    int released() const { return m_released; }

private:
    std::vector<std::atomic<platform::ThreadId>> m_ids;
    std::vector<std::thread> m_threads;
    std::atomic<int> m_released { 0 };
};

} // namespace

TEST(FEvent, WaitTimesOutWhenNobodySignals)
{
    FEvent event("test");
    EXPECT_FALSE(event.waitTimeout(20));
}

TEST(FEvent, SignalIsTakenByOneWait)
{
    FEvent event;
    ASSERT_TRUE(event.signal());
    EXPECT_TRUE(event.waitTimeout(0));
    EXPECT_FALSE(event.waitTimeout(0)) << "auto-reset";

    event.signal();
    event.reset();
    EXPECT_FALSE(event.waitTimeout(0));
}

TEST(FEvent, SignalReleasesOneWaiterAtATime)
{
    FEvent event;
    Waiters waiters(event, 2);
    event.signal();
    ASSERT_TRUE(waitFor([&] { return waiters.released() == 1; }));
    EXPECT_FALSE(event.waitTimeout(0)) << "the released waiter took the signal";
    EXPECT_EQ(waiters.released(), 1);

    event.signal();
    waiters.join();
    EXPECT_EQ(waiters.released(), 2);
}

TEST(FEvent, PulseReleasesAWaiterAndLeavesNothingSet)
{
    FEvent event;
    event.pulse();
    EXPECT_FALSE(event.waitTimeout(0)) << "a pulse without waiter is lost";

    Waiters waiters(event, 1);
    event.pulse();
    waiters.join();
    EXPECT_EQ(waiters.released(), 1);
    EXPECT_FALSE(event.waitTimeout(0));
}

TEST(FEvent, CloseFailsWaitersAndLaterCalls)
{
    FEvent event;
    Waiters waiters(event, 1);
    EXPECT_TRUE(event.close());
    waiters.join();
    EXPECT_EQ(waiters.released(), 0);
    EXPECT_FALSE(event.signal());
    EXPECT_FALSE(event.wait());
    EXPECT_FALSE(event.close());
}

TEST(FEvent, EventsOfTheSameNameAreApart)
{
    FEvent first("Timer");
    FEvent second("Timer");
    first.signal();
    EXPECT_FALSE(second.waitTimeout(0));
    EXPECT_TRUE(first.waitTimeout(0));
}
