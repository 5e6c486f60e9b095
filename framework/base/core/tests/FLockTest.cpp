#include "base/core/thread/FLock.h"
#include "base/core/thread/FLockGuard.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Quillmark;

namespace {

bool trylockFromOtherThread(FLock& lock)
{
    bool entered = false;
    std::thread other([&] {
        entered = lock.trylock();
        if (entered)
            lock.unlock();
    });
    other.join();
    return entered;
}

} // namespace

TEST(FLock, OwnerReentersAndMustLeaveAsOften)
{
    FLock lock("test");
    lock.lock();
    ASSERT_TRUE(lock.trylock());
    lock.unlock();
    EXPECT_FALSE(trylockFromOtherThread(lock)) << "still held once";
    lock.unlock();
    EXPECT_TRUE(trylockFromOtherThread(lock));
}

TEST(FLock, GuardKeepsThreadsOut)
{
    FLock lock;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                FLockGuard guard(&lock);
                int seen = counter;
                counter = seen + 1;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 40000);
    EXPECT_TRUE(trylockFromOtherThread(lock)) << "every guard left the lock";
}
