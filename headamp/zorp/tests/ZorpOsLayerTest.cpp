#include "headamp/zorp/ZorpOsLayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace ZORP;

namespace {

constexpr std::uint32_t kServiceMask = 0xfe010000;

struct WaitRecord {
    ZorpResult result;
    std::uint32_t bits;
};

// What the waiting task saw, one record per wake-up that was not a timeout.
std::mutex recordsLock;
std::vector<WaitRecord> records;
std::uint16_t waiterId = 0;
std::atomic<std::uint16_t> waiterOwnId = 0;

std::uint32_t waitingTask()
{
    std::uint16_t self = 0;
    currentTaskId(&self);
    waiterOwnId = self;
    for (;;) {
        std::uint32_t bits = 0;
        auto result = waitEvents(self, kServiceMask, 100, &bits);
        if (result == kZorpTimedOut)
            continue;
        std::lock_guard lock(recordsLock);
        records.push_back({ result, bits });
        if (result == kZorpStopRequested)
            return 0;
    }
}

std::vector<WaitRecord> takeRecords()
{
    std::lock_guard lock(recordsLock);
    return std::exchange(records, {});
}

template<typename Condition>
bool eventually(Condition condition)
{
    for (int step = 0; step < 200; ++step) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

// blockedTask waits until the test lets it go.
std::mutex blockerLock;
std::condition_variable blockerReleased;
bool blockerLetGo = false;

std::uint32_t blockedTask()
{
    std::unique_lock lock(blockerLock);
    blockerReleased.wait(lock, [] { return blockerLetGo; });
    blockerLetGo = false;
    return 0;
}

void letBlockerGo()
{
    {
        std::lock_guard lock(blockerLock);
        blockerLetGo = true;
    }
    blockerReleased.notify_all();
}

class ZorpOsLayerTest : public testing::Test {
protected:
    void SetUp() override { initOsLayer(); }
    void TearDown() override { setTimeScale(1); }

    static std::uint16_t startedTask(const char* name, std::uint32_t (*entry)())
    {
        ZorpTaskParams params;
        params.entry = entry;
        params.priority = 12;
        params.stackSize = 4096;
        params.name = name;
        auto id = freeTaskId();
        EXPECT_EQ(createTask(id, &params), kZorpOk);
        EXPECT_EQ(startTask(id), kZorpOk);
        return id;
    }
};

TEST_F(ZorpOsLayerTest, SecondInitialisationChangesNothing)
{
    EXPECT_EQ(initOsLayer(), kZorpAlreadyDone);
}

TEST_F(ZorpOsLayerTest, SemaphoresTakeTheHighestFreeIdsAndCutTheirNames)
{
    ZorpSemaphoreParams params;
    params.initialCount = 1;
    params.name = "ZORPVSOCK";
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    ASSERT_EQ(createSemaphore(&first, &params), kZorpOk);
    params.name = "VSWSIF";
    ASSERT_EQ(createSemaphore(&second, &params), kZorpOk);
    EXPECT_GE(second, kZorpLowestLibrarySemaphore);
    EXPECT_EQ(second, first - 1);
    EXPECT_EQ(semaphoreName(first), "ZORPVSOC");
    EXPECT_EQ(semaphoreName(second), "VSWSIF");

    EXPECT_EQ(takeSemaphore(first), kZorpOk);
    EXPECT_EQ(giveSemaphore(first), kZorpOk);
    EXPECT_EQ(takeSemaphore(first), kZorpOk);
    EXPECT_EQ(createSemaphore(&first, nullptr), kZorpBadArgument);
    EXPECT_EQ(takeSemaphore(0), kZorpBadArgument);
    EXPECT_EQ(giveSemaphore(kZorpSemaphoreIds + 1), kZorpBadArgument);

    EXPECT_EQ(deleteSemaphore(first), kZorpOk);
    EXPECT_EQ(deleteSemaphore(second), kZorpOk);
    EXPECT_EQ(semaphoreName(first), "");
    EXPECT_EQ(takeSemaphore(first), kZorpSystemFailure);
}

TEST_F(ZorpOsLayerTest, SemaphoreIdsBelowFiftyAreNeverTaken)
{
    ZorpSemaphoreParams params;
    params.name = "FILL";
    std::vector<std::uint16_t> ids;
    std::uint16_t id = 0;
    while (createSemaphore(&id, &params) == kZorpOk)
        ids.push_back(id);
    std::set<std::uint16_t> distinct(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), ids.size());
    EXPECT_GE(*distinct.begin(), kZorpLowestLibrarySemaphore);
    EXPECT_LE(*distinct.rbegin(), kZorpSemaphoreIds);
    EXPECT_GT(ids.size(), 40u);
    id = 7;
    EXPECT_EQ(createSemaphore(&id, &params), kZorpNoFreeId);
    EXPECT_EQ(id, 7);
    for (auto taken : ids)
        deleteSemaphore(taken);
}

// A take waits for the give that lets it in; tasks that take one semaphore in turn hold it one
// at a time, and each of them gets it every time.
TEST_F(ZorpOsLayerTest, ASemaphoreLetsItsTakersInOneAtATime)
{
    ZorpSemaphoreParams params;
    params.name = "TURNS";
    std::uint16_t id = 0;
    ASSERT_EQ(createSemaphore(&id, &params), kZorpOk);
    std::atomic<bool> taken = false;
    std::thread waiter([id, &taken] {
        takeSemaphore(id);
        taken = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(taken.load());
    EXPECT_EQ(giveSemaphore(id), kZorpOk);
    waiter.join();
    EXPECT_TRUE(taken.load());

    EXPECT_EQ(giveSemaphore(id), kZorpOk);
    constexpr int kTakers = 4;
    constexpr int kTurns = 20000;
    int holders = 0;
    int turns = 0;
    std::atomic<bool> shared = false;
    std::vector<std::thread> takers;
    for (int taker = 0; taker < kTakers; ++taker) {
        takers.emplace_back([&] {
            for (int turn = 0; turn < kTurns; ++turn) {
                takeSemaphore(id);
                if (++holders != 1)
                    shared = true;
                ++turns;
                --holders;
                giveSemaphore(id);
            }
        });
    }
    for (std::thread& taker : takers)
        taker.join();
    EXPECT_FALSE(shared.load());
    EXPECT_EQ(turns, kTakers * kTurns);
    EXPECT_EQ(deleteSemaphore(id), kZorpOk);
}

// With every foreign entry claimed, a new thread gets id 0 and the warning; a thread already
// known keeps its id. The threads stay alive so that no system thread id is used twice.
TEST_F(ZorpOsLayerTest, ForeignThreadsBeyondTheTableGetNoId)
{
    std::uint16_t mainId = 0;
    ASSERT_EQ(currentTaskId(&mainId), kZorpOk);
    EXPECT_GE(mainId, kZorpForeignTaskBit);

    constexpr int kThreads = kZorpForeignThreads;
    std::vector<std::uint16_t> ids(kThreads);
    std::vector<ZorpResult> results(kThreads);
    std::latch asked(kThreads);
    std::latch done(1);
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index) {
        threads.emplace_back([&, index] {
            results[index] = currentTaskId(&ids[index]);
            asked.count_down();
            done.wait();
        });
    }
    asked.wait();
    std::set<std::uint16_t> given;
    int refused = 0;
    for (int index = 0; index < kThreads; ++index) {
        if (results[index] == kZorpNoTaskIdWarning) {
            EXPECT_EQ(ids[index], 0);
            ++refused;
            continue;
        }
        EXPECT_EQ(results[index], kZorpOk);
        EXPECT_GE(ids[index], kZorpForeignTaskBit);
        EXPECT_LT(ids[index], kZorpForeignTaskBit + kZorpForeignThreads);
        EXPECT_NE(ids[index], mainId);
        EXPECT_TRUE(given.insert(ids[index]).second);
    }
    EXPECT_GE(refused, 1);
    std::uint16_t again = 0;
    EXPECT_EQ(currentTaskId(&again), kZorpOk);
    EXPECT_EQ(again, mainId);
    done.count_down();
    for (auto& thread : threads)
        thread.join();
}

TEST_F(ZorpOsLayerTest, EventsWakeTheTaskAndAStopRequestEndsIt)
{
    waiterId = startedTask("ZORPSVC", waitingTask);
    ASSERT_NE(waiterId, 0);
    EXPECT_EQ(taskState(waiterId), kZorpTaskRunning);
    ASSERT_TRUE(eventually([] { return waiterOwnId != 0; }));
    EXPECT_EQ(waiterOwnId, waiterId);

    // Bit 28 wakes it and the word is cleared; bit 3 waits in the word for a bit of the mask.
    std::vector<WaitRecord> seen;
    auto nextRecords = [&seen] { return eventually([&seen] { return !(seen = takeRecords()).empty(); }); };
    ASSERT_EQ(postEvents(waiterId, 0x10000000), kZorpOk);
    ASSERT_TRUE(nextRecords());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].result, kZorpOk);
    EXPECT_EQ(seen[0].bits, 0x10000000u);
    ASSERT_EQ(postEvents(waiterId, 0x00000008), kZorpOk);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(takeRecords().empty());
    ASSERT_EQ(postEvents(waiterId, 0x02000000), kZorpOk);
    ASSERT_TRUE(nextRecords());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].result, kZorpOk);
    EXPECT_EQ(seen[0].bits, 0x02000008u);

    // The stop request wakes it at once and is not handed over as an event.
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(stopTask(waiterId), kZorpOk);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
    seen = takeRecords();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].result, kZorpStopRequested);
    EXPECT_EQ(seen[0].bits, 0u);
    EXPECT_EQ(taskState(waiterId), kZorpTaskCreated);
    EXPECT_EQ(stopTask(waiterId), kZorpAlreadyDone);
    EXPECT_EQ(deleteTask(waiterId), kZorpOk);
    EXPECT_EQ(taskState(waiterId), kZorpTaskFree);
    EXPECT_EQ(deleteTask(waiterId), kZorpNotInUse);
}

