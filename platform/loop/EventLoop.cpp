#include "platform/loop/EventLoop.h"

#include "platform/loop/HostLoop.h"

#include <algorithm>
#include <cstdint>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

struct EventLoop::Source {
    EventLoop* loop;
    SourceId id;
    int fd;
    Callback callback;
    short events = POLLIN;
};

struct EventLoop::Timer {
    Clock::duration period;
    Callback callback;
    // Paused: no deadline waits for it; its place in the deadlines is kept here instead.
    bool paused = true;
    Deadlines::node_type parked;
    // Its deadline among the deadlines (place->first) while it is not paused.
    Deadlines::iterator place;
};

EventLoop::EventLoop()
    : m_wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
}

EventLoop::~EventLoop()
{
    detach();
    if (m_timerFd >= 0)
        close(m_timerFd);
    if (m_wakeFd >= 0)
        close(m_wakeFd);
}

namespace {

// Each thread's loop, kept under a key of the C library's thread-specific data whose
// destructor ends the loop when its thread ends. A thread_local with a destructor would do
// the same, but the C library then keeps the library holding it loaded for as long as the
// thread lives: a module that used its loop on the host's main thread could never be
// unloaded, and loading it again would find the statics of its first copy.
class ThreadLoopKey {
public:
    ThreadLoopKey()
        : m_valid(pthread_key_create(&m_key, &ThreadLoopKey::endLoop) == 0)
    {
    }

    // Ends the loop of the thread that unloads the library (or ends the program) and gives
    // the key back, so that no thread calls the key's destructor after the library is gone.
    ~ThreadLoopKey()
    {
        if (!m_valid)
            return;
        EventLoop* loop = this->loop();
        pthread_setspecific(m_key, nullptr);
        endLoop(loop);
        pthread_key_delete(m_key);
        m_valid = false;
    }

    ThreadLoopKey(const ThreadLoopKey&) = delete;
    ThreadLoopKey& operator=(const ThreadLoopKey&) = delete;

    EventLoop* loop() const { return m_valid ? static_cast<EventLoop*>(pthread_getspecific(m_key)) : nullptr; }
    // False when the loop cannot be kept: it is then never ended.
    bool keep(EventLoop* loop) const { return m_valid && pthread_setspecific(m_key, loop) == 0; }

private:
    static void endLoop(void* loop) { delete static_cast<EventLoop*>(loop); }

    pthread_key_t m_key {};
    bool m_valid;
};

// Made when the library is loaded, before any loop, and so gone after the objects made
// later that hold one.
ThreadLoopKey threadLoopKey;

} // namespace

EventLoop& EventLoop::current()
{
    if (EventLoop* loop = threadLoopKey.loop())
        return *loop;
    auto* loop = new EventLoop;
    threadLoopKey.keep(loop);
    return *loop;
}

EventLoop::SourceId EventLoop::add(int fd, Callback callback, short events)
{
    SourceId id = ++m_lastId;
    std::shared_ptr<Source> source(new Source { this, id, fd, std::move(callback), events });
    if (m_host && !registerWithHost(*source))
        return 0;
    m_sources.emplace(id, std::move(source));
    return id;
}

bool EventLoop::registerWithHost(Source& source)
{
    return m_host->addDescriptor(source.fd, source.events == POLLPRI, &EventLoop::serveForHost, &source);
}

void EventLoop::unregisterFromHost(Source& source)
{
    m_host->removeDescriptor(source.fd, &source);
}

EventLoop::SourceId EventLoop::addPriorityWatch(int fd, Callback onPriority)
{
    return add(fd, std::move(onPriority), POLLPRI);
}

EventLoop::SourceId EventLoop::addReader(int fd, Callback onReadable)
{
    return add(fd, std::move(onReadable), POLLIN);
}

bool EventLoop::hasTimerSource()
{
    if (m_timerSource != 0)
        return true;
    if (m_timerFd < 0)
        m_timerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_timerFd < 0)
        return false;
    m_timerSource = add(
        m_timerFd, [this] { serveTimers(); }, POLLIN);
    return m_timerSource != 0;
}

