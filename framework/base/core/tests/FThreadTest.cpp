/*
 * Checks the life of an FThread: its state before start, naming, priority, processor binding,
 * thread-local cleanup, the observer and terminate. Most tests hand a lambda to TestThread, start
 * it, wait with waitDone and then look at what the lambda left in their locals. Where a running
 * thread is needed, a promise keeps it inside run until the test lets go. Priorities are read back
 * from the system as nice values, in which a larger number means a lower priority.
 */
#include "base/core/object/FObject.h"
#include "base/core/thread/FThread.h"
#include "base/core/thread/FThreadLocal.h"
#include "base/core/thread/IThreadObserver.h"
#include "platform/process/Process.h"

#include "ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using namespace ThreadTestSupport;

namespace {

// A thread whose run is given by the test.
class TestThread : public FThread {
public:
    TestThread(const char8* name, std::function<void(TestThread&)> body)
        : FThread(name)
        , m_body(std::move(body))
    {
    }

    uint32 run() override
    {
        m_body(*this);
        return 0;
    }

private:
    std::function<void(TestThread&)> m_body;
};

// A thread that loops until it is asked to stop.
class LoopingThread : public FThread {
public:
    LoopingThread()
        : FThread("Looping")
    {
    }

    // Called from another thread while run is looping, hence the atomic flag.
    void stop() override { m_running = false; }
    uint32 run() override
    {
        m_looped = true;
        while (m_running)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 0;
    }

