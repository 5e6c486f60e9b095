#include "base/core/object/FObject.h"
#include "base/core/thread/IThreadObserver.h"
#include "base/core/object/OPtr.h"
#include "base/runtime/workers/FPreferJobQueue.h"
#include "base/runtime/workers/FPreferWorkerThread.h"
#include "base/runtime/workers/FWorkerThread.h"
#include "base/runtime/workers/IWorkerJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using namespace std::chrono_literals;

namespace {

// What the jobs and the thread objects did, in order, from any thread.
class Recorder : public IThreadObserver {
public:
    void add(const std::string& event)
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(event);
        m_changed.notify_all();
    }
    bool waitFor(const std::string& event)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [&] { return std::count(m_events.begin(), m_events.end(), event) > 0; });
    }
    int count(const std::string& event)
    {
        std::lock_guard lock(m_mutex);
        return int(std::count(m_events.begin(), m_events.end(), event));
    }
    // The events that start with prefix, in order.
    std::vector<std::string> events(const std::string& prefix)
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> found;
        for (const std::string& event : m_events) {
            if (event.rfind(prefix, 0) == 0)
                found.push_back(event);
        }
        return found;
    }

    void release(const std::string& name)
    {
        std::lock_guard lock(m_mutex);
        m_released.insert(name);
        m_changed.notify_all();
    }
    void waitReleased(const std::string& name)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_released.count(name) > 0; });
    }

    void threadCreated(FThread*) override { }
    void threadDestroyed(FThread* thread) override { add(std::string("gone ") + thread->getName().narrowText()); }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;
    std::set<std::string> m_released;
};

enum class Block {
    No,
    UntilReleased, // ignores cancel
    UntilCancelled,
};

class Job final : public IWorkerJob {
public:
    Job(Recorder& recorder, std::string name, Block block = Block::No)
        : m_recorder(recorder)
        , m_name(std::move(name))
        , m_block(block)
    {
    }

    void run(void* argument) override
    {
        m_recorder.add("run " + m_name + (argument ? " with argument" : ""));
        if (m_block != Block::No)
            m_recorder.waitReleased(m_name);
    }
    void cancel() override
    {
        m_recorder.add("cancel " + m_name);
        if (m_block == Block::UntilCancelled)
            m_recorder.release(m_name);
    }
    void destroy() override
    {
        m_recorder.add("destroy " + m_name);
        delete this;
    }

private:
    Recorder& m_recorder;
    std::string m_name;
    Block m_block;
};

using Events = std::vector<std::string>;

class WorkerThreadTest : public testing::Test {
protected:
    void SetUp() override { FThread::setObserver(&recorder); }
    void TearDown() override { FThread::setObserver(nullptr); }

    Job* job(const std::string& name, Block block = Block::No) { return new Job(recorder, name, block); }
    // A job that does not run long: once it was destroyed, what ran before it is done.
    void finishWith(IWorkerThread& thread, const std::string& name)
    {
        thread.post(job(name), nullptr);
        ASSERT_TRUE(recorder.waitFor("destroy " + name));
    }

    Recorder recorder;
};

} // namespace

TEST_F(WorkerThreadTest, RunsJobsInOrderAndPostFirstNext)
{
    auto* thread = new FWorkerThread("order");
    int argument = 0;
    thread->post(job("a", Block::UntilReleased), &argument);
    thread->post(job("b"), nullptr);
    thread->post(job("c"), nullptr);
    ASSERT_TRUE(recorder.waitFor("run a with argument"));
    thread->postFirst(job("d"), nullptr);
    recorder.release("a");
    finishWith(*thread, "e");
    EXPECT_EQ(recorder.events("run"), (Events { "run a with argument", "run d", "run b", "run c", "run e" }));
    EXPECT_EQ(recorder.events("destroy"), (Events { "destroy a", "destroy d", "destroy b", "destroy c", "destroy e" }));
    EXPECT_TRUE(recorder.events("cancel").empty());
    thread->terminate();
    EXPECT_EQ(recorder.count("gone order"), 1);
}

TEST_F(WorkerThreadTest, SuspendedThreadStartsNoJobUntilResumed)
{
    auto* thread = new FWorkerThread("suspend");
    thread->post(job("a", Block::UntilReleased), nullptr);
    ASSERT_TRUE(recorder.waitFor("run a"));
    thread->suspend();
    thread->post(job("b"), nullptr);
    recorder.release("a");
    ASSERT_TRUE(recorder.waitFor("destroy a"));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(recorder.count("run b"), 0);
    thread->resume();
    ASSERT_TRUE(recorder.waitFor("destroy b"));
    EXPECT_EQ(recorder.count("cancel a"), 0);
    thread->terminate();
}

TEST_F(WorkerThreadTest, TerminateCancelsEveryJobAndDestroysEachOnce)
{
    auto* thread = new FWorkerThread("end");
    thread->post(job("a", Block::UntilCancelled), nullptr);
    thread->post(job("b"), nullptr);
    thread->post(job("c"), nullptr);
    ASSERT_TRUE(recorder.waitFor("run a"));
    thread->terminate();
    EXPECT_EQ(recorder.events(""),
        (Events { "run a", "cancel a", "cancel b", "destroy b", "cancel c", "destroy c", "destroy a", "gone end" }));
}

TEST_F(WorkerThreadTest, TerminateOfAThreadThatNeverRan)
{
    auto* thread = new FWorkerThread(nullptr);
    thread->terminate();
    auto* prefer = new FPreferWorkerThread(nullptr);
    prefer->terminate();
    EXPECT_EQ(recorder.events(""), (Events { "gone Worker Thread", "gone Prefer Worker Thread" }));
}