EventLoop::SourceId EventLoop::addTimer(int milliseconds, Callback onTick)
{
    if (!hasTimerSource())
        return 0;
    if (milliseconds < 1)
        milliseconds = 1;
    const Clock::duration period = std::chrono::milliseconds(milliseconds);
    const SourceId id = ++m_lastId;
    auto timer = std::make_shared<Timer>();
    timer->period = period;
    timer->callback = std::move(onTick);
    scheduleTimer(id, *timer, Clock::now() + period);
    m_timers.emplace(id, std::move(timer));
    return id;
}

void EventLoop::scheduleTimer(SourceId id, Timer& timer, Clock::time_point deadline)
{
    placeDeadline(id, timer, deadline);
    if (deadline < m_armedFor)
        armTimerFor(deadline);
}

void EventLoop::placeDeadline(SourceId id, Timer& timer, Clock::time_point deadline)
{
    Deadlines::node_type node = timer.paused ? std::move(timer.parked) : m_deadlines.extract(timer.place);
    timer.paused = false;
    // A new deadline is most often the latest (a delay started now): the end is tried first.
    if (node) {
        node.value() = { deadline, id };
        timer.place = m_deadlines.insert(m_deadlines.end(), std::move(node));
    } else {
        timer.place = m_deadlines.emplace_hint(m_deadlines.end(), deadline, id);
    }
}

void EventLoop::pauseTimer(SourceId timer)
{
    auto found = m_timers.find(timer);
    if (found == m_timers.end() || found->second->paused)
        return;
    Timer& paused = *found->second;
    paused.parked = m_deadlines.extract(paused.place);
    paused.paused = true;
}

bool EventLoop::restartTimer(SourceId timer, int milliseconds)
{
    auto found = m_timers.find(timer);
    if (found == m_timers.end())
        return false;
    Timer& restarted = *found->second;
    restarted.period = std::chrono::milliseconds(std::max(milliseconds, 1));
    scheduleTimer(timer, restarted, Clock::now() + restarted.period);
    return true;
}

void EventLoop::armTimerFor(Clock::time_point deadline)
{
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
    itimerspec setting {};
    // A deadline that has passed expires at once.
    setting.it_value = since > 0 ? timespec { time_t(since / 1000000000), long(since % 1000000000) } : timespec { 0, 1 };
    // Refused only for a setting out of range, which a deadline of the clock is not.
    if (timerfd_settime(m_timerFd, TFD_TIMER_ABSTIME, &setting, nullptr) == 0)
        m_armedFor = deadline;
}

void EventLoop::serveTimers()
{
    std::uint64_t expirations;
    // Read or taken by a nested pass: either way the descriptor waits for nothing now.
    [[maybe_unused]] ssize_t got = read(m_timerFd, &expirations, sizeof(expirations));
    m_armedFor = Clock::time_point::max();
    const Clock::time_point now = Clock::now();
    std::vector<SourceId> due;
    for (auto next = m_deadlines.begin(); next != m_deadlines.end() && next->first <= now; ++next)
        due.push_back(next->second);
    for (SourceId id : due) {
        auto found = m_timers.find(id);
        // Removed or paused by an earlier callback, or served by a nested pass since.
        if (found == m_timers.end() || found->second->paused || found->second->place->first > now)
            continue;
        // Held here so that its callback may remove it.
        std::shared_ptr<Timer> timer = found->second;
        // The periods that passed meanwhile give this one tick; the next stays on the grid.
        const Clock::time_point deadline = timer->place->first;
        const Clock::duration late = now - deadline;
        placeDeadline(id, *timer, deadline + timer->period * (late / timer->period + 1));
        // A callback that runs a nested pass (a loop that follows a press until its release
        // comes through a later tick) is woken at the next deadline, not left waiting.
        armForNextDeadline();
        timer->callback();
    }
    armForNextDeadline();
}

void EventLoop::armForNextDeadline()
{
    if (!m_deadlines.empty() && m_deadlines.begin()->first < m_armedFor)
        armTimerFor(m_deadlines.begin()->first);
}

