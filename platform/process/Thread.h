#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// Kernel id of a thread (what gettid answers).
using ThreadId = std::uint32_t;

// The kernel id of the calling thread.
ThreadId currentThreadId();
// Whether the caller is the process's initial thread, the one that runs the main loop.
bool isMainThread();

// Nice value of any thread of the process (-20 highest to 19 lowest); empty when the
// thread is gone.
std::optional<int> threadNice(ThreadId thread);
// False when the system refuses or the thread is gone.
bool setThreadNice(ThreadId thread, int nice);
// Binds the calling thread to the processors whose bits are set (processors 0 to 63);
// threads it starts afterwards inherit the binding.
bool setCurrentThreadAffinity(std::uint64_t mask);

// Priorities relative to the process's base priority: the steps -2 to 2 around the base,
// and the two extremes, which do not depend on the base.
constexpr int kPriorityIdle = -15;
constexpr int kPriorityTimeCritical = 15;

// A native thread. It starts suspended: it names itself and publishes its id, then waits
// for resume() before it calls its entry, so that its creator can set it up first.
// Destroying the object joins a thread that has ended and detaches one that still runs.
class Thread {
public:
    using Entry = std::function<void()>;

    // Null when the system cannot make a thread. Linux keeps the first 15 bytes of name.
    static std::unique_ptr<Thread> createSuspended(const char* name, Entry entry);
    // The calling thread, which runs already and was not made here: destroying the object
    // leaves the thread alone, and waitDone answers false at once (no thread can wait for
    // its own end).
    static std::unique_ptr<Thread> ofCallingThread();
    ~Thread();

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    ThreadId id() const { return m_id; }
    void resume();

    // Waits until the entry has returned; a negative time waits without limit.
    // False when the time ran out.
    bool waitDone(int milliseconds);

    // Sets the thread's nice value from a relative priority (kPriorityIdle, -2 to 2,
    // kPriorityTimeCritical). False when the system refuses, as it does when an
    // unprivileged process asks for more than it has.
    bool setPriority(int relativePriority);

    // Binds the thread to the processors whose bits are set (processors 0 to 63).
    bool setAffinity(std::uint64_t mask);

private:
    struct Shared;

    explicit Thread(std::shared_ptr<Shared> shared);
    bool hasEnded() const;
    static void* threadMain(void* argument);

    std::shared_ptr<Shared> m_shared;
    ThreadId m_id { 0 };
};

} // namespace platform
