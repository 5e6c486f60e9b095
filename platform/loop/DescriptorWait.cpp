#include "platform/loop/DescriptorWait.h"

#include <cerrno>
#include <poll.h>
#include <vector>

namespace platform {

int waitForDescriptors(DescriptorWait* waits, std::size_t count, int milliseconds)
{
    std::vector<pollfd> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        short events = 0;
        if (waits[i].wantRead)
            events |= POLLIN;
        if (waits[i].wantWrite)
            events |= POLLOUT;
        if (waits[i].wantException)
            events |= POLLPRI;
        entries[i] = { waits[i].descriptor, events, 0 };
    }
    int ready = poll(entries.data(), entries.size(), milliseconds < 0 ? -1 : milliseconds);
    if (ready < 0)
        return errno == EINTR ? 0 : -1;
    int marked = 0;
    for (std::size_t i = 0; i < count; ++i) {
        short happened = entries[i].revents;
        DescriptorWait& wait = waits[i];
        // An end or an error counts as readable: the read reports it.
        wait.readable = wait.wantRead && (happened & (POLLIN | POLLHUP | POLLERR));
        wait.writable = wait.wantWrite && (happened & POLLOUT);
        wait.exceptional = wait.wantException && (happened & (POLLPRI | POLLERR));
        if (wait.readable || wait.writable || wait.exceptional)
            ++marked;
    }
    return marked;
}

} // namespace platform