// Without timers the descriptor is disarmed and no source: a loop (or a host) that waits is
// woken by nothing that has stopped.
void EventLoop::dropTimerSource()
{
    static const itimerspec kDisarmed {};
    if (timerfd_settime(m_timerFd, 0, &kDisarmed, nullptr) == 0)
        m_armedFor = Clock::time_point::max();
    auto found = m_sources.find(std::exchange(m_timerSource, 0));
    if (found == m_sources.end())
        return;
    if (m_host)
        unregisterFromHost(*found->second);
    m_sources.erase(found);
}

void EventLoop::remove(SourceId source)
{
    if (auto timer = m_timers.find(source); timer != m_timers.end()) {
        if (!timer->second->paused)
            m_deadlines.erase(timer->second->place);
        m_timers.erase(timer);
        if (m_timers.empty())
            dropTimerSource();
        return;
    }
    auto found = m_sources.find(source);
    if (found == m_sources.end() || source == m_timerSource)
        return;
    if (m_host)
        unregisterFromHost(*found->second);
    m_sources.erase(found);
}

void EventLoop::wake()
{
    std::uint64_t one = 1;
    // A full counter already wakes the loop, so a failed write loses nothing.
    [[maybe_unused]] ssize_t written = write(m_wakeFd, &one, sizeof(one));
}

void EventLoop::post(Callback work)
{
    {
        std::lock_guard<std::mutex> guard(m_postLock);
        m_posted.push_back(std::move(work));
    }
    wake();
}

bool EventLoop::attach(HostLoop& host)
{
    if (m_host || m_wakeFd < 0)
        return false;
    if (!host.addDescriptor(m_wakeFd, false, &EventLoop::wakeForHost, this))
        return false;
    m_host = &host;
    for (auto& [id, source] : m_sources) {
        if (registerWithHost(*source))
            continue;
        // Takes back what was registered before the refused one.
        SourceId refused = id;
        for (auto& [earlierId, earlier] : m_sources) {
            if (earlierId == refused)
                break;
            unregisterFromHost(*earlier);
        }
        host.removeDescriptor(m_wakeFd, this);
        m_host = nullptr;
        return false;
    }
    return true;
}

void EventLoop::detach()
{
    if (!m_host)
        return;
    for (auto& [id, source] : m_sources)
        unregisterFromHost(*source);
    m_host->removeDescriptor(m_wakeFd, this);
    std::exchange(m_host, nullptr)->loopDetached();
}

void EventLoop::serveForHost(void* context)
{
    auto* source = static_cast<Source*>(context);
    source->loop->serve(source->id);
}

void EventLoop::wakeForHost(void* context)
{
    static_cast<EventLoop*>(context)->takeWakeup();
}

void EventLoop::serve(SourceId id)
{
    auto found = m_sources.find(id);
    if (found == m_sources.end())
        return;
    // Held here so that a callback may remove its own source.
    std::shared_ptr<Source> source = found->second;
    source->callback();
}

void EventLoop::takeWakeup()
{
    std::uint64_t count;
    [[maybe_unused]] ssize_t got = read(m_wakeFd, &count, sizeof(count));
    runPosted();
}

void EventLoop::runPosted()
{
    std::vector<Callback> work;
    {
        std::lock_guard<std::mutex> guard(m_postLock);
        work.swap(m_posted);
    }
    for (Callback& item : work)
        item();
}

void EventLoop::runOnce(int milliseconds)
{
    std::vector<pollfd> fds;
    std::vector<SourceId> ids;
    fds.push_back({ m_wakeFd, POLLIN, 0 });
    ids.push_back(0);
    for (const auto& [id, source] : m_sources) {
        fds.push_back({ source->fd, source->events, 0 });
        ids.push_back(id);
    }

    if (poll(fds.data(), fds.size(), milliseconds) <= 0)
        return;

    if (fds[0].revents & POLLIN)
        takeWakeup();
    for (std::size_t i = 1; i < fds.size(); ++i) {
        // A source removed by an earlier callback of this pass is not found.
        if (fds[i].revents & (fds[i].events | POLLHUP | POLLERR))
            serve(ids[i]);
    }
}

void EventLoop::run()
{
    while (!m_stopRequested.exchange(false))
        runOnce(-1);
}

void EventLoop::stop()
{
    m_stopRequested = true;
    wake();
}

} // namespace platform
