#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>

namespace platform {

// The run loop of one thread: it serves readable file descriptors and periodic timers,
// always on the thread that runs it. Every source is a descriptor with a read callback
// (a timer is a timerfd, the wake-up an eventfd), so the same sources can be registered
// with a host's run loop in place of this loop's own poll.
//
// Sources are added and removed on the loop's thread; wake() and stop() may be called
// from any thread.
class EventLoop {
public:
    using Callback = std::function<void()>;
    using SourceId = int;

    EventLoop();
    ~EventLoop();

    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // The calling thread's loop, made on its first use.
    static EventLoop& current();

    // Calls onReadable whenever fd is readable, at its end or on its error. The loop does
    // not own fd, which should be non-blocking: a pass may find its data already taken.
    SourceId addReader(int fd, Callback onReadable);
    // Calls onPriority whenever fd signals priority data or an error (POLLPRI), as the
    // kernel's mount table does when mounts change.
    SourceId addPriorityWatch(int fd, Callback onPriority);

    // Calls onTick every period (at least 1 ms). Periods that pass while the loop is busy
    // give one tick, not several. 0 when the system refuses a timer.
    SourceId addTimer(int milliseconds, Callback onTick);

    // Ends a reader or a timer: its callback is not called again, not even later in the
    // pass that is running now.
    void remove(SourceId source);

    // Makes a pass that waits return.
    void wake();

    // Waits up to the time (negative: without limit) until a source is ready or the loop
    // is woken, then serves every ready source once.
    void runOnce(int milliseconds);

    // Runs passes until stop() is called.
    void run();
    void stop();

private:
    struct Source;

    SourceId add(int fd, bool isTimer, Callback callback, short events);

    std::map<SourceId, std::shared_ptr<Source>> m_sources;
    SourceId m_lastId { 0 };
    int m_wakeFd { -1 };
    std::atomic<bool> m_stopRequested { false };
};

} // namespace platform
