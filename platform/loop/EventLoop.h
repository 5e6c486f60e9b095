#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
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

    // Calls onTick every period (at least 1 ms), the first one period from now. Periods that
    // pass while the loop is busy give one tick, not several. 0 when the system or the host
    // refuses a timer.
    SourceId addTimer(int milliseconds, Callback onTick);

    // Ends a reader or a timer: its callback is not called again, not even later in the
    // pass that is running now.
    void remove(SourceId source);
    // A timer that stops ticking, as removed, but stays the loop's until it is removed, so
    // that restarting it costs no allocation: a timer that is stopped and started again and
    // again (a display's release delay at every touch of each strip) pauses instead.
    void pauseTimer(SourceId timer);
    // A timer, paused or not, ticks every period (at least 1 ms) from now on, the first one
    // period from now. False, and nothing changes, for no timer of the loop.
    bool restartTimer(SourceId timer, int milliseconds);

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
    using Clock = std::chrono::steady_clock;
    struct Source;
    struct Timer;

    SourceId add(int fd, Callback callback, short events);
    bool registerWithHost(Source& source);
    void unregisterFromHost(Source& source);
    void serve(SourceId source);
    void takeWakeup();
    void runPosted();
    bool hasTimerSource();
    void serveTimers();
    void armTimerFor(Clock::time_point deadline);
    // Gives the timer the deadline, in place of the one it waits for (if any), and arms the
    // descriptor for it when it comes first.
    void scheduleTimer(SourceId id, Timer& timer, Clock::time_point deadline);
    // The same without arming.
    void placeDeadline(SourceId id, Timer& timer, Clock::time_point deadline);
    // Arms the descriptor for the earliest deadline when it waits for a later one.
    void armForNextDeadline();
    void dropTimerSource();
    static void serveForHost(void* source);
    static void wakeForHost(void* loop);

    // The timers by id and by deadline. Their descriptor is set only when a deadline earlier
    // than the one it waits for comes: a timer's start costs no call of the system then, and
    // its stop none ever (a wake-up for a stopped timer's deadline finds nothing due and sets
    // the descriptor for the next deadline). Timers are started and stopped often (a display's
    // release delay at every touch of each strip). A paused timer has no deadline. With the
    // last timer the descriptor stops being a source, until the next timer. A timer keeps its
    // place in the deadlines while it is paused (Timer::parked), so that moving a deadline
    // allocates nothing.
    using Deadlines = std::set<std::pair<Clock::time_point, SourceId>>;
    std::unordered_map<SourceId, std::shared_ptr<Timer>> m_timers;
    Deadlines m_deadlines;
    int m_timerFd { -1 };
    SourceId m_timerSource { 0 };
    // What the descriptor waits for; the latest time when it is not set or has expired.
    Clock::time_point m_armedFor { Clock::time_point::max() };
    std::map<SourceId, std::shared_ptr<Source>> m_sources;
    SourceId m_lastId { 0 };
    int m_wakeFd { -1 };
    std::atomic<bool> m_stopRequested { false };
    HostLoop* m_host { nullptr };
    std::mutex m_postLock;
    std::vector<Callback> m_posted;
};

} // namespace platform
