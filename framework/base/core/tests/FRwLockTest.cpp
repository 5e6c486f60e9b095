/*
 * Runs readers and writers on separate threads against one FRwLock and checks who gets through
 * when. The first three tests bring their threads up one at a time, each parked before the next
 * step, so the steps in the shared Log come out in one fixed order. The last test lets its threads
 * race and looks for a half-finished update instead. Locks, logs and promises are locals of the
 * test body that the threads use by reference, so the threads are joined before the body ends.
 */
#include "base/core/thread/FRwLock.h"

#include "ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using namespace ThreadTestSupport;

namespace {

// What the threads of a test did, in order.
class Log {
public:
    void add(std::string step)
    {
        std::lock_guard lock(m_mutex);
        m_steps.push_back(std::move(step));
    }
    std::vector<std::string> steps()
    {
        std::lock_guard lock(m_mutex);
        return m_steps;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_steps;
};

// Starts body on a new thread and returns once that thread has called into the lock and
// is parked there (or has already passed).
std::thread startAndPark(const std::function<void()>& body)
{
    std::atomic<platform::ThreadId> id { 0 };
    // body is captured by copy because the thread goes on using it after this function has
    // returned, while id is needed only until the wait below has seen it.
    std::thread thread([&id, body] {
        id = platform::currentThreadId();
        body();
    });
    EXPECT_TRUE(waitFor([&] { return id != 0; }));
    EXPECT_TRUE(waitUntilBlocked(id));
    return thread;
}

// A thread that holds a read lock until it is let go.
class Reader {
public:
    Reader(FRwLock& lock, Log& log, std::string name)
    {
        // The thread gets its own copy of the shared future and of the name, so it does not touch
        // the members of the Reader.
        std::shared_future<void> letGo = m_letGo.get_future().share();
        m_thread = startAndPark([&lock, &log, name, letGo] {
            lock.lockRead();
            log.add(name + " in");
            letGo.wait();
            // Logged while the lock is still held: after unlockRead a waiting writer could log
            // "writer in" first.
            log.add(name + " out");
            lock.unlockRead();
        });
    }
    void letGo()
    {
        m_letGo.set_value();
        // After the join the "out" step is in the log, so two readers let go one after the other
        // leave in that order.
        m_thread.join();
    }

private:
    std::promise<void> m_letGo;
    std::thread m_thread;
};

std::thread startWriter(FRwLock& lock, Log& log)
{
    return startAndPark([&] {
        lock.lockWrite();
        log.add("writer in");
        log.add("writer out");
        lock.unlockWrite();
    });
}

} // namespace

TEST(FRwLock, ReadersShareAndAWriterWaitsForAllOfThem)
{
    FRwLock lock("test");
    Log log;
    Reader first(lock, log, "first");
    Reader second(lock, log, "second");
    ASSERT_EQ(log.steps(), (std::vector<std::string> { "first in", "second in" }));

    std::thread writer = startWriter(lock, log);
    first.letGo();
    second.letGo();
    writer.join();
    EXPECT_EQ(log.steps(),
        (std::vector<std::string> { "first in", "second in", "first out", "second out", "writer in", "writer out" }));
}

TEST(FRwLock, AWaitingWriterGoesBeforeNewReaders)
{
    FRwLock lock;
    Log log;
    Reader first(lock, log, "first");
    std::thread writer = startWriter(lock, log);
    // Parks behind the waiting writer although first still holds only a read lock. If new readers
    // were let past the writer, "late in" would come before "first out".
    std::thread late = startAndPark([&] {
        lock.lockRead();
        log.add("late in");
        lock.unlockRead();
    });
    first.letGo();
    writer.join();
    late.join();
    EXPECT_EQ(log.steps(), (std::vector<std::string> { "first in", "first out", "writer in", "writer out", "late in" }));
}

TEST(FRwLock, AReaderMayReenterWhileAWriterWaits)
{
    FRwLock lock;
    Log log;
    std::promise<void> held;
    std::promise<void> reenter;
    std::thread reader([&] {
        lock.lockRead();
        held.set_value();
        reenter.get_future().wait();
        // The writer is already queued here. Were this nested lock to wait behind it, the writer
        // would in turn wait for the outer read lock, and neither join below would return.
        lock.lockRead();
        log.add("nested in");
        lock.unlockRead();
        lock.unlockRead();
    });
    held.get_future().wait();
    std::thread writer = startWriter(lock, log);
    reenter.set_value();
    reader.join();
    writer.join();
    EXPECT_EQ(log.steps(), (std::vector<std::string> { "nested in", "writer in", "writer out" }));
}

TEST(FRwLock, WritersExcludeEachOtherAndReaders)
{
    FRwLock lock;
    // A plain int on purpose of the check: nothing but the lock orders the accesses. Two writers
    // add 2 in each of 2000 rounds, which makes 2 * 2000 * 2 = 8000, and a lost update would leave
    // less.
    int value = 0;
    std::atomic<bool> torn { false };
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                lock.lockWrite();
                value = value + 1;
                value = value + 1; // readers must never see an odd value
                lock.unlockWrite();
            }
        });
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                lock.lockRead();
                if (value % 2 != 0)
                    torn = true;
                lock.unlockRead();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(value, 8000);
    EXPECT_FALSE(torn);
}