TEST_F(ZorpOsLayerTest, WaitingWithoutEventsTimesOut)
{
    ZorpTaskParams params;
    params.entry = blockedTask;
    params.name = "IDLE";
    auto id = freeTaskId();
    ASSERT_EQ(createTask(id, &params), kZorpOk);
    EXPECT_EQ(createTask(id, &params), kZorpAlreadyDone);
    std::uint32_t bits = 1;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waitEvents(id, kServiceMask, 30, &bits), kZorpTimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_EQ(bits, 0u);
    EXPECT_EQ(stopTask(id), kZorpAlreadyDone);
    EXPECT_EQ(deleteTask(id), kZorpOk);
    EXPECT_EQ(exitTask(), kZorpNotInUse);
}

// A thread that does not end within the delete wait keeps its slot, and is freed once it ended.
TEST_F(ZorpOsLayerTest, DeletingARunningTaskKeepsItsSlot)
{
    setTimeScale(100);
    auto id = startedTask("BLOCKED", blockedTask);
    EXPECT_EQ(deleteTask(id), kZorpTimedOut);
    EXPECT_EQ(taskState(id), kZorpTaskRunning);
    EXPECT_NE(freeTaskId(), id);
    letBlockerGo();
    ASSERT_TRUE(eventually([id] { return taskState(id) == kZorpTaskCreated; }));
    EXPECT_EQ(deleteTask(id), kZorpOk);
    EXPECT_EQ(taskState(id), kZorpTaskFree);
}

TEST_F(ZorpOsLayerTest, TheClockFollowsTheTimeScale)
{
    auto before = nowMs();
    setTimeScale(1000);
    EXPECT_EQ(realMilliseconds(5000), 5);
    EXPECT_EQ(realMilliseconds(100), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(nowMs() - before * 1000, 20000u);
}

} // namespace
