#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class HostLoop;

// The run loop of one thread: it serves readable file descriptors and periodic timers,
// always on the thread that runs it. Every source is a descriptor with a read callback
// (a timer is a timerfd, the wake-up an eventfd), so the same sources can be registered
// with a host's run loop in place of this loop's own poll.
//
// Stand-alone, the loop's owner runs its passes. Attached to a host's loop, every source
// and the wake-up are registered with the host, which serves them on its main thread;
// passes the owner still runs (a modal wait) serve the same sources.
//
// Sources are added and removed on the loop's thread; wake(), post() and stop() may be
// called from any thread.
class EventLoop {
public:
    using Callback = std::function<void()>;
    using SourceId = int;

    EventLoop();
    ~EventLoop();

    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // The calling thread's loop, made on its first use and ended with its thread; the loop
    // of the thread that unloads the library (or ends the program) ends then.
    static EventLoop& current();

    // Calls onReadable whenever fd is readable, at its end or on its error. The loop does
    // not own fd, which should be non-blocking: a pass may find its data already taken.
    // 0 when the host the loop is attached to refuses it.
    SourceId addReader(int fd, Callback onReadable);
    // Calls onPriority whenever fd signals priority data or an error (POLLPRI), as the
    // kernel's mount table does when mounts change. 0 when the host refuses it.
    SourceId addPriorityWatch(int fd, Callback onPriority);

    // Calls onTick every period (at least 1 ms). Periods that pass while the loop is busy
    // give one tick, not several. 0 when the system or the host refuses a timer.
    SourceId addTimer(int milliseconds, Callback onTick);

    // Ends a reader or a timer: its callback is not called again, not even later in the
    // pass that is running now.
    void remove(SourceId source);

    // Makes a pass that waits return; attached, the host's loop wakes.
    void wake();
    // Calls work on the loop's thread in the pass that the wake-up starts, in the order
    // posted.
    void post(Callback work);

    // Registers the wake-up and every source with host, and each source added later, until
    // detach. False, and the loop stays stand-alone, when it is attached already or the host
    // refuses one. Called on the loop's thread, which must be the host's main thread.
    bool attach(HostLoop& host);
    // Takes every registration back from the host: no callback of this loop comes from it
    // afterwards. Done by the destructor as well.
    void detach();
    bool isAttached() const { return m_host != nullptr; }

    // Waits up to the time (negative: without limit) until a source is ready or the loop
    // is woken, then serves every ready source once.
    void runOnce(int milliseconds);

    // Runs passes until stop() is called.
    void run();
    void stop();

private:
    struct Source;

    SourceId add(int fd, bool isTimer, Callback callback, short events);
    bool registerWithHost(Source& source);
    void unregisterFromHost(Source& source);
    void serve(SourceId source);
    void takeWakeup();
    void runPosted();
    static void serveForHost(void* source);
    static void wakeForHost(void* loop);

    // The descriptors of removed timers kept for new ones, at most kSpareTimerCount: as many
    // as the timers that a tick may stop and start again (a display's release delay on each
    // of 48 strips).
    static constexpr std::size_t kSpareTimerCount = 64;
    std::vector<int> m_spareTimers;
    std::map<SourceId, std::shared_ptr<Source>> m_sources;
    SourceId m_lastId { 0 };
    int m_wakeFd { -1 };
    std::atomic<bool> m_stopRequested { false };
    HostLoop* m_host { nullptr };
    std::mutex m_postLock;
    std::vector<Callback> m_posted;
};

} // namespace platform
