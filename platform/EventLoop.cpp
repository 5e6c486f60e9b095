#include "platform/EventLoop.h"

#include "platform/HostLoop.h"

#include <cstdint>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

// Never copied: it owns a timer's descriptor.
struct EventLoop::Source {
    EventLoop* loop;
    SourceId id;
    int fd;
    bool isTimer;
    Callback callback;
    short events = POLLIN;

    ~Source()
    {
        if (isTimer && fd >= 0)
            close(fd);
    }

    void serve() const
    {
        if (isTimer) {
            std::uint64_t expirations;
            // A nested pass may have taken this tick already.
            if (read(fd, &expirations, sizeof(expirations)) != sizeof(expirations))
                return;
        }
        callback();
    }
};

EventLoop::EventLoop()
    : m_wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
}

EventLoop::~EventLoop()
{
    detach();
    for (int fd : m_spareTimers)
        close(fd);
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

EventLoop::SourceId EventLoop::add(int fd, bool isTimer, Callback callback, short events)
{
    SourceId id = ++m_lastId;
    std::shared_ptr<Source> source(new Source { this, id, fd, isTimer, std::move(callback), events });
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
    return add(fd, false, std::move(onPriority), POLLPRI);
}

EventLoop::SourceId EventLoop::addReader(int fd, Callback onReadable)
{
    return add(fd, false, std::move(onReadable), POLLIN);
}

EventLoop::SourceId EventLoop::addTimer(int milliseconds, Callback onTick)
{
    // A timer that was removed lends its descriptor: setting it anew drops the expirations
    // it still held.
    int fd = -1;
    if (!m_spareTimers.empty()) {
        fd = m_spareTimers.back();
        m_spareTimers.pop_back();
    } else {
        fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    }
    if (fd < 0)
        return 0;
    if (milliseconds < 1)
        milliseconds = 1;
    timespec period { milliseconds / 1000, (milliseconds % 1000) * 1000000L };
    itimerspec setting { period, period };
    if (timerfd_settime(fd, 0, &setting, nullptr) != 0) {
        close(fd);
        return 0;
    }
    return add(fd, true, std::move(onTick), POLLIN);
}

void EventLoop::remove(SourceId source)
{
    auto found = m_sources.find(source);
    if (found == m_sources.end())
        return;
    Source& removed = *found->second;
    if (m_host)
        unregisterFromHost(removed);
    // A stopped timer's descriptor is kept, disarmed, for the next timer: timers are started
    // and stopped often (a display's release delay at every touch), and a new descriptor
    // costs more than setting one.
    static const itimerspec kDisarmed {};
    if (removed.isTimer && m_spareTimers.size() < kSpareTimerCount
        && timerfd_settime(removed.fd, 0, &kDisarmed, nullptr) == 0)
        m_spareTimers.push_back(std::exchange(removed.fd, -1));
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
    source->serve();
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
