/*
 * Creates threads through pthreads, reports their end, and sets nice values and processor
 * bindings. A thread's state sits in one shared block, referenced by both the Thread object and
 * the running thread, so either may go first. Creation hands the block over, waits until the new
 * thread has published its kernel id, and leaves it parked until resume(). The entry then runs,
 * and the done flag set after it is what waitDone, the setters and the destructor go by. The
 * block's mutex guards the flags between threads, and one condition variable announces their
 * changes.
 */
#include "platform/process/Thread.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kNiceHighest = -20;
constexpr int kNiceLowest = 19;
// Nice values per step of relative priority.
constexpr int kNiceStep = 2;
// Linux keeps 15 bytes of a thread's name.
constexpr std::size_t kNameLength = 15;

bool setAffinityOf(pthread_t thread, std::uint64_t mask)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // The mask names processors 0 to 63 only. The kernel refuses a set without a usable processor,
    // so mask 0 answers false.
    for (int cpu = 0; cpu < 64; ++cpu) {
        if (mask & (std::uint64_t(1) << cpu))
            CPU_SET(cpu, &set);
    }
    return pthread_setaffinity_np(thread, sizeof(set), &set) == 0;
}

int niceForRelativePriority(int relativePriority)
{
    if (relativePriority <= kPriorityIdle)
        return kNiceLowest;
    if (relativePriority >= kPriorityTimeCritical)
        return kNiceHighest;
    // On Linux the process id is also the initial thread's id, so the base is that thread's nice
    // value, or 0 when it cannot be read. With base 5, priority 2 gives 5 - 2 * 2 = 1 and priority
    // -2 gives 9; setThreadNice clamps what leaves the range.
    int base = threadNice(static_cast<ThreadId>(getpid())).value_or(0);
    return base - kNiceStep * relativePriority;
}

} // namespace

struct Thread::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    pthread_t handle {};
    std::string name;
    Entry entry;
    ThreadId id { 0 };
    bool resumed { false };
    bool done { false };
    // The thread was not made here: it is neither joined nor detached.
    bool adopted { false };
};

ThreadId currentThreadId()
{
    return static_cast<ThreadId>(gettid());
}

bool isMainThread()
{
    return gettid() == getpid();
}

std::optional<int> threadNice(ThreadId thread)
{
    // -1 is a valid nice value as well as the error answer; only errno, cleared beforehand, tells
    // them apart.
    errno = 0;
    int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    if (nice == -1 && errno != 0)
        return std::nullopt;
    return nice;
}

bool setThreadNice(ThreadId thread, int nice)
{
    nice = std::clamp(nice, kNiceHighest, kNiceLowest);
    return setpriority(PRIO_PROCESS, static_cast<id_t>(thread), nice) == 0;
}

bool setCurrentThreadAffinity(std::uint64_t mask)
{
    return setAffinityOf(pthread_self(), mask);
}

void* Thread::threadMain(void* argument)
{
    auto* handed = static_cast<std::shared_ptr<Shared>*>(argument);
    // This reference keeps the block alive when the Thread object is destroyed while the thread
    // still runs.
    std::shared_ptr<Shared> shared = std::move(*handed);
    delete handed;

    pthread_setname_np(pthread_self(), shared->name.c_str());
    {
        std::unique_lock lock(shared->mutex);
        shared->id = currentThreadId();
        shared->changed.notify_all();
        // The flag remembers a resume() that came before this wait. The creator waits on the same
        // condition variable, hence notify_all.
        shared->changed.wait(lock, [&] { return shared->resumed; });
    }
    shared->entry();
    // Destroys what the entry captured before done is set, so whoever sees the end finds the
    // captures gone.
    shared->entry = nullptr;

    std::lock_guard lock(shared->mutex);
    shared->done = true;
    shared->changed.notify_all();
    return nullptr;
}

std::unique_ptr<Thread> Thread::createSuspended(const char* name, Entry entry)
{
    auto shared = std::make_shared<Shared>();
    shared->name = std::string(name ? name : "").substr(0, kNameLength);
    shared->entry = std::move(entry);

    // The new thread takes over this reference.
    auto* handed = new std::shared_ptr<Shared>(shared);
    pthread_t handle;
    if (pthread_create(&handle, nullptr, threadMain, handed) != 0) {
        delete handed;
        return nullptr;
    }
    shared->handle = handle;

    std::unique_ptr<Thread> thread(new Thread(shared));
    std::unique_lock lock(shared->mutex);
    // 0 means not yet published. From here on m_id is fixed and can be read without the lock.
    shared->changed.wait(lock, [&] { return shared->id != 0; });
    thread->m_id = shared->id;
    return thread;
}

std::unique_ptr<Thread> Thread::ofCallingThread()
{
    auto shared = std::make_shared<Shared>();
    shared->handle = pthread_self();
    shared->id = currentThreadId();
    shared->resumed = true;
    shared->adopted = true;
    std::unique_ptr<Thread> thread(new Thread(shared));
    thread->m_id = shared->id;
    return thread;
}

Thread::Thread(std::shared_ptr<Shared> shared)
    : m_shared(std::move(shared))
{
}

Thread::~Thread()
{
    if (m_shared->adopted)
        return;
    // After done only the thread's last steps remain, so the join is short.
    if (hasEnded())
        pthread_join(m_shared->handle, nullptr);
    else
        pthread_detach(m_shared->handle);
}

void Thread::resume()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->resumed = true;
    m_shared->changed.notify_all();
}

bool Thread::waitDone(int milliseconds)
{
    if (m_shared->adopted)
        return false;
    std::unique_lock lock(m_shared->mutex);
    auto done = [&] { return m_shared->done; };
    if (milliseconds < 0) {
        m_shared->changed.wait(lock, done);
        return true;
    }
    // Answers the predicate's last value, so an end right at the time-out still counts.
    return m_shared->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), done);
}

bool Thread::hasEnded() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->done;
}

// An ended thread's id may already belong to another thread, so it is not touched.
bool Thread::setPriority(int relativePriority)
{
    if (hasEnded())
        return false;
    return setThreadNice(m_id, niceForRelativePriority(relativePriority));
}

bool Thread::setAffinity(std::uint64_t mask)
{
    if (hasEnded())
        return false;
    return setAffinityOf(m_shared->handle, mask);
}

} // namespace platform
