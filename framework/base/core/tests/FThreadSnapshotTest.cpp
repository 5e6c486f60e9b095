/*
 * Checks that a thread started after the baseline is recorded once and can be opened until it has
 * ended. take lists the threads that run now, and recordNewThreads adds those that came later. Two
 * promises hold the worker alive between the two.
 */
#include "base/core/thread/FThreadSnapshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace Quillmark;

namespace {

bool listed(const FThreadSnapshot& snapshot, platform::ThreadId thread)
{
    for (int32 i = 0; i < snapshot.getCount(); ++i) {
        if (snapshot.getThread(i) == thread)
            return true;
    }
    return false;
}

} // namespace

TEST(FThreadSnapshot, RecordsThreadsStartedAfterTheBaseline)
{
    FThreadSnapshot snapshot;
    snapshot.take();
    ASSERT_GE(snapshot.getCount(), 1);
    EXPECT_TRUE(listed(snapshot, platform::currentThreadId()));

    std::promise<platform::ThreadId> started;
    std::promise<void> finish;
    std::thread worker([&] {
        started.set_value(platform::currentThreadId());
        finish.get_future().wait();
    });
    // Blocks until the worker runs, so it exists before the new threads are recorded.
    platform::ThreadId workerId = started.get_future().get();

    snapshot.recordNewThreads();
    int32 recorded = snapshot.getNewCount();
    snapshot.recordNewThreads();
    EXPECT_EQ(snapshot.getNewCount(), recorded) << "nothing is recorded twice";

    // Other new threads may have been recorded as well, so the worker is looked up by its id
    // instead of being expected at index 0.
    int32 index = -1;
    for (int32 i = 0; i < recorded; ++i) {
        EXPECT_NE(snapshot.openNewThread(i), platform::currentThreadId());
        if (snapshot.openNewThread(i) == workerId)
            index = i;
    }
    ASSERT_NE(index, -1);
    // An index out of range answers 0, the same as a thread that has gone.
    EXPECT_EQ(snapshot.openNewThread(recorded), 0u);
    EXPECT_EQ(snapshot.openNewThread(-1), 0u);

    finish.set_value();
    worker.join();
    // The system lists a joined thread until it has reaped it, a moment later.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (snapshot.openNewThread(index) != 0u && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(snapshot.openNewThread(index), 0u) << "the thread has gone";
}