    // Lets a test wait until run has really been entered before it asks the thread to stop.
    std::atomic<bool> m_looped { false };

private:
    std::atomic<bool> m_running { true };
};

std::string threadName(platform::ThreadId thread)
{
    // The kernel's own name for the thread. If the file cannot be read the result is an empty
    // string.
    std::ifstream comm("/proc/self/task/" + std::to_string(thread) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

int niceOfCurrentThread()
{
    // 100 lies outside the Linux range of -20 to 19, so it cannot be mistaken for a real nice
    // value.
    return platform::threadNice(platform::currentThreadId()).value_or(100);
}

// The base of the process: test bodies run on its main thread.
int processNice()
{
    return niceOfCurrentThread();
}

// The nice value a thread of the given level runs with.
int niceAtLevel(int32 level)
{
    // Written by the thread and read after waitDone, so a plain int is enough; it stays 100 if the
    // body never ran.
    int nice = 100;
    TestThread thread("Level", [&](TestThread&) { nice = niceOfCurrentThread(); });
    // Set before start, so this exercises the stored level that is applied when the thread begins.
    thread.setPriority(level);
    thread.start();
    EXPECT_TRUE(thread.waitDone(kPatienceMs));
    return nice;
}

class ThreadCountedObject : public FObject {
public:
    explicit ThreadCountedObject(std::atomic<int>* deletions)
        : m_deletions(deletions)
    {
    }
    // Runs on whichever thread drops the last reference, so the counter is atomic.
    ~ThreadCountedObject() override { ++*m_deletions; }

private:
    std::atomic<int>* m_deletions;
};

// Keeps the events in order with the address of the thread, which is only compared later, since a
// destroyed thread may no longer be used.
class RecordingObserver : public IThreadObserver {
public:
    void threadCreated(FThread* thread) override { events.push_back({ "created", thread }); }
    void threadDestroyed(FThread* thread) override { events.push_back({ "destroyed", thread }); }

    std::vector<std::pair<std::string, FThread*>> events;
};

} // namespace

TEST(FThread, NewThreadDefaultsAndAnswersBeforeStart)
{
    TestThread thread("Idle", [](TestThread&) {});
    EXPECT_EQ(thread.getPriority(), 2);
    EXPECT_EQ(thread.getCPU(), -1);
    EXPECT_FALSE(thread.isStarted());
    EXPECT_EQ(thread.getHandle(), nullptr);
    // With no thread behind the object there is nothing to wait for, and that counts as done.
    EXPECT_TRUE(thread.waitDone(kPatienceMs)) << "never started";
    EXPECT_FALSE(thread.isCurrentThread());

    EXPECT_TRUE(thread.setPriority(4)) << "applied at start";
    EXPECT_FALSE(thread.setPriority(6));
    EXPECT_FALSE(thread.setPriority(-1));
    // The last refused value, -1, has replaced the 4 that was accepted; setCPU below likewise
    // keeps its value although it answers false.
    EXPECT_EQ(thread.getPriority(), -1) << "stored even when refused";
    EXPECT_FALSE(thread.setCPU(0)) << "no thread to bind";
    EXPECT_EQ(thread.getCPU(), 0);

    TestThread unnamed(nullptr, [](TestThread&) {});
    EXPECT_TRUE(unnamed.getName().isEmpty());
}

TEST(FThread, NamedThreadRunsItsWork)
{
    std::string seenName;
    bool current = false;
    TestThread thread("SessionTimerThread", [&](TestThread& self) {
        seenName = threadName(platform::currentThreadId());
        current = self.isCurrentThread();
    });
    thread.start();
    ASSERT_TRUE(thread.waitDone(kPatienceMs));
    EXPECT_TRUE(thread.isStarted()) << "stays set after the end";
    EXPECT_EQ(seenName, "SessionTimerThr") << "Linux keeps 15 bytes";
    EXPECT_TRUE(current);
    EXPECT_FALSE(thread.isCurrentThread());
    EXPECT_NE(thread.getThreadId(), platform::currentThreadId());
}

TEST(FThread, ARecordOfTheCallingThreadDescribesItAndLeavesItAlone)
{
    // Made and dropped on a thread of the test's own, which ends as usual afterwards.
    std::atomic<platform::ThreadId> seen { 0 };
    std::atomic<bool> described { false };
    std::thread own([&] {
        seen = platform::currentThreadId();
        std::unique_ptr<FThread> record = FThread::describeCallingThread("GUI");
        // The results are gathered into one flag on the described thread itself. waitDone must
        // answer false even for -1, because a thread that waited for its own end would never get
        // there.
        described = record->getName() == "GUI" && record->isStarted() && record->getHandle()
            && record->getHandle()->id() == seen && record->getThreadId() == seen
            && record->getPriority() == FThread::kNormalPriority && !record->waitDone(0) && !record->waitDone(-1);
        record->start(); // runs nothing
        record->setCPU(-1);
    });
    own.join();
    EXPECT_NE(seen, platform::ThreadId(0));
    EXPECT_TRUE(described);
}

TEST(FThread, LevelsSetTheThreadPriority)
{
    if (platform::processPriority() != platform::ProcessPriority::Normal)
        GTEST_SKIP() << "the levels are measured against the normal class";
    int base = processNice();
    // Level 2 is the level of the process, and levels 1 and 0 each have a larger nice value than
    // the one before.
    EXPECT_EQ(niceAtLevel(2), base);
    EXPECT_GT(niceAtLevel(1), base);
    EXPECT_GT(niceAtLevel(0), niceAtLevel(1));

    // Raising above the process needs a privilege that may be missing: the call then
    // answers false and the thread keeps the base.
    std::promise<void> letGo;
    std::shared_future<void> leave = letGo.get_future().share();
    std::atomic<int> nice { 100 };
    TestThread thread("Raised", [&](TestThread&) {
        // Holds the thread until setPriority has been tried on it, so the nice value is read after
        // the change and not before.
        leave.wait();
        nice = niceOfCurrentThread();
    });
    thread.start();
    bool raised = thread.setPriority(4);
    letGo.set_value();
    ASSERT_TRUE(thread.waitDone(kPatienceMs));
    if (raised)
        EXPECT_LT(nice, base);
    else
        EXPECT_EQ(nice, base);
    EXPECT_FALSE(thread.setPriority(3)) << "the thread has ended";
}

TEST(FThread, OutsideTheNormalClassEachLevelIsOneStepLower)
{
    if (platform::processPriority() != platform::ProcessPriority::Normal)
        GTEST_SKIP() << "the test starts from the normal class";
    if (!FThread::setProcessPriorityAboveNormal(true))
        GTEST_SKIP() << "raising the process priority needs a privilege";
    // Read after the class was raised. Level 2 then comes out below the process, and level 3
    // matches it, where in the normal class level 2 did. The values are taken first and the class
    // is put back before they are compared.
    int base = processNice();
    int normalLevel = niceAtLevel(2);
    int aboveNormalLevel = niceAtLevel(3);
    EXPECT_TRUE(FThread::setProcessPriorityHigh(false));
    EXPECT_EQ(processNice(), 0);
    EXPECT_GT(normalLevel, base);
    EXPECT_EQ(aboveNormalLevel, base);
}

TEST(FThread, SetCPUBindsTheRunningThread)
{
    std::promise<void> letGo;
    std::shared_future<void> leave = letGo.get_future().share();
    TestThread thread("Bound", [&](TestThread&) { leave.wait(); });
    thread.start();

    std::optional<uint64> mask = platform::processAffinityMask();
    ASSERT_TRUE(mask);
    // Finds the lowest processor the process may use: a mask of binary 1100 gives 2. Processor 0
    // need not be among them.
    int32 first = 0;
    while (!(*mask & (uint64(1) << first)))
        ++first;
    EXPECT_TRUE(thread.setCPU(first));
    EXPECT_TRUE(thread.setCPU(first + 64)) << "taken modulo 64";
    EXPECT_TRUE(thread.setCPU(-1)) << "all processors of the process";
    EXPECT_FALSE(thread.setCPU(-2));
    // With all 64 bits set there is no processor outside the mask, and the search below would find
    // no end.
    if (~*mask != 0) {
        int32 outside = 0;
        while (*mask & (uint64(1) << outside))
            ++outside;
        EXPECT_FALSE(thread.setCPU(outside));
        EXPECT_FALSE(thread.setMMCSS(true, true)) << "applies the stored binding again";
    }
    // The refused processor was stored all the same, which is what made setMMCSS fail. Storing a
    // valid one lets the next call succeed.
    thread.setCPU(first);
    EXPECT_TRUE(thread.setMMCSS(true, true));
    EXPECT_FALSE(FThread::isMMCSSAvailable());

    letGo.set_value();
    ASSERT_TRUE(thread.waitDone(kPatienceMs));
}

TEST(FThread, ThreadLocalObjectsAreReleasedWhenRunReturns)
{
    auto slot = FThreadLocal::create();
    ASSERT_TRUE(slot);
    std::atomic<int> deletions { 0 };
    // -1 would show that the body never got as far as reading the counter.
    int deletionsInRun = -1;
    TestThread thread("Local", [&](TestThread&) {
        auto* object = new ThreadCountedObject(&deletions);
        slot->set(object);
        // From here the slot holds the only reference, so the object lives exactly as long as the
        // slot keeps it.
        object->release();
        deletionsInRun = deletions;
    });
    thread.start();
    ASSERT_TRUE(thread.waitDone(kPatienceMs));
    EXPECT_EQ(deletionsInRun, 0) << "the slot held it while run ran";
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(slot->get(), nullptr) << "this thread has its own slot";
}

TEST(FThread, ObserverHearsOfCreationAndDestruction)
{
    RecordingObserver observer;
    FThread::setObserver(&observer);
    FThread* seen = nullptr;
    {
        TestThread thread("Observed", [](TestThread&) {});
        seen = &thread;
    }
    // The observer is a local, so it is taken out before the test ends. The thread made next must
    // add no event, which the count of 2 confirms.
    FThread::setObserver(nullptr);
    TestThread unobserved("Unobserved", [](TestThread&) {});

    ASSERT_EQ(observer.events.size(), 2u);
    EXPECT_EQ(observer.events[0], std::make_pair(std::string("created"), seen));
    EXPECT_EQ(observer.events[1], std::make_pair(std::string("destroyed"), seen));
}

TEST(FThread, TerminateStopsAThreadCooperatively)
{
    LoopingThread thread;
    thread.start();
    // Without this wait, terminate could come before run was entered, and a stop in mid-loop would
    // not be tested.
    ASSERT_TRUE(waitFor([&] { return thread.m_looped.load(); }));
    thread.terminate();
    EXPECT_EQ(thread.getHandle(), nullptr);
    EXPECT_TRUE(thread.waitDone(0));
    thread.terminate(); // nothing left to do
}

TEST(FThread, TerminateLetsGoOfAThreadThatDoesNotStop)
{
    std::promise<void> letGo;
    std::shared_future<void> leave = letGo.get_future().share();
    std::promise<void> ended;
    TestThread thread("Stubborn", [&](TestThread&) {
        leave.wait(); // ignores stop
        ended.set_value();
    });
    thread.start();

    // Captures just the output of terminate, which reports by name a thread that did not stop in
    // time.
    testing::internal::CaptureStderr();
    thread.terminate();
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("\"Stubborn\" did not stop"), std::string::npos) << report;
    EXPECT_EQ(thread.getHandle(), nullptr);
    EXPECT_TRUE(thread.waitDone(0)) << "no handle left to wait for";

    // Not killed: it runs on and ends by itself.
    letGo.set_value();
    // The thread can set this promise only after letGo, which comes after terminate, so a ready
    // result proves that it was still running.
    EXPECT_EQ(ended.get_future().wait_for(std::chrono::milliseconds(kPatienceMs)), std::future_status::ready);
    platform::ThreadId id = thread.getThreadId();
    // The id remains readable although the handle is gone. The thread still uses locals of this
    // test, so the test waits until the system no longer lists it.
    EXPECT_TRUE(waitFor([&] { return !platform::isProcessThread(id); }));
}
