/*
 * Checks how waits and signals move the count of an FSemaphore, which counts it refuses and how a
 * blocked waiter ends. A timeout of 0 only polls, while -1 blocks until a signal or a close. The
 * blocking tests have the waiter publish its thread id first, so that the signal or close comes
 * when it is really parked.
 */
#include "base/core/thread/FSemaphore.h"

#include "ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Quillmark;
using namespace ThreadTestSupport;

TEST(FSemaphore, CountsAcquisitions)
{
    FSemaphore semaphore(2);
    ASSERT_TRUE(semaphore.isValid());
    EXPECT_TRUE(semaphore.wait(0));
    EXPECT_TRUE(semaphore.wait(0));
    EXPECT_FALSE(semaphore.wait(10)) << "count is 0";

    EXPECT_TRUE(semaphore.signal(3));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(semaphore.wait(0));
    EXPECT_FALSE(semaphore.wait(0));
}

TEST(FSemaphore, RefusesBadCounts)
{
    FSemaphore semaphore(FSemaphore::kMaximumCount - 1);
    // Refused as a whole: the count stays one below the maximum, which is why the signal of 1 that
    // follows still fits.
    EXPECT_FALSE(semaphore.signal(2)) << "past the maximum";
    EXPECT_TRUE(semaphore.signal(1));
    EXPECT_FALSE(semaphore.signal(0));
    EXPECT_FALSE(semaphore.signal(-1));

    FSemaphore negative(-1);
    EXPECT_FALSE(negative.isValid());
    EXPECT_FALSE(negative.wait(0));
    EXPECT_FALSE(negative.signal(1));
}

TEST(FSemaphore, SignalReleasesABlockedWaiter)
{
    FSemaphore semaphore(0);
    std::atomic<platform::ThreadId> waiterId { 0 };
    std::atomic<bool> acquired { false };
    std::thread waiter([&] {
        waiterId = platform::currentThreadId();
        acquired = semaphore.wait(-1);
    });
    ASSERT_TRUE(waitFor([&] { return waiterId != 0; }));
    ASSERT_TRUE(waitUntilBlocked(waiterId));
    EXPECT_FALSE(acquired);
    semaphore.signal(1);
    waiter.join();
    EXPECT_TRUE(acquired);
    EXPECT_FALSE(semaphore.wait(0)) << "the waiter took the count";
}

TEST(FSemaphore, CloseReleasesWaitersWithFailure)
{
    FSemaphore semaphore(0);
    std::atomic<platform::ThreadId> waiterId { 0 };
    // -1 means that wait has not returned, 0 that it failed and 1 that it acquired, so a waiter
    // released by close can be told from one that got a count.
    std::atomic<int> result { -1 };
    std::thread waiter([&] {
        waiterId = platform::currentThreadId();
        result = semaphore.wait(-1) ? 1 : 0;
    });
    ASSERT_TRUE(waitFor([&] { return waiterId != 0; }));
    ASSERT_TRUE(waitUntilBlocked(waiterId));
    semaphore.close();
    waiter.join();
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(semaphore.isValid());
    EXPECT_FALSE(semaphore.signal(1));
}