TEST_F(WorkerThreadTest, AbortCurrentRunsTheJobAgainOrDiscardsIt)
{
    auto* thread = new FWorkerThread("abort");
    thread->post(job("again", Block::UntilCancelled), nullptr);
    ASSERT_TRUE(recorder.waitFor("run again"));
    thread->abortCurrent(false);
    finishWith(*thread, "next");
    EXPECT_EQ(recorder.events(""), (Events { "run again", "cancel again", "run again", "destroy again", "run next", "destroy next" }));

    thread->post(job("dropped", Block::UntilCancelled), nullptr);
    ASSERT_TRUE(recorder.waitFor("run dropped"));
    thread->abortCurrent(true);
    finishWith(*thread, "last");
    EXPECT_EQ(recorder.count("run dropped"), 1);
    EXPECT_EQ(recorder.count("destroy dropped"), 1);
    thread->terminate();
}

// A job that ignores cancel outlives terminate's wait: the thread destroys it, once, when
// it returns, and then its thread object; also when abortCurrent had put it back.
TEST_F(WorkerThreadTest, JobThatOutlivesTerminateIsDestroyedWhenItReturns)
{
    auto* thread = new FWorkerThread("stubborn");
    thread->post(job("slow", Block::UntilReleased), nullptr);
    thread->post(job("queued"), nullptr);
    ASSERT_TRUE(recorder.waitFor("run slow"));
    thread->abortCurrent(false);
    thread->terminate();
    EXPECT_EQ(recorder.count("destroy slow"), 0);
    EXPECT_EQ(recorder.count("gone stubborn"), 0);
    recorder.release("slow");
    ASSERT_TRUE(recorder.waitFor("gone stubborn"));
    EXPECT_EQ(recorder.events(""),
        (Events { "run slow", "cancel slow", "cancel slow", "cancel queued", "destroy queued", "destroy slow", "gone stubborn" }));
}

TEST_F(WorkerThreadTest, PreferWorkerQueuesOneJobPerOwnerAndPrefersOwners)
{
    OPtr<FObject> first(adoptRef(new FObject)), second(adoptRef(new FObject)), third(adoptRef(new FObject)), idle(adoptRef(new FObject));
    auto* thread = new FPreferWorkerThread("prefer");
    thread->post(job("a", Block::UntilReleased), nullptr);
    ASSERT_TRUE(recorder.waitFor("run a"));
    EXPECT_TRUE(thread->postForOwner(job("b"), first, nullptr));
    uint32 counted = first->addRef() - 1;
    first->release();
    Job* refused = job("refused");
    EXPECT_FALSE(thread->postForOwner(refused, first, nullptr));
    refused->destroy();
    EXPECT_EQ(first->addRef() - 1, counted);
    first->release();
    EXPECT_TRUE(thread->postForOwner(job("c", Block::UntilReleased), second, nullptr));
    EXPECT_TRUE(thread->postForOwner(job("d"), third, nullptr));

    EXPECT_TRUE(thread->prefer(second));
    EXPECT_FALSE(thread->prefer(idle));
    recorder.release("a");
    ASSERT_TRUE(recorder.waitFor("run c"));
    EXPECT_TRUE(thread->prefer(second)); // running: the queue stays as it is
    EXPECT_TRUE(thread->prefer(third));
    recorder.release("c");
    finishWith(*thread, "e");
    EXPECT_EQ(recorder.events("run"), (Events { "run a", "run c", "run d", "run b", "run e" }));
    for (FObject* owner : { first.get(), second.get(), third.get() }) {
        EXPECT_EQ(owner->addRef(), 2u);
        owner->release();
    }
    thread->terminate();
}

TEST_F(WorkerThreadTest, PreferWorkerSuspendCancelsAndCancelAllEmptiesTheQueue)
{
    auto* thread = new FPreferWorkerThread("cancel");
    thread->post(job("a", Block::UntilCancelled), nullptr);
    ASSERT_TRUE(recorder.waitFor("run a"));
    thread->post(job("b"), nullptr);
    thread->suspend();
    ASSERT_TRUE(recorder.waitFor("destroy a"));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(recorder.count("run b"), 0);
    thread->cancelAll();
    finishWith(*thread, "c");
    thread->post(job("d", Block::UntilCancelled), nullptr);
    ASSERT_TRUE(recorder.waitFor("run d"));
    thread->post(job("e"), nullptr);
    thread->terminate();
    EXPECT_EQ(recorder.events(""),
        (Events { "run a", "cancel a", "destroy a", "cancel b", "destroy b", "run c", "destroy c", "run d", "cancel d",
            "cancel e", "destroy e", "destroy d", "gone cancel" }));
}

TEST(FPreferJobQueue, TakesEitherEndWithItsOwner)
{
    OPtr<FObject> owners[] = { adoptRef(new FObject), adoptRef(new FObject), adoptRef(new FObject) };
    FPreferJobQueue queue;
    int arguments[3] = {};
    for (int i = 0; i < 3; ++i) {
        queue.append({ std::make_unique<WorkerJobEntry>(WorkerJobEntry { nullptr, &arguments[i] }),
            IPtr<FUnknown>(static_cast<FUnknown*>(owners[i].get())) });
    }

    FPreferJobQueue::Item last = queue.takeLast();
    ASSERT_TRUE(last);
    EXPECT_EQ(last.entry->argument, &arguments[2]);
    EXPECT_EQ(last.owner.get(), owners[2].get());
    EXPECT_FALSE(queue.contains(owners[2].get()));
    EXPECT_EQ(queue.takeFirst().entry->argument, &arguments[0]);
    EXPECT_EQ(queue.takeLast().owner.get(), owners[1].get());
    EXPECT_FALSE(queue.takeLast());
    EXPECT_FALSE(queue.takeFirst());
}
