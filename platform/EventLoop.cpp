#include "platform/EventLoop.h"

#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <vector>

namespace platform {

// Never copied: it owns a timer's descriptor.
struct EventLoop::Source {
    int fd;
    bool isTimer;
    Callback callback;
    short events = POLLIN;

    ~Source()
    {
        if (isTimer)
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
    if (m_wakeFd >= 0)
        close(m_wakeFd);
}

EventLoop& EventLoop::current()
{
    thread_local std::unique_ptr<EventLoop> loop;
    if (!loop)
        loop = std::make_unique<EventLoop>();
    return *loop;
}

EventLoop::SourceId EventLoop::add(int fd, bool isTimer, Callback callback, short events)
{
    SourceId id = ++m_lastId;
    m_sources.emplace(id,
        std::shared_ptr<Source>(new Source { fd, isTimer, std::move(callback), events }));
    return id;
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
    int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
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
    m_sources.erase(source);
}

void EventLoop::wake()
{
    std::uint64_t one = 1;
    // A full counter already wakes the loop, so a failed write loses nothing.
    [[maybe_unused]] ssize_t written = write(m_wakeFd, &one, sizeof(one));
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

    if (fds[0].revents & POLLIN) {
        std::uint64_t count;
        [[maybe_unused]] ssize_t got = read(m_wakeFd, &count, sizeof(count));
    }
    for (std::size_t i = 1; i < fds.size(); ++i) {
        if (!(fds[i].revents & (fds[i].events | POLLHUP | POLLERR)))
            continue;
        auto found = m_sources.find(ids[i]);
        if (found == m_sources.end())
            continue; // removed by an earlier callback of this pass
        // Held here so that a callback may remove its own source.
        std::shared_ptr<Source> source = found->second;
        source->serve();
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
